#pragma once

// Failures a test or a fuzzer sets up in the virtual PC: "service S fails at
// its Nth call" (and, if asked, at every call after it), for each DOS file
// service and each XMS function the reader calls. A failed call does
// nothing and answers as the real service does when it fails: a DOS call
// with the carry set and an error code in AX, an XMS call with AX = 0 and
// an error code in BL, the installation check with no driver present.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zx::machine {

enum class Service : std::uint8_t {
    Open,         // DOS 3Dh
    Create,       // DOS 3Ch
    Read,         // DOS 3Fh
    Write,        // DOS 40h
    Close,        // DOS 3Eh
    Seek,         // DOS 42h
    Delete,       // DOS 41h
    Rename,       // DOS 56h
    XmsCheck,     // interrupt 2Fh 4300h, the installation check
    XmsVersion,   // XMS 00h
    XmsAllocate,  // XMS 09h
    XmsFree,      // XMS 0Ah
    XmsMove,      // XMS 0Bh
};
inline constexpr std::size_t ServiceCount = 13;

struct ServiceFailure {
    Service service = Service::Open;
    unsigned call = 1;      // the call that fails, counted from 1
    bool andLater = false;  // and every call of the service after it
};

// Every service, in the order above.
std::span<const Service> AllServices();

// A service's name on a command line ("open", "xms-move"), and the service
// a name stands for.
std::string_view ServiceName(Service service);
std::optional<Service> ServiceNamed(std::string_view name);

// The code a failed call gives: the DOS error in AX, the XMS error in BL,
// or for the installation check the AL that says no driver is there.
std::uint8_t FailureCode(Service service);

class ServiceFaults {
  public:
    explicit ServiceFaults(std::vector<ServiceFailure> failures) : failures_(std::move(failures)) {}

    // Counts a call of `service`; true when this call is to fail.
    bool fails(Service service);
    // The calls of `service` so far, and how many of them were made to fail.
    unsigned calls(Service service) const { return calls_[Index(service)]; }
    unsigned failed(Service service) const { return failed_[Index(service)]; }

  private:
    static std::size_t Index(Service service) { return static_cast<std::size_t>(service); }

    std::vector<ServiceFailure> failures_;
    std::array<unsigned, ServiceCount> calls_{};
    std::array<unsigned, ServiceCount> failed_{};
};

}  // namespace zx::machine
