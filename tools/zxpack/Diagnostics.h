#pragma once

// Errors and warnings of one packer run. Every stage reports what it finds
// and goes on where it can, so an editor sees all the problems of a source
// at once; the run fails if any error was reported.

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zx::pack {

// Joins the pieces of a message with their stream formatting.
template <typename... Args>
std::string Cat(Args&&... args) {
    std::ostringstream out;
    (out << ... << std::forward<Args>(args));
    return out.str();
}

// "0x9B" style hexadecimal for messages.
std::string Hex(unsigned value, int digits = 2);

class Diagnostics {
  public:
    void Error(std::string message) { errors_.push_back(std::move(message)); }
    void Warning(std::string message) { warnings_.push_back(std::move(message)); }

    bool Failed() const { return !errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }
    const std::vector<std::string>& Warnings() const { return warnings_; }

    // Writes "error: ..." and "warning: ..." lines, warnings first; a
    // message is one line whatever the names in it hold.
    void Print(std::ostream& out) const;

  private:
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

}  // namespace zx::pack
