#include "frontends/shared/IssuePlace.h"

#include <fstream>
#include <vector>

#include "data/DataAreaLayout.h"
#include "machine/DosName.h"

namespace zx::frontend {

namespace fs = std::filesystem;

namespace {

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

}  // namespace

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
    if (const auto documents = host.userDirectory("XDG_DOCUMENTS_DIR")) {
        return *documents / ReaderFolderName;
    }
    const std::string data = host.variable("XDG_DATA_HOME");
    if (!data.empty() && data.front() == '/') {
        return fs::path(data) / ReaderFolderName;
    }
    return host.home() / ".local" / "share" / ReaderFolderName;
}

std::string SaveFolderWarning(const fs::path& folder, const std::error_code& failure) {
    return "cannot make the folder " + folder.string() + " (" + failure.message() +
           "); articles cannot be saved";
}

std::optional<IssuePlace> PlaceIssue(const std::string& given, const HostPlaces& host,
                                     std::string& error, UserFolderMade made) {
    const auto file = FindIssue(given, host, error);
    if (!file) {
        return std::nullopt;
    }
    IssuePlace place;
    place.issueFile = *file;
    place.saveDirectory = file->parent_path();
    if (!WritableFolder(place.saveDirectory)) {
        place.userFolder = true;
        place.saveDirectory = fs::absolute(UserSaveFolder(host));
        if (made == UserFolderMade::AtFirstSave) {
            return place;
        }
        std::error_code failure;
        fs::create_directories(place.saveDirectory, failure);
        if (failure || !fs::is_directory(place.saveDirectory)) {
            place.warning = SaveFolderWarning(place.saveDirectory, failure);
        }
    }
    return place;
}

bool LookUpIssue(const IssueRequest& request, const HostPlaces& host, machine::VirtualPcOptions& pc,
                 std::string_view program, std::ostream& err) {
    // The issue file stands for the name this build's reader opens itself by.
    pc.issueDosName = data::ProgramFileName;
    std::string error;
    if (!request.saveFolder.empty()) {
        const auto file = FindIssue(request.given, host, error);
        if (!file) {
            err << program << ": " << error << "\n";
            return false;
        }
        pc.issueFile = *file;
        pc.directory = request.saveFolder;
        pc.makeDirectory = true;
        return true;
    }
    const auto place = PlaceIssue(request.given, host, error, request.made);
    if (!place) {
        err << program << ": " << error << "\n";
        return false;
    }
    if (!place->warning.empty()) {
        err << program << ": " << place->warning << "\n";
    }
    pc.issueFile = place->issueFile;
    pc.directory = place->saveDirectory;
    // A user's folder left to the first save is made by the virtual PC.
    pc.makeDirectory = place->userFolder && request.made == UserFolderMade::AtFirstSave;
    return true;
}

}  // namespace zx::frontend
