#include "machine/ServiceFaults.h"

#include "platform/Platform.h"

namespace zx::machine {

namespace {

constexpr auto Dos(DosError error) {
    return static_cast<std::uint8_t>(error);
}
constexpr auto Xms(XmsError error) {
    return static_cast<std::uint8_t>(error);
}

// A move the driver could not carry out for a hardware reason.
constexpr std::uint8_t XmsParityError = 0xA9;
// The installation check's AL when no driver answers.
constexpr std::uint8_t NoXmsDriver = 0x00;

struct ServiceEntry {
    Service service;
    std::string_view name;
    std::uint8_t failureCode;  // each a code the real service gives when it fails
};

constexpr ServiceEntry Table[ServiceCount] = {
    {Service::Open, "open", Dos(DosError::AccessDenied)},
    {Service::Create, "create", Dos(DosError::AccessDenied)},
    {Service::Read, "read", Dos(DosError::AccessDenied)},
    {Service::Write, "write", Dos(DosError::AccessDenied)},
    {Service::Close, "close", Dos(DosError::InvalidHandle)},
    {Service::Seek, "seek", Dos(DosError::InvalidHandle)},
    {Service::Delete, "delete", Dos(DosError::AccessDenied)},
    {Service::Rename, "rename", Dos(DosError::AccessDenied)},
    {Service::XmsCheck, "xms-check", NoXmsDriver},
    {Service::XmsVersion, "xms-version", Xms(XmsError::NotImplemented)},
    {Service::XmsAllocate, "xms-alloc", Xms(XmsError::OutOfMemory)},
    {Service::XmsFree, "xms-free", Xms(XmsError::InvalidHandle)},
    {Service::XmsMove, "xms-move", XmsParityError},
};

constexpr bool InOrder() {
    for (std::size_t i = 0; i < ServiceCount; ++i) {
        if (static_cast<std::size_t>(Table[i].service) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InOrder(), "the table lists the services in their order");

constexpr std::array<Service, ServiceCount> Services = [] {
    std::array<Service, ServiceCount> services{};
    for (std::size_t i = 0; i < ServiceCount; ++i) {
        services[i] = Table[i].service;
    }
    return services;
}();

}  // namespace

std::span<const Service> AllServices() {
    return Services;
}

std::string_view ServiceName(Service service) {
    return Table[static_cast<std::size_t>(service)].name;
}

std::optional<Service> ServiceNamed(std::string_view name) {
    for (const ServiceEntry& entry : Table) {
        if (entry.name == name) {
            return entry.service;
        }
    }
    return std::nullopt;
}

std::uint8_t FailureCode(Service service) {
    return Table[static_cast<std::size_t>(service)].failureCode;
}

bool ServiceFaults::fails(Service service) {
    const unsigned call = ++calls_[Index(service)];
    for (const ServiceFailure& failure : failures_) {
        if (failure.service == service &&
            (call == failure.call || (failure.andLater && call > failure.call))) {
            ++failed_[Index(service)];
            return true;
        }
    }
    return false;
}

}  // namespace zx::machine
