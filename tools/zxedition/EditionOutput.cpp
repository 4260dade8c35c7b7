#include "EditionOutput.h"

#include <unistd.h>

#include <fstream>

#include "png/IndexedPng.h"

namespace zx::edition {

namespace fs = std::filesystem;

namespace {

bool WriteAll(const fs::path& folder, const EditionFiles& files, std::string& error) {
    for (const auto& [name, content] : files.texts) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        if (!out) {
            error = "cannot write " + (folder / name).string();
            return false;
        }
    }
    return files.picture == nullptr ||
           png::WriteIndexedPng(folder / files.pictureName, *files.picture, error);
}

}  // namespace

bool WriteEditionFiles(const fs::path& outDir, const EditionFiles& files, std::string& error) {
    std::error_code code;
    const fs::path target = outDir.has_filename() ? outDir : outDir.parent_path();
    const bool existed = fs::exists(fs::symlink_status(target, code));
    if (existed && !fs::is_directory(target, code)) {
        error = target.string() + " is not a folder";
        return false;
    }
    const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const fs::path temporary = parent / (std::string(".") + target.filename().string() +
                                         ".zxedition-" + std::to_string(::getpid()));
    fs::remove_all(temporary, code);
    if (!fs::create_directories(temporary, code)) {
        error = "cannot create " + temporary.string() + (code ? ": " + code.message() : "");
        return false;
    }
    const auto fail = [&] {
        fs::remove_all(temporary, code);
        return false;
    };
    if (!WriteAll(temporary, files, error)) {
        return fail();
    }
    if (!existed) {
        fs::rename(temporary, target, code);
        if (code) {
            error = "cannot rename " + temporary.string() + " to " + target.string() + ": " +
                    code.message();
            return fail();
        }
        return true;
    }
    for (const auto& entry : fs::directory_iterator(temporary)) {
        fs::rename(entry.path(), target / entry.path().filename(), code);
        if (code) {
            error = "cannot move " + entry.path().filename().string() + " into " + target.string() +
                    ": " + code.message();
            return fail();
        }
    }
    fs::remove(temporary, code);
    return true;
}

}  // namespace zx::edition
