#pragma once

// What a front-end's places depend on, from the host: the working
// directory, the executable's folder, the home and XDG variables, and the
// user's folders that user-dirs.dirs names.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zx::frontend {

// The reader's folder inside a user's folder (documents, pictures): it
// keeps the reader's 8.3 files together, apart from the user's own. It is
// named as the package ("zandrex"), so that two issues' saves, each
// CIKK_0nn.ZX1, keep apart.
inline constexpr const char* ReaderFolderName = ZX_READER_FOLDER;

struct HostPlaces {
    std::filesystem::path currentDirectory;
    std::filesystem::path executableDirectory;  // empty: not known
    // HOME, XDG_CONFIG_HOME, XDG_DATA_HOME where they are set and not empty.
    std::map<std::string, std::string> environment;

    // The running process's: its working directory, the folder of
    // /proc/self/exe, its environment (HOME from the password file if unset).
    static HostPlaces OfProcess();

    // The variable's value; empty when unset.
    std::string variable(const std::string& name) const;
    std::filesystem::path home() const { return variable("HOME"); }
    // The user's folder that user-dirs.dirs names under `key`
    // ("XDG_DOCUMENTS_DIR", "XDG_PICTURES_DIR"): "$HOME/..." or an absolute
    // path; none when the file does not name it or names the home folder
    // itself, which is how it says the user has none.
    std::optional<std::filesystem::path> userDirectory(std::string_view key) const;
    // The path as a person reads it: inside the home folder from "~".
    std::string shown(const std::filesystem::path& path) const;
};

// The folder exists and the process may make files in it.
bool WritableFolder(const std::filesystem::path& folder);

}  // namespace zx::frontend
