#include "Diagnostics.h"

#include <iomanip>
#include <ostream>

#include "cli/Messages.h"

namespace zx::pack {

std::string Hex(unsigned value, int digits) {
    std::ostringstream out;
    out << "0x" << std::uppercase << std::hex << std::setw(digits) << std::setfill('0') << value;
    return out.str();
}

void Diagnostics::Print(std::ostream& out) const {
    for (const auto& message : warnings_) {
        out << "warning: " << cli::OneLine(message) << '\n';
    }
    for (const auto& message : errors_) {
        out << "error: " << cli::OneLine(message) << '\n';
    }
}

}  // namespace zx::pack
