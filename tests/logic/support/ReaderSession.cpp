#include "support/ReaderSession.h"

#include <algorithm>
#include <memory>
#include <string>

#include "support/TestArticles.h"
#include "support/TestPictures.h"

namespace zx::testing {

ReaderSession::ReaderSession(machine::VirtualPcOptions options) {
    PutTestPictures(image_);
    PutTestArticles(image_);
    image_.write(directory_.path());
    options.directory = directory_.path();
    pc_ = std::make_unique<machine::VirtualPc>(options);
    pc_->setTracing(true);
    script_ = std::make_unique<ScriptedInput>(*pc_);
    script_->key(key::Space).key(key::Space);
}

ScriptedInput& ReaderSession::OpenArticle(int article) {
    for (int i = 1; i < article; ++i) {
        script_->key(key::Down);
    }
    return script_->key(key::Enter);
}

RunOutcome ReaderSession::Run() {
    return RunReaderOn(*pc_);
}

int ReaderSession::SnapshotMoves() const {
    const auto& lines = pc_->trace().lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("XMS/0B", 0) == 0;
    }));
}

std::vector<std::uint8_t> FrameCopy(const machine::VirtualPc& pc) {
    return std::vector<std::uint8_t>(pc.video().frame(), pc.video().frame() + 640 * 480);
}

}  // namespace zx::testing
