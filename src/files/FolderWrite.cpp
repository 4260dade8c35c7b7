#include "files/FolderWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace zx::files {

namespace fs = std::filesystem;

namespace {

// The folder a name stands for: absolute, without a trailing "/" or ".",
// and through a symbolic link to the folder it names.
fs::path FolderOf(const fs::path& target, std::error_code& code) {
    fs::path folder = fs::absolute(target, code).lexically_normal();
    if (!folder.has_filename()) {
        folder = folder.parent_path();
    }
    std::error_code missing;  // a folder still to be made is no error here
    if (fs::is_symlink(fs::symlink_status(folder, missing))) {
        folder = fs::canonical(folder, code);
    }
    return folder;
}

bool HoldsCurrentFolder(const fs::path& folder) {
    std::error_code code;
    const fs::path here = fs::current_path(code);
    const fs::path real = fs::weakly_canonical(folder, code);
    if (code) {
        return false;
    }
    const fs::path inside = here.lexically_relative(real);
    return !inside.empty() && *inside.begin() != "..";
}

std::string ExtensionList(std::span<const std::string_view> extensions) {
    std::string list;
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        list += i == 0 ? "" : i + 1 == extensions.size() ? " or " : ", ";
        list += extensions[i];
    }
    return list;
}

// Copies the earlier output into the new folder; false, with `error`, where
// the folder holds something that is not such output.
bool KeepEarlierFiles(const fs::path& from, const fs::path& to,
                      std::span<const std::string_view> extensions, std::string& error) {
    std::error_code code;
    for (fs::directory_iterator entry(from, code), end; !code && entry != end;
         entry.increment(code)) {
        const fs::path& path = entry->path();
        const std::string extension = path.extension().string();
        const bool known =
            std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
        const bool file = fs::is_regular_file(fs::symlink_status(path, code));
        if (!known || !file) {
            error = "holds " + path.filename().string() + ", which is not a " +
                    (file ? ExtensionList(extensions) + " file" : std::string("file")) +
                    "; the output goes to a new or empty folder, or over an earlier one";
            return false;
        }
        if (!fs::copy_file(path, to / path.filename(), code)) {
            error = "cannot keep " + path.filename().string() + ": " + code.message();
            return false;
        }
    }
    if (code) {
        error = "cannot be listed: " + code.message();
        return false;
    }
    fs::permissions(to, fs::status(from, code).permissions(), code);
    return true;
}

// Puts `fresh` in the place of `folder` and the old folder at `fresh`: in one
// exchange where the file system offers it, otherwise by two renames, the old
// folder put back if the second fails.
bool Exchange(const fs::path& fresh, const fs::path& folder, const fs::path& aside,
              std::string& error) {
    if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        error = "cannot be replaced: " + std::generic_category().message(errno);
        return false;
    }
    std::error_code code;
    fs::rename(folder, aside, code);
    if (!code) {
        fs::rename(fresh, folder, code);
        if (!code) {
            fs::rename(aside, fresh, code);
            return true;
        }
        std::error_code ignored;
        fs::rename(aside, folder, ignored);
    }
    error = "cannot be replaced: " + code.message();
    return false;
}

}  // namespace

bool WriteFolder(const fs::path& target, std::span<const std::string_view> extensions,
                 const FolderFiller& fill, std::string& error) {
    std::error_code code;
    const fs::path folder = FolderOf(target, code);
    if (code || folder == folder.root_path()) {
        error = "cannot be written" + (code ? ": " + code.message() : std::string());
        return false;
    }
    const auto status = fs::symlink_status(folder, code);
    code.clear();
    const bool existed = fs::exists(status);
    if (existed && !fs::is_directory(status)) {
        error = "is not a folder";
        return false;
    }
    // A folder that takes another's place would leave a process working in
    // the old one (the shell that started this one) in a removed folder.
    if (existed && HoldsCurrentFolder(folder)) {
        error = "is the current folder or holds it; name another folder or run from elsewhere";
        return false;
    }
    // The highest of the folders above it that do not exist yet: made for the
    // output, and removed with it if the output fails.
    fs::path made;
    for (fs::path above = folder.parent_path();
         !fs::exists(above, code) && above.has_relative_path(); above = above.parent_path()) {
        made = above;
    }
    const std::string tag = "." + folder.filename().string() + "." + std::to_string(::getpid());
    const fs::path fresh = folder.parent_path() / (tag + ".new");
    const auto removeFresh = [&] {
        std::error_code ignored;
        fs::remove_all(made.empty() ? fresh : made, ignored);
    };
    fs::create_directories(folder.parent_path(), code);
    if (code) {
        error = "cannot make the folder it goes in: " + code.message();
        removeFresh();
        return false;
    }
    fs::remove_all(fresh, code);
    if (!fs::create_directory(fresh, code)) {
        error = "cannot make a folder beside it: " +
                (code ? code.message() : fresh.filename().string() + " is in the way");
        removeFresh();
        return false;
    }
    const auto fail = [&] {
        removeFresh();
        return false;
    };
    if (existed && !KeepEarlierFiles(folder, fresh, extensions, error)) {
        return fail();
    }
    if (!fill(fresh, error)) {
        return fail();
    }
    if (!existed) {
        fs::rename(fresh, folder, code);
        if (code) {
            error = "cannot be made: " + code.message();
            return fail();
        }
        return true;
    }
    if (!Exchange(fresh, folder, folder.parent_path() / (tag + ".old"), error)) {
        return fail();
    }
    removeFresh();  // the old folder, now in the temporary one's place
    return true;
}

}  // namespace zx::files
