#include "frontends/window/TitleNotice.h"

#include <utility>

#include "frontends/window/WindowName.h"

namespace zx::window {

const char* const WindowName = IssueName;

std::string Notice(std::string_view text) {
    return std::string(WindowName) + " \u2014 " + std::string(text);
}

std::string FileNotice(std::string_view what, const std::filesystem::path& file,
                       const frontend::HostPlaces& host) {
    return Notice(std::string(what) + " " + file.filename().string() + " in " +
                  host.shown(file.parent_path()));
}

void TitleNotice::show(std::string title, std::uint64_t nowMs) {
    wanted_ = std::move(title);
    endsAt_ = nowMs + NoticeMillis;
}

std::optional<std::string> TitleNotice::update(std::uint64_t nowMs) {
    if (endsAt_ && nowMs >= *endsAt_) {
        endsAt_.reset();
        wanted_ = WindowName;
    }
    if (wanted_ == set_) {
        return std::nullopt;
    }
    set_ = wanted_;
    return set_;
}

std::optional<std::uint64_t> TitleNotice::untilEnd(std::uint64_t nowMs) const {
    if (!endsAt_) {
        return std::nullopt;
    }
    return *endsAt_ > nowMs ? *endsAt_ - nowMs : 0;
}

}  // namespace zx::window
