#include "machine/DosFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "machine/DosName.h"

namespace zx::machine {

namespace {

// DOS error 19h: the file pointer would leave the range a file can have.
constexpr std::uint16_t SeekError = 0x19;
constexpr std::uint64_t MaxFilePosition = 0xFFFFFFFF;

DosResult Error(DosError error) {
    return {true, static_cast<std::uint16_t>(error), 0};
}
DosResult Done(std::uint16_t ax) {
    return {false, ax, 0};
}

bool RegularFile(int descriptor) {
    struct stat info {};
    return fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::filesystem::path DosFiles::hostPath(const std::string& dosName) const {
    return HostFileFor(directory_, dosName).value_or(directory_ / dosName);
}

DosFiles::File* DosFiles::find(std::uint16_t handle) {
    if (handle < FirstHandle || handle >= FirstHandle + HandleCount) {
        return nullptr;
    }
    File& file = files_[handle - FirstHandle];
    return file.descriptor >= 0 ? &file : nullptr;
}

std::optional<std::uint16_t> DosFiles::freeHandle() const {
    for (std::uint16_t i = 0; i < HandleCount; ++i) {
        if (files_[i].descriptor < 0) {
            return static_cast<std::uint16_t>(FirstHandle + i);
        }
    }
    return std::nullopt;
}

std::size_t DosFiles::openCount() const {
    return static_cast<std::size_t>(std::count_if(
        files_.begin(), files_.end(), [](const File& file) { return file.descriptor >= 0; }));
}

DosResult DosFiles::addFile(int descriptor, bool readable, bool writable) {
    const auto handle = freeHandle();
    files_[*handle - FirstHandle] = File{descriptor, readable, writable, 0};
    return Done(*handle);
}

bool DosFiles::directoryReady() {
    if (!makeDirectory_) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    if (!error && !std::filesystem::is_directory(directory_, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    directoryFailure_ = error;
    return !error;
}

void DosFiles::named(const std::filesystem::path& file) {
    ++named_;
    lastNamed_ = file;
}

DosResult DosFiles::open(const char* name, std::uint8_t accessMode) {
    const DosNameCheck checked = CheckDosName(name);
    if (!checked.ok) {
        return Error(checked.error == DosError::AccessDenied ? DosError::FileNotFound
                                                             : checked.error);
    }
    const unsigned access = accessMode & 0x07U;
    if (access > 2) {
        return Error(DosError::InvalidAccessCode);
    }
    if (!freeHandle()) {
        return Error(DosError::TooManyOpenFiles);
    }
    // The issue file is the host's choice, so it may be reached through a
    // link; it is only ever read.
    if (isIssue(checked.name) && access != 0) {
        return Error(DosError::AccessDenied);
    }
    const int flags = (access == 0   ? O_RDONLY
                       : access == 1 ? O_WRONLY
                                     : O_RDWR) |
                      (isIssue(checked.name) ? 0 : O_NOFOLLOW) | O_CLOEXEC;
    const std::filesystem::path path = isIssue(checked.name) ? issueFile_ : hostPath(checked.name);
    const int descriptor = ::open(path.c_str(), flags);
    if (descriptor < 0) {
        return Error(errno == ENOENT ? DosError::FileNotFound : DosError::AccessDenied);
    }
    if (!RegularFile(descriptor)) {
        ::close(descriptor);
        return Error(DosError::AccessDenied);
    }
    return addFile(descriptor, access != 1, access != 0);
}

DosResult DosFiles::create(const char* name, std::uint16_t attributes) {
    const DosNameCheck checked = CheckDosName(name);
    if (!checked.ok) {
        return Error(checked.error);
    }
    // Volume label and directory attributes make no file.
    if ((attributes & 0x18U) != 0 || isIssue(checked.name)) {
        return Error(DosError::AccessDenied);
    }
    if (!freeHandle()) {
        return Error(DosError::TooManyOpenFiles);
    }
    if (!directoryReady()) {
        return Error(DosError::AccessDenied);
    }
    const std::filesystem::path path = hostPath(checked.name);
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return Error(DosError::AccessDenied);
    }
    const int descriptor =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return Error(DosError::AccessDenied);
    }
    ++created_;
    fresh_.insert(path);
    named(path);
    return addFile(descriptor, true, true);
}

DosResult DosFiles::read(std::uint16_t handle, void* buffer, std::uint16_t count) {
    File* file = find(handle);
    if (file == nullptr) {
        return Error(DosError::InvalidHandle);
    }
    if (!file->readable || (buffer == nullptr && count != 0)) {
        return Error(DosError::AccessDenied);
    }
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    lastReadAt_ = file->position;
    std::uint16_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(file->descriptor, bytes + done, count - done,
                                    static_cast<off_t>(file->position) + done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done = static_cast<std::uint16_t>(done + got);
    }
    file->position += done;
    return Done(done);
}

DosResult DosFiles::write(std::uint16_t handle, const void* buffer, std::uint16_t count) {
    File* file = find(handle);
    if (file == nullptr) {
        return Error(DosError::InvalidHandle);
    }
    if (!file->writable || (buffer == nullptr && count != 0)) {
        return Error(DosError::AccessDenied);
    }
    if (count == 0) {
        // A write of no bytes cuts or extends the file to the file pointer.
        if (::ftruncate(file->descriptor, static_cast<off_t>(file->position)) != 0) {
            return Error(DosError::AccessDenied);
        }
        return Done(0);
    }
    std::uint64_t wanted = count;
    if (faults_.shortWriteBytes >= 0) {
        wanted =
            std::min<std::uint64_t>(wanted, static_cast<std::uint64_t>(faults_.shortWriteBytes));
    }
    wanted = std::min<std::uint64_t>(wanted, MaxFilePosition - file->position);
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::uint16_t done = 0;
    while (done < wanted) {
        // wanted is at most count, so the rest fits a size_t on every host.
        const ssize_t put =
            ::pwrite(file->descriptor, bytes + done, static_cast<std::size_t>(wanted - done),
                     static_cast<off_t>(file->position) + done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            break;
        }
        done = static_cast<std::uint16_t>(done + put);
    }
    file->position += done;
    if (faults_.shortWriteReportsWhole) {
        return Done(count);
    }
    return Done(done);
}

DosResult DosFiles::close(std::uint16_t handle) {
    File* file = find(handle);
    if (file == nullptr) {
        return Error(DosError::InvalidHandle);
    }
    ::close(file->descriptor);
    *file = File{};
    return Done(0);
}

DosResult DosFiles::seek(std::uint16_t handle, SeekMethod method, std::uint32_t distance) {
    File* file = find(handle);
    if (file == nullptr) {
        return Error(DosError::InvalidHandle);
    }
    // From the start the distance is unsigned; from the current position
    // or the end it is signed (CX:DX).
    const auto signedDistance = static_cast<std::int64_t>(static_cast<std::int32_t>(distance));
    std::int64_t target = 0;
    switch (method) {
        case SeekMethod::FromStart:
            target = distance;
            break;
        case SeekMethod::FromCurrent:
            target = std::int64_t{file->position} + signedDistance;
            break;
        case SeekMethod::FromEnd: {
            struct stat info {};
            if (fstat(file->descriptor, &info) != 0) {
                return Error(DosError::AccessDenied);
            }
            target = std::int64_t{info.st_size} + signedDistance;
            break;
        }
        default:
            return Error(DosError::InvalidFunction);
    }
    if (target < 0 || target > static_cast<std::int64_t>(MaxFilePosition)) {
        return {true, SeekError, 0};
    }
    file->position = static_cast<std::uint32_t>(target);
    return {false, static_cast<std::uint16_t>(file->position & 0xFFFF),
            static_cast<std::uint16_t>(file->position >> 16)};
}

DosResult DosFiles::remove(const char* name) {
    const DosNameCheck checked = CheckDosName(name);
    if (!checked.ok) {
        return Error(checked.error == DosError::AccessDenied ? DosError::FileNotFound
                                                             : checked.error);
    }
    if (isIssue(checked.name)) {
        return Error(DosError::AccessDenied);
    }
    const std::filesystem::path path = hostPath(checked.name);
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (!std::filesystem::exists(status)) {
        return Error(DosError::FileNotFound);
    }
    if (!std::filesystem::is_regular_file(status) || ::unlink(path.c_str()) != 0) {
        return Error(DosError::AccessDenied);
    }
    fresh_.erase(path);
    return Done(0);
}

DosResult DosFiles::rename(const char* oldName, const char* newName) {
    const DosNameCheck from = CheckDosName(oldName);
    if (!from.ok) {
        return Error(from.error == DosError::AccessDenied ? DosError::FileNotFound : from.error);
    }
    const DosNameCheck to = CheckDosName(newName);
    if (!to.ok) {
        return Error(to.error);
    }
    // The issue file a front-end stands in for ZANDREX.EXE is only read.
    if (isIssue(from.name) || isIssue(to.name)) {
        return Error(DosError::AccessDenied);
    }
    const std::filesystem::path source = hostPath(from.name);
    std::error_code error;
    const auto status = std::filesystem::symlink_status(source, error);
    if (!std::filesystem::exists(status)) {
        return Error(DosError::FileNotFound);
    }
    if (!std::filesystem::is_regular_file(status)) {
        return Error(DosError::AccessDenied);
    }
    // Any entry that matches the new name without regard to case takes it.
    const std::filesystem::path target = hostPath(to.name);
    if (std::filesystem::exists(std::filesystem::symlink_status(target, error))) {
        return Error(DosError::AccessDenied);
    }
    std::filesystem::rename(source, target, error);
    if (error) {
        return Error(DosError::AccessDenied);
    }
    if (fresh_.erase(source) != 0) {
        named(target);
    }
    return Done(0);
}

void DosFiles::closeAll() {
    for (File& file : files_) {
        if (file.descriptor >= 0) {
            ::close(file.descriptor);
            file = File{};
        }
    }
}

}  // namespace zx::machine
