#include "cli/Messages.h"

#include <cstdio>
#include <exception>
#include <new>

namespace zx::cli {

std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            line += "\\\\";
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\t') {
            line += "\\t";
        } else if (c == '\r') {
            line += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            line += escape;
        } else {
            line += c;
        }
    }
    return line;
}

int RunReportingFailures(std::string_view program, std::ostream& err,
                         const std::function<int()>& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        err << program << ": out of memory\n";
    } catch (const std::exception& failure) {
        err << program << ": " << OneLine(failure.what()) << '\n';
    } catch (...) {
        err << program << ": stopped by an unknown failure\n";
    }
    return FailureStatus;
}

}  // namespace zx::cli
