#include "frontends/play/PlayOptions.h"

#include <charconv>
#include <optional>

namespace zx::play {

namespace {

using Values = std::vector<std::string>;

// An option's value as a number within `max`; in base 16 with an optional 0x
// in front or h behind.
std::optional<unsigned long> Number(std::string text, int base, unsigned long max) {
    if (base == 16) {
        if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) {
            text = text.substr(2);
        } else if (!text.empty() && (text.back() == 'h' || text.back() == 'H')) {
            text.pop_back();
        }
    }
    unsigned long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || failure != std::errc() || stop != end || value > max) {
        return std::nullopt;
    }
    return value;
}

// A call number: 1 for the first call.
std::optional<unsigned> CallNumber(const std::string& text) {
    const auto n = Number(text, 10, 0xFFFFFFFF);
    if (!n || *n == 0) {
        return std::nullopt;
    }
    return static_cast<unsigned>(*n);
}

// A --fail option's service and call: "read" "3", or "create" "1+" for
// the first call and every one after it.
std::optional<machine::ServiceFailure> Failure(const std::string& service, std::string call) {
    const auto named = machine::ServiceNamed(service);
    const bool andLater = !call.empty() && call.back() == '+';
    if (andLater) {
        call.pop_back();
    }
    const auto n = CallNumber(call);
    if (!named || !n) {
        return std::nullopt;
    }
    return machine::ServiceFailure{*named, *n, andLater};
}

// The Nth call of `service` fails.
bool FailCall(machine::Service service, const Values& values, PlayRequest& request) {
    const auto n = CallNumber(values[0]);
    if (n) {
        request.settings.pc.failures.push_back({service, *n});
    }
    return n.has_value();
}

// A DOS write writes at most N bytes; `reportsWhole`: and reports them all.
bool ShortWrite(bool reportsWhole, const Values& values, PlayRequest& request) {
    const auto n = Number(values[0], 10, 0xFFFF);
    if (n) {
        request.settings.pc.shortWriteBytes = static_cast<int>(*n);
        request.settings.pc.shortWriteReportsWhole = reportsWhole;
    }
    return n.has_value();
}

constexpr PlayOption Table[] = {
    {"--issue", "ISSUE", 1, "the issue's folder or file (see below)",
     [](const Values& v, PlayRequest& r) {
         r.issue = v[0];
         return !v[0].empty();
     },
     "--issue takes a folder or a file"},
    {"--no-mouse", "", 0, "no mouse driver",
     [](const Values&, PlayRequest& r) {
         r.settings.pc.mouse = false;
         return true;
     },
     ""},
    {"--mouse-vector", "null|iret", 1,
     "no driver, the interrupt 33h vector at 0000:0000 or at an IRET",
     [](const Values& v, PlayRequest& r) {
         if (v[0] == "null") {
             r.settings.pc.mouseVector = machine::MouseVector::Null;
         } else if (v[0] == "iret") {
             r.settings.pc.mouseVector = machine::MouseVector::Iret;
         } else {
             return false;
         }
         return true;
     },
     "--mouse-vector takes null or iret"},
    {"--no-xms", "", 0, "no XMS driver",
     [](const Values&, PlayRequest& r) {
         r.settings.pc.xms = false;
         return true;
     },
     ""},
    {"--xms-version", "HEX", 1, "the version the XMS driver reports (default 0300)",
     [](const Values& v, PlayRequest& r) {
         const auto version = Number(v[0], 16, 0xFFFF);
         if (version) {
             r.settings.pc.xmsVersion = static_cast<std::uint16_t>(*version);
         }
         return version.has_value();
     },
     "--xms-version takes a hexadecimal version such as 0300"},
    {"--no-vesa", "", 0, "the VESA BIOS refuses mode 101h",
     [](const Values&, PlayRequest& r) {
         r.settings.pc.vesa = false;
         return true;
     },
     ""},
    {"--granularity", "KB", 1, "the window granularity 4F01h reports (default 64)",
     [](const Values& v, PlayRequest& r) {
         const auto kb = Number(v[0], 10, 0xFFFF);
         if (kb) {
             r.settings.pc.granularityKb = static_cast<std::uint16_t>(*kb);
         }
         return kb.has_value();
     },
     "--granularity takes a number of kilobytes"},
    {"--fail-xms-alloc", "", 0, "the XMS allocation fails",
     [](const Values&, PlayRequest& r) {
         r.settings.pc.failures.push_back({machine::Service::XmsAllocate, 1, true});
         return true;
     },
     ""},
    {"--fail-xms-move", "N", 1, "the Nth XMS move fails",
     [](const Values& v, PlayRequest& r) { return FailCall(machine::Service::XmsMove, v, r); },
     "--fail-xms-move takes a move number from 1"},
    {"--fail-create", "", 0, "DOS create fails (access denied)",
     [](const Values&, PlayRequest& r) {
         r.settings.pc.failures.push_back({machine::Service::Create, 1, true});
         return true;
     },
     ""},
    {"--short-write", "N", 1, "a DOS write writes at most N bytes",
     [](const Values& v, PlayRequest& r) { return ShortWrite(false, v, r); },
     "--short-write takes a number of bytes"},
    {"--silent-short-write", "N", 1, "a DOS write writes at most N bytes and reports them all",
     [](const Values& v, PlayRequest& r) { return ShortWrite(true, v, r); },
     "--silent-short-write takes a number of bytes"},
    {"--fail-rename", "N", 1, "the Nth DOS rename fails (access denied)",
     [](const Values& v, PlayRequest& r) { return FailCall(machine::Service::Rename, v, r); },
     "--fail-rename takes a call number from 1"},
    {"--fail-delete", "N", 1, "the Nth DOS delete fails (access denied)",
     [](const Values& v, PlayRequest& r) { return FailCall(machine::Service::Delete, v, r); },
     "--fail-delete takes a call number from 1"},
    {"--fail", "SERVICE N[+]", 2, "the Nth call of SERVICE fails (N+: and every call after it)",
     [](const Values& v, PlayRequest& r) {
         const auto failure = Failure(v[0], v[1]);
         if (failure) {
             r.settings.pc.failures.push_back(*failure);
         }
         return failure.has_value();
     },
     "--fail takes a service (see below) and a call number from 1"},
    {"--trace", "FILE", 1, "one line per service call, written to FILE at the end",
     [](const Values& v, PlayRequest& r) {
         r.settings.traceFile = v[0];
         return true;
     },
     ""},
};

}  // namespace

std::span<const PlayOption> PlayOptions() {
    return Table;
}

std::vector<cli::Option> CommandLineOptions(std::span<const PlayOption> options) {
    std::vector<cli::Option> names;
    names.reserve(options.size());
    for (const PlayOption& option : options) {
        names.push_back({option.name, option.values});
    }
    return names;
}

std::string OptionsHelp(std::span<const PlayOption> options) {
    std::string help;
    for (const PlayOption& option : options) {
        help += cli::HelpLine(option.name, option.argument, option.help);
    }
    return help;
}

}  // namespace zx::play
