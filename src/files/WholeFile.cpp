#include "files/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace zx::files {

namespace {

std::string SystemError(int number) {
    return std::generic_category().message(number);
}

// What a name that is not a regular file is, for the refusal.
std::string TypeFault(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "is a folder, not a file";
    }
    if (S_ISFIFO(mode)) {
        return "is a named pipe, not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "is a device, not a file";
    }
    if (S_ISSOCK(mode)) {
        return "is a socket, not a file";
    }
    return "is not a regular file";
}

std::string SizeFault(std::uintmax_t size, std::uintmax_t limit) {
    return "has " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
           " it may have";
}

// Closes the descriptor when the read is over, however it ends.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }
    int get() const { return fd_; }
    // False when closing reports an error (a write that the file system
    // could only refuse at the close).
    bool close() {
        const bool closed = fd_ < 0 || ::close(fd_) == 0;
        fd_ = -1;
        return closed;
    }

  private:
    int fd_;
};

}  // namespace

WholeFile ReadWholeFile(const std::filesystem::path& path, std::uintmax_t limit) {
    WholeFile file;
    struct stat status {};
    // The type first, from the name: a pipe or a device is never opened.
    if (::stat(path.c_str(), &status) != 0) {
        file.error = "cannot be read: " + SystemError(errno);
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        file.error = TypeFault(status.st_mode);
        return file;
    }
    // Non-blocking, so that a pipe put in the file's place since cannot make
    // the open wait for a writer; the descriptor's own status then decides.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        file.error = "cannot be opened: " + SystemError(errno);
        return file;
    }
    if (::fstat(fd.get(), &status) != 0) {
        file.error = "cannot be read: " + SystemError(errno);
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        file.error = TypeFault(status.st_mode);
        return file;
    }
    const auto reported = static_cast<std::uintmax_t>(status.st_size);
    if (reported > limit) {
        file.tooLarge = true;
        file.size = reported;
        file.error = SizeFault(reported, limit);
        return file;
    }
    // The reported size is where the read expects the end; files that report
    // none (as in /proc) are read to their end all the same, within the limit.
    file.bytes.resize(static_cast<std::size_t>(reported));
    std::size_t have = 0;
    while (true) {
        if (have == file.bytes.size()) {
            if (have > limit) {
                file.tooLarge = true;
                file.size = have;
                file.error = SizeFault(have, limit);
                file.bytes.clear();
                return file;
            }
            // One byte past the limit at most, to tell a file that grew.
            const std::size_t room = static_cast<std::size_t>(
                std::min<std::uintmax_t>(limit + 1 - have, have < 4096 ? 4096 : have));
            file.bytes.resize(have + room);
        }
        const ssize_t got = ::read(fd.get(), file.bytes.data() + have, file.bytes.size() - have);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            file.error = "cannot be read: " + SystemError(errno);
            file.bytes.clear();
            return file;
        }
        if (got == 0) {
            break;
        }
        have += static_cast<std::size_t>(got);
    }
    file.bytes.resize(have);
    file.size = have;
    return file;
}

bool WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    std::string& error) {
    const auto fail = [&](int number) {
        error = "cannot write " + path.string() + ": " + SystemError(number);
        return false;
    };
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        return fail(errno);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(errno);
        }
        done += static_cast<std::size_t>(wrote);
    }
    return fd.close() || fail(errno);
}

bool WriteWholeFile(const std::filesystem::path& path, std::string_view text, std::string& error) {
    return WriteWholeFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                          error);
}

}  // namespace zx::files
