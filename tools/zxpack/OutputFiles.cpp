#include "OutputFiles.h"

#include "files/WholeFile.h"

namespace zx::pack {

namespace fs = std::filesystem;

bool WriteOutputs(const std::vector<OutputFile>& files, std::string& error) {
    std::vector<fs::path> temporaries;
    const auto cleanUp = [&] {
        std::error_code ignored;
        for (const auto& path : temporaries) {
            fs::remove(path, ignored);
        }
    };
    for (const auto& file : files) {
        std::error_code code;
        if (file.path.has_parent_path()) {
            fs::create_directories(file.path.parent_path(), code);
            if (code) {
                error = "cannot create " + file.path.parent_path().string() + ": " + code.message();
                cleanUp();
                return false;
            }
        }
        auto temporary = file.path;
        temporary += ".zxpack-tmp";
        temporaries.push_back(temporary);
        if (!files::WriteWholeFile(temporary, file.bytes, error)) {
            cleanUp();
            return false;
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code code;
        fs::rename(temporaries[i], files[i].path, code);
        if (code) {
            error = "cannot rename " + temporaries[i].string() + " to " + files[i].path.string() +
                    ": " + code.message();
            cleanUp();
            return false;
        }
    }
    return true;
}

}  // namespace zx::pack
