#include "frontends/libretro/CoreHost.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iostream>
#include <span>
#include <utility>

#include "frontends/shared/ShownPicture.h"

namespace zx::libretro {

// libretro's keys and gamepad buttons as places on the PC keyboard.

namespace {

// The printable keys that are not letters or digits, by their ASCII code.
constexpr std::array<std::pair<unsigned, std::uint16_t>, 11> Punctuation{{
    {'-', 0x2D},
    {'=', 0x2E},
    {'[', 0x2F},
    {']', 0x30},
    {'\\', 0x31},
    {';', 0x33},
    {'\'', 0x34},
    {'`', 0x35},
    {',', 0x36},
    {'.', 0x37},
    {'/', 0x38},
}};

constexpr std::array<std::pair<unsigned, std::uint16_t>, 21> Named{{
    {RETROK_BACKSPACE, 0x2A}, {RETROK_TAB, 0x2B},       {RETROK_RETURN, 0x28},
    {RETROK_ESCAPE, 0x29},    {RETROK_SPACE, 0x2C},     {RETROK_DELETE, 0x4C},
    {RETROK_KP_PERIOD, 0x63}, {RETROK_KP_DIVIDE, 0x54}, {RETROK_KP_MULTIPLY, 0x55},
    {RETROK_KP_MINUS, 0x56},  {RETROK_KP_PLUS, 0x57},   {RETROK_KP_ENTER, 0x58},
    {RETROK_UP, 0x52},        {RETROK_DOWN, 0x51},      {RETROK_RIGHT, 0x4F},
    {RETROK_LEFT, 0x50},      {RETROK_INSERT, 0x49},    {RETROK_HOME, 0x4A},
    {RETROK_END, 0x4D},       {RETROK_PAGEUP, 0x4B},    {RETROK_PAGEDOWN, 0x4E},
}};

std::uint16_t UsageOf(unsigned keycode) {
    if (keycode >= 'a' && keycode <= 'z') {
        return static_cast<std::uint16_t>(0x04 + keycode - 'a');
    }
    if (keycode >= '1' && keycode <= '9') {
        return static_cast<std::uint16_t>(0x1E + keycode - '1');
    }
    if (keycode == '0') {
        return 0x27;
    }
    if (keycode >= RETROK_F1 && keycode <= RETROK_F12) {
        return static_cast<std::uint16_t>(0x3A + keycode - RETROK_F1);
    }
    // Keypad 1 to 9, then 0, as the HID usages order them.
    if (keycode > RETROK_KP0 && keycode <= RETROK_KP0 + 9) {
        return static_cast<std::uint16_t>(0x59 + keycode - RETROK_KP0 - 1);
    }
    if (keycode == RETROK_KP0) {
        return 0x62;
    }
    for (const auto& [code, usage] : Punctuation) {
        if (code == keycode) {
            return usage;
        }
    }
    for (const auto& [code, usage] : Named) {
        if (code == keycode) {
            return usage;
        }
    }
    return 0;
}

}  // namespace

frontend::HostKey HostKeyOf(unsigned keycode, std::uint32_t character, std::uint16_t modifiers) {
    int held = 0;
    held |= (modifiers & RETROKMOD_SHIFT) != 0 ? frontend::ShiftHeld : 0;
    held |= (modifiers & RETROKMOD_CTRL) != 0 ? frontend::ControlHeld : 0;
    held |= (modifiers & RETROKMOD_ALT) != 0 ? frontend::AltHeld : 0;
    held |= (modifiers & RETROKMOD_NUMLOCK) != 0 ? frontend::NumLockOn : 0;
    held |= (modifiers & RETROKMOD_CAPSLOCK) != 0 ? frontend::CapsLockOn : 0;
    // A character outside Unicode is none.
    const char32_t typed = character <= 0x10FFFF ? static_cast<char32_t>(character) : 0;
    return frontend::HostKey{UsageOf(keycode), typed, held};
}

namespace {

constexpr PadButton Buttons[] = {
    {RETRO_DEVICE_ID_JOYPAD_UP, 0x52, "Up"},
    {RETRO_DEVICE_ID_JOYPAD_DOWN, 0x51, "Down"},
    {RETRO_DEVICE_ID_JOYPAD_LEFT, 0x50, "Left (previous page)"},
    {RETRO_DEVICE_ID_JOYPAD_RIGHT, 0x4F, "Right (next page)"},
    {RETRO_DEVICE_ID_JOYPAD_A, 0x28, "Enter (open)"},
    {RETRO_DEVICE_ID_JOYPAD_B, 0x29, "Esc (back, leave)"},
    {RETRO_DEVICE_ID_JOYPAD_X, 0x16, "S (save the article)"},
    {RETRO_DEVICE_ID_JOYPAD_L, 0x4A, "Home (first page)"},
    {RETRO_DEVICE_ID_JOYPAD_R, 0x4D, "End (last page)"},
    {RETRO_DEVICE_ID_JOYPAD_START, 0x2C, "Space (go on)"},
};

}  // namespace

std::span<const PadButton> PadButtons() {
    return Buttons;
}

// The session's host.

namespace {

constexpr std::uint16_t MouseButtons[][2] = {
    {RETRO_DEVICE_ID_MOUSE_LEFT, MouseLeftButton},
    {RETRO_DEVICE_ID_MOUSE_RIGHT, MouseRightButton},
    {RETRO_DEVICE_ID_MOUSE_MIDDLE, MouseMiddleButton},
};

// A pointer coordinate (-0x7FFF to 0x7FFF across the picture) as a pixel.
int PointerPixel(std::int16_t value, int size) {
    const int from = std::clamp<int>(value, -0x7FFF, 0x7FFF) + 0x7FFF;
    return std::min(size - 1, from * size / 0xFFFE);
}

}  // namespace

CoreHost::CoreHost(const FrontEndCalls& calls, const machine::VirtualPcOptions& options,
                   std::function<void(Platform&)> program)
    : calls_(calls),
      program_(std::move(program)),
      pc_(options),
      session_(pc_, *this),
      frame_(static_cast<std::size_t>(MaxWidth * MaxHeight), 0),
      silence_(static_cast<std::size_t>(SampleRate / FramesPerSecond * 2), 0),
      routine_([this] { runReader(); }) {}

CoreHost::~CoreHost() = default;

void CoreHost::runReader() {
    try {
        session_.run(program_);
    } catch (const frontend::RoutineCancelled&) {
        throw;
    } catch (const std::exception& failure) {
        std::cerr << "zandrex_libretro: " << failure.what() << "\n";
    }
}

void CoreHost::add(Event event, bool pressed) {
    std::lock_guard lock(eventsMutex_);
    pressedSinceEnd_ = pressedSinceEnd_ || pressed;
    if (!ended_) {
        events_.push_back(std::move(event));
    }
}

void CoreHost::keyboardEvent(bool down, unsigned keycode, std::uint32_t character,
                             std::uint16_t modifiers) {
    if (!down) {
        keysDown_.erase(keycode);
        return;
    }
    keysDown_.insert(keycode);
    const frontend::HostKey key = HostKeyOf(keycode, character, modifiers);
    if (key.usage == 0) {
        // A character without a key of its own: the text of the key before.
        if (character >= 0x20 && character <= 0x10FFFF) {
            std::string utf8;
            const auto c = static_cast<char32_t>(character);
            if (c < 0x80) {
                utf8 += static_cast<char>(c);
            } else if (c < 0x800) {
                utf8 += static_cast<char>(0xC0 | c >> 6);
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                utf8 += static_cast<char>(0xE0 | c >> 12);
                utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                utf8 += static_cast<char>(0xF0 | c >> 18);
                utf8 += static_cast<char>(0x80 | (c >> 12 & 0x3F));
                utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            }
            add([utf8](frontend::FrontEndSession& session) { session.text(utf8); }, false);
        }
        return;
    }
    // A key given without its character may be followed by it alone.
    const bool awaitsText =
        character == 0 && (key.modifiers & (frontend::ControlHeld | frontend::AltHeld)) == 0;
    add([key, awaitsText](frontend::FrontEndSession& session) { session.key(key, awaitsText); },
        true);
}

void CoreHost::readPad() {
    std::uint32_t held = 0;
    for (const PadButton& button : PadButtons()) {
        if (calls_.inputState(0, RETRO_DEVICE_JOYPAD, 0, button.id) != 0) {
            held |= 1U << button.id;
        }
    }
    // A front-end may give a keyboard's keys as gamepad buttons as well
    // (RetroArch's arrows, Enter, X, Z...): while a key is down, the
    // keyboard alone speaks.
    for (const PadButton& button : PadButtons()) {
        const std::uint32_t bit = 1U << button.id;
        if ((held & bit) != 0 && (padHeld_ & bit) == 0 && keysDown_.empty()) {
            const frontend::HostKey key{button.usage, 0, 0};
            add([key](frontend::FrontEndSession& session) { session.key(key); }, true);
        }
    }
    padHeld_ = held;
}

void CoreHost::readMouse() {
    const int dx = calls_.inputState(0, RETRO_DEVICE_MOUSE, 0, RETRO_DEVICE_ID_MOUSE_X);
    const int dy = calls_.inputState(0, RETRO_DEVICE_MOUSE, 0, RETRO_DEVICE_ID_MOUSE_Y);
    if (dx != 0 || dy != 0) {
        // The pointer starts where the driver has it and stays where the
        // driver lets it go, so a move back is felt at once.
        if (!mouseKnown_) {
            mouseKnown_ = true;
            mouseX_ = pc_.mouse().x();
            mouseY_ = pc_.mouse().y();
        }
        mouseX_ = std::clamp(mouseX_ + dx, int{pc_.mouse().minX()}, int{pc_.mouse().maxX()});
        mouseY_ = std::clamp(mouseY_ + dy, int{pc_.mouse().minY()}, int{pc_.mouse().maxY()});
        const int x = mouseX_;
        const int y = mouseY_;
        add([x, y](frontend::FrontEndSession& session) { session.motion(x, y); }, false);
    }
    for (const auto& [id, bit] : MouseButtons) {
        const bool down = calls_.inputState(0, RETRO_DEVICE_MOUSE, 0, id) != 0;
        if (down == ((mouseHeld_ & bit) != 0)) {
            continue;
        }
        mouseHeld_ = static_cast<std::uint16_t>(down ? mouseHeld_ | bit : mouseHeld_ & ~bit);
        const int x = mouseX_;
        const int y = mouseY_;
        const std::uint16_t button = bit;
        if (down) {
            add([=](frontend::FrontEndSession& session) { session.press(button, x, y); }, true);
        } else {
            add([=](frontend::FrontEndSession& session) { session.release(button, x, y); }, false);
        }
    }
}

void CoreHost::readPointer() {
    // A front-end may report its mouse's left button as a touch too; the
    // mouse has it then.
    if (mouseHeld_ != 0) {
        pointerHeld_ = false;
        return;
    }
    const bool down =
        calls_.inputState(0, RETRO_DEVICE_POINTER, 0, RETRO_DEVICE_ID_POINTER_PRESSED) != 0;
    if (down) {
        pointerX_ = PointerPixel(
            calls_.inputState(0, RETRO_DEVICE_POINTER, 0, RETRO_DEVICE_ID_POINTER_X), width_);
        pointerY_ = PointerPixel(
            calls_.inputState(0, RETRO_DEVICE_POINTER, 0, RETRO_DEVICE_ID_POINTER_Y), height_);
    }
    if (!down && !pointerHeld_) {
        return;
    }
    const frontend::TouchPhase phase = !down          ? frontend::TouchPhase::Up
                                       : pointerHeld_ ? frontend::TouchPhase::Move
                                                      : frontend::TouchPhase::Down;
    pointerHeld_ = down;
    const int x = pointerX_;
    const int y = pointerY_;
    add([=](frontend::FrontEndSession& session) { session.touch(phase, x, y); },
        phase == frontend::TouchPhase::Down);
}

void CoreHost::runFrame() {
    now_ = frames_ * 1'000'000 / FramesPerSecond;
    if (calls_.inputPoll != nullptr && calls_.inputState != nullptr) {
        calls_.inputPoll();
        readPad();
        readMouse();
        readPointer();
    }
    if (!ended_) {
        for (int turn = 0; turn < MaxTurnsPerFrame; ++turn) {
            sleeping_ = false;
            bool going = false;
            try {
                going = routine_.resume();
            } catch (const std::exception& failure) {
                std::cerr << "zandrex_libretro: " << failure.what() << "\n";
            }
            if (!going) {
                // What was pressed before the end does not leave the closing text.
                std::lock_guard lock(eventsMutex_);
                ended_ = true;
                pressedSinceEnd_ = false;
                events_.clear();
                break;
            }
            if (sleeping_ && (!wakeAt_ || *wakeAt_ > now_)) {
                break;
            }
        }
    } else {
        session_.showLast();
        if (pressedSinceEnd_ && !shutDownAsked_) {
            shutDownAsked_ = true;
            calls_.environment(RETRO_ENVIRONMENT_SHUTDOWN, nullptr);
        }
    }
    handOver();
    ++frames_;
}

void CoreHost::takeEvents(frontend::FrontEndSession& session) {
    std::vector<Event> events;
    {
        std::lock_guard lock(eventsMutex_);
        events.swap(events_);
    }
    for (const Event& event : events) {
        event(session);
    }
}

void CoreHost::sleepUntil(std::optional<std::uint64_t> wakeAt) {
    sleeping_ = true;
    wakeAt_ = wakeAt;
    routine_.giveBack();
}

void CoreHost::present(const frontend::ShownPicture& picture) {
    width_ = picture.width();
    height_ = picture.height();
    std::memcpy(frame_.data(), picture.pixels(),
                static_cast<std::size_t>(width_ * height_) * sizeof(std::uint32_t));
    newFrame_ = true;
}

void CoreHost::faceKey(frontend::FaceKey key) {
    // The front-end has its own keys for full screen and screenshots.
    if (key == frontend::FaceKey::Quit && !shutDownAsked_) {
        shutDownAsked_ = true;
        calls_.environment(RETRO_ENVIRONMENT_SHUTDOWN, nullptr);
    }
}

void CoreHost::handOver() {
    if (width_ != toldWidth_ || height_ != toldHeight_) {
        retro_game_geometry geometry{static_cast<unsigned>(width_), static_cast<unsigned>(height_),
                                     MaxWidth, MaxHeight, 4.0F / 3.0F};
        calls_.environment(RETRO_ENVIRONMENT_SET_GEOMETRY, &geometry);
        toldWidth_ = width_;
        toldHeight_ = height_;
    }
    if (calls_.video == nullptr) {
        return;
    }
    bool canDupe = false;
    if (!newFrame_ && calls_.environment(RETRO_ENVIRONMENT_GET_CAN_DUPE, &canDupe) && canDupe) {
        calls_.video(nullptr, static_cast<unsigned>(width_), static_cast<unsigned>(height_),
                     static_cast<std::size_t>(width_) * sizeof(std::uint32_t));
    } else {
        calls_.video(frame_.data(), static_cast<unsigned>(width_), static_cast<unsigned>(height_),
                     static_cast<std::size_t>(width_) * sizeof(std::uint32_t));
    }
    newFrame_ = false;
    if (calls_.audio != nullptr) {
        calls_.audio(silence_.data(), silence_.size() / 2);
    }
}

}  // namespace zx::libretro
