#include "frontends/shared/IssuePlace.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

#include "data/DataAreaLayout.h"
#include "machine/DosName.h"

namespace zx::frontend {

namespace fs = std::filesystem;

namespace {

// The folder the save folder's name is made with; zandrex inside the
// documents folder keeps the 8.3 files together, apart from the user's own.
constexpr const char* FolderName = "zandrex";

// The file, if it is one that can be read, absolute with its links resolved.
std::optional<fs::path> Readable(const fs::path& file, std::string& error) {
    std::error_code failure;
    const auto status = fs::status(file, failure);
    if (!fs::exists(status)) {
        error = "no issue file " + file.string();
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        error = "the issue " + file.string() + " is not a file";
        return std::nullopt;
    }
    if (!std::ifstream(file, std::ios::binary)) {
        error = "cannot read the issue file " + file.string();
        return std::nullopt;
    }
    const fs::path resolved = fs::canonical(file, failure);
    return failure ? fs::absolute(file) : resolved;
}

std::string Variable(const HostPlaces& host, const std::string& name) {
    const auto found = host.environment.find(name);
    return found == host.environment.end() ? std::string() : found->second;
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs: "$HOME/..." or an absolute path;
// the home folder itself means the user has none.
std::optional<fs::path> DocumentsFolder(const HostPlaces& host, const fs::path& home) {
    std::string config = Variable(host, "XDG_CONFIG_HOME");
    const fs::path configFolder =
        !config.empty() && config.front() == '/' ? fs::path(config) : home / ".config";
    std::ifstream dirs(configFolder / "user-dirs.dirs");
    std::string line;
    std::optional<fs::path> found;
    while (std::getline(dirs, line)) {
        const std::string_view key = "XDG_DOCUMENTS_DIR=\"";
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') {
            continue;
        }
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) {
            value = home.string() + value.substr(5);
        }
        found =
            value.empty() || value.front() != '/' ? std::nullopt : std::optional<fs::path>(value);
    }
    // "$HOME/" is how user-dirs.dirs says there is no such folder.
    if (found && (*found / "").lexically_normal() == (home / "").lexically_normal()) {
        return std::nullopt;
    }
    return found;
}

bool Writable(const fs::path& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

HostPlaces HostPlaces::OfProcess() {
    HostPlaces host;
    std::error_code error;
    host.currentDirectory = fs::current_path(error);
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        host.executableDirectory = exe.parent_path();
    }
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            host.environment[name] = value;
        }
    }
    if (host.environment.count("HOME") == 0) {
        if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir) {
            host.environment["HOME"] = user->pw_dir;
        }
    }
    return host;
}

std::optional<fs::path> FindIssue(const std::string& given, const HostPlaces& host,
                                  std::string& error) {
    if (!given.empty()) {
        const fs::path path = fs::absolute(host.currentDirectory / given);
        std::error_code failure;
        if (fs::is_directory(path, failure)) {
            if (const auto file = machine::HostFileFor(path, data::ProgramFileName)) {
                return Readable(*file, error);
            }
            error = std::string("no ") + data::ProgramFileName + " in " + given;
            return std::nullopt;
        }
        return Readable(path, error);
    }
    std::vector<fs::path> places{host.currentDirectory};
    if (!host.executableDirectory.empty()) {
        places.push_back(host.executableDirectory / ZX_INSTALLED_ISSUE_DIR);
        places.push_back(host.executableDirectory / "issue");
    }
    for (const fs::path& place : places) {
        if (const auto file = machine::HostFileFor(place, data::ProgramFileName)) {
            return Readable(*file, error);
        }
    }
    error = std::string("no ") + data::ProgramFileName + " here and no installed issue in " +
            (places.size() > 1 ? places[1].lexically_normal().string() : "the install") +
            "; name the issue's folder or file";
    return std::nullopt;
}

fs::path UserSaveFolder(const HostPlaces& host) {
    const fs::path home = Variable(host, "HOME");
    if (const auto documents = DocumentsFolder(host, home)) {
        return *documents / FolderName;
    }
    const std::string data = Variable(host, "XDG_DATA_HOME");
    if (!data.empty() && data.front() == '/') {
        return fs::path(data) / FolderName;
    }
    return home / ".local" / "share" / FolderName;
}

std::optional<IssuePlace> PlaceIssue(const std::string& given, const HostPlaces& host,
                                     std::string& error) {
    const auto file = FindIssue(given, host, error);
    if (!file) {
        return std::nullopt;
    }
    IssuePlace place;
    place.issueFile = *file;
    place.saveDirectory = file->parent_path();
    if (!Writable(place.saveDirectory)) {
        place.userFolder = true;
        place.saveDirectory = fs::absolute(UserSaveFolder(host));
        std::error_code failure;
        fs::create_directories(place.saveDirectory, failure);
        if (failure || !fs::is_directory(place.saveDirectory)) {
            place.warning = "cannot make the folder " + place.saveDirectory.string() + " (" +
                            failure.message() + "); articles cannot be saved";
        }
    }
    return place;
}

}  // namespace zx::frontend
