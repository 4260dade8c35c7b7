#include "frontends/shared/HostPlaces.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace zx::frontend {

namespace fs = std::filesystem;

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

std::string HostPlaces::variable(const std::string& name) const {
    const auto found = environment.find(name);
    return found == environment.end() ? std::string() : found->second;
}

std::optional<fs::path> HostPlaces::userDirectory(std::string_view key) const {
    const fs::path homeFolder = home();
    const std::string config = variable("XDG_CONFIG_HOME");
    const fs::path configFolder =
        !config.empty() && config.front() == '/' ? fs::path(config) : homeFolder / ".config";
    std::ifstream dirs(configFolder / "user-dirs.dirs");
    const std::string start = std::string(key) + "=\"";
    std::string line;
    std::optional<fs::path> found;
    while (std::getline(dirs, line)) {
        if (line.rfind(start, 0) != 0 || line.size() < start.size() + 1 || line.back() != '"') {
            continue;
        }
        std::string value = line.substr(start.size(), line.size() - start.size() - 1);
        if (value.rfind("$HOME", 0) == 0) {
            value = homeFolder.string() + value.substr(5);
        }
        found =
            value.empty() || value.front() != '/' ? std::nullopt : std::optional<fs::path>(value);
    }
    // "$HOME/" is how user-dirs.dirs says there is no such folder.
    if (found && (*found / "").lexically_normal() == (homeFolder / "").lexically_normal()) {
        return std::nullopt;
    }
    return found;
}

std::string HostPlaces::shown(const fs::path& path) const {
    fs::path homeFolder = home().lexically_normal();
    if (!homeFolder.has_filename()) {
        homeFolder = homeFolder.parent_path();  // "/home/ann/" is "/home/ann"
    }
    const fs::path normal = path.lexically_normal();
    if (homeFolder.empty() || homeFolder == homeFolder.root_path() || !normal.is_absolute()) {
        return path.string();
    }
    // Whole names only: /home/ann2 is not inside /home/ann.
    const fs::path rest = normal.lexically_relative(homeFolder);
    if (rest.empty() || *rest.begin() == "..") {
        return path.string();
    }
    return rest == "." ? "~" : "~/" + rest.string();
}

bool WritableFolder(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace zx::frontend
