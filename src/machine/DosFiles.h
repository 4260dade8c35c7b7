#pragma once

// DOS file handles over one host directory, the DOS "current directory".
// Handles start at 5 (0 to 4 are the standard devices); names are checked
// by CheckDosName and matched to host files without regard to case. With an
// issue file, the issue's DOS name stands for that host file instead, which
// can only be opened for reading. A directory that is to be made when needed
// is made, with its parents, at the first create; until then it need not
// exist.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

#include <string>
#include "platform/Platform.h"

namespace zx::machine {

class DosFiles {
  public:
    static constexpr std::uint16_t FirstHandle = 5;
    static constexpr std::uint16_t HandleCount = 15;  // FILES=20

    struct Faults {
        int shortWriteBytes = -1;             // >=0: a write writes at most this many bytes
        bool shortWriteReportsWhole = false;  // and says it wrote them all, as a full disk may
    };

    // `issueDosName`, a checked DOS name in capitals, stands for `issueFile`
    // when that is not empty.
    DosFiles(std::filesystem::path directory, Faults faults, std::filesystem::path issueFile = {},
             std::string issueDosName = {}, bool makeDirectory = false)
        : directory_(std::move(directory)),
          faults_(faults),
          issueFile_(std::move(issueFile)),
          issueDosName_(std::move(issueDosName)),
          makeDirectory_(makeDirectory) {}
    ~DosFiles() { closeAll(); }
    DosFiles(const DosFiles&) = delete;
    DosFiles& operator=(const DosFiles&) = delete;

    DosResult open(const char* name, std::uint8_t accessMode);
    DosResult create(const char* name, std::uint16_t attributes);
    DosResult read(std::uint16_t handle, void* buffer, std::uint16_t count);
    DosResult write(std::uint16_t handle, const void* buffer, std::uint16_t count);
    DosResult close(std::uint16_t handle);
    DosResult seek(std::uint16_t handle, SeekMethod method, std::uint32_t distance);
    DosResult remove(const char* name);
    // As DOS does it: the old name must be an existing file, and the new
    // name must be free (a file of that name is not replaced).
    DosResult rename(const char* oldName, const char* newName);

    // What DOS does for a terminating program.
    void closeAll();
    std::size_t openCount() const;
    std::size_t createdCount() const { return created_; }
    // Creates, and first renames of a created file, that gave a file its
    // name, and the host file the latest of them named (empty before the
    // first). A file that was there before, or that has been renamed once
    // already, names nothing when it is renamed: a save that fails puts the
    // earlier save back under its name, which saves nothing.
    std::size_t namedCount() const { return named_; }
    const std::filesystem::path& lastNamed() const { return lastNamed_; }
    // Why the directory to be made could not be, at the latest create that
    // tried; empty while it could.
    const std::error_code& directoryFailure() const { return directoryFailure_; }
    // The file position the latest read began at, of whichever file (0
    // before the first), so a front-end can tell which part of the issue
    // was read last.
    std::uint32_t lastReadAt() const { return lastReadAt_; }

  private:
    struct File {
        int descriptor = -1;
        bool readable = false;
        bool writable = false;
        std::uint32_t position = 0;
    };

    File* find(std::uint16_t handle);
    std::optional<std::uint16_t> freeHandle() const;
    // The host file that a checked DOS name stands for: an existing entry
    // that matches it without regard to case, else the name itself.
    std::filesystem::path hostPath(const std::string& dosName) const;
    DosResult addFile(int descriptor, bool readable, bool writable);
    // The directory exists, made now if it is to be; false when it cannot be.
    bool directoryReady();
    void named(const std::filesystem::path& file);
    // The checked DOS name is the issue file's, which no create, write or
    // delete may touch.
    bool isIssue(const std::string& dosName) const {
        return !issueFile_.empty() && dosName == issueDosName_;
    }

    std::filesystem::path directory_;
    Faults faults_;
    std::filesystem::path issueFile_;
    std::string issueDosName_;
    bool makeDirectory_;
    std::error_code directoryFailure_;
    std::size_t created_ = 0;
    std::size_t named_ = 0;
    std::filesystem::path lastNamed_;
    // Files created and not renamed since.
    std::set<std::filesystem::path> fresh_;
    std::uint32_t lastReadAt_ = 0;
    std::array<File, HandleCount> files_{};
};

}  // namespace zx::machine
