#pragma once

// The window's title, which says for a few seconds where a file the window
// or the program wrote went ("ZANDREX #1 — saved CIKK_003.ZX1 in
// ~/Documents/zandrex") and then goes back to the name alone. The program's
// own screen never shows such a notice.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/shared/HostPlaces.h"

namespace zx::window {

// The window's title: the name ("ZANDREX #1").
extern const char* const WindowName;
inline constexpr std::uint64_t NoticeMillis = 4000;

// "ZANDREX #1 — TEXT".
std::string Notice(std::string_view text);
// "ZANDREX #1 — WHAT NAME in FOLDER", the file's folder with the home
// folder as ~.
std::string FileNotice(std::string_view what, const std::filesystem::path& file,
                       const frontend::HostPlaces& host);

class TitleNotice {
  public:
    // Shows `title` from `nowMs` for NoticeMillis.
    void show(std::string title, std::uint64_t nowMs);
    // The title to set now, when it changed since the last call.
    std::optional<std::string> update(std::uint64_t nowMs);
    // Milliseconds until the notice ends; none while there is none.
    std::optional<std::uint64_t> untilEnd(std::uint64_t nowMs) const;

  private:
    std::string wanted_ = WindowName;
    std::string set_ = WindowName;
    std::optional<std::uint64_t> endsAt_;
};

}  // namespace zx::window
