// zandrex_libretro: the reader as a libretro core. The content is the
// issue file, under any name; saved articles go to the front-end's save
// folder, else where the window puts them (frontends/shared/IssuePlace.h).
//
// The API calls the core through plain functions and gives it no place of
// its own, so the core's one state lives here, made at retro_init() and
// dropped at retro_deinit().

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/Reader.h"
#include "frontends/libretro/CoreHost.h"
#include "frontends/libretro/LibretroApi.h"
#include "frontends/shared/HostPlaces.h"
#include "frontends/shared/IssuePlace.h"

namespace {

struct CoreState {
    zx::libretro::FrontEndCalls calls;
    zx::machine::VirtualPcOptions options;
    std::unique_ptr<zx::libretro::CoreHost> host;
};

CoreState& State() {
    static CoreState state;
    return state;
}

void KeyboardEvent(bool down, unsigned keycode, std::uint32_t character, std::uint16_t modifiers) {
    if (State().host) {
        State().host->keyboardEvent(down, keycode, character, modifiers);
    }
}

void Start() {
    CoreState& state = State();
    state.host.reset();
    state.host = std::make_unique<zx::libretro::CoreHost>(
        state.calls, state.options, [](zx::Platform& pc) { zx::app::RunReader(pc); });
}

// The front-end's save folder; empty when it names none.
std::filesystem::path SaveDirectory() {
    const char* folder = nullptr;
    if (State().calls.environment(RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY, &folder) &&
        folder != nullptr && *folder != '\0') {
        return folder;
    }
    return {};
}

void DescribeInput() {
    std::vector<retro_input_descriptor> descriptors;
    for (const zx::libretro::PadButton& button : zx::libretro::PadButtons()) {
        descriptors.push_back({0, RETRO_DEVICE_JOYPAD, 0, button.id, button.description});
    }
    descriptors.push_back({0, 0, 0, 0, nullptr});
    State().calls.environment(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS, descriptors.data());
}

}  // namespace

extern "C" {

void retro_set_environment(retro_environment_t environment) {
    State().calls.environment = environment;
}
void retro_set_video_refresh(retro_video_refresh_t video) {
    State().calls.video = video;
}
void retro_set_audio_sample(retro_audio_sample_t) {}
void retro_set_audio_sample_batch(retro_audio_sample_batch_t audio) {
    State().calls.audio = audio;
}
void retro_set_input_poll(retro_input_poll_t poll) {
    State().calls.inputPoll = poll;
}
void retro_set_input_state(retro_input_state_t state) {
    State().calls.inputState = state;
}

void retro_init() {}

void retro_deinit() {
    State().host.reset();
}

unsigned retro_api_version() {
    return RETRO_API_VERSION;
}

void retro_get_system_info(retro_system_info* info) {
    *info = retro_system_info{"ZANDREX", ZX_CORE_VERSION, "exe", true, false};
}

void retro_get_system_av_info(retro_system_av_info* info) {
    using zx::libretro::CoreHost;
    *info = retro_system_av_info{{CoreHost::MaxWidth, CoreHost::MaxHeight, CoreHost::MaxWidth,
                                  CoreHost::MaxHeight, 4.0F / 3.0F},
                                 {CoreHost::FramesPerSecond, CoreHost::SampleRate}};
}

void retro_set_controller_port_device(unsigned, unsigned) {}

bool retro_load_game(const retro_game_info* game) {
    CoreState& state = State();
    if (game == nullptr || game->path == nullptr) {
        return false;
    }
    zx::machine::VirtualPcOptions options;
    // The user's folder, when the saves go there, is made at the first save.
    if (!zx::frontend::LookUpIssue(
            {game->path, SaveDirectory(), zx::frontend::UserFolderMade::AtFirstSave},
            zx::frontend::HostPlaces::OfProcess(), options, "zandrex_libretro", std::cerr)) {
        return false;
    }
    int format = RETRO_PIXEL_FORMAT_XRGB8888;
    if (!state.calls.environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) {
        std::cerr << "zandrex_libretro: the front-end cannot show XRGB8888 pixels\n";
        return false;
    }
    retro_keyboard_callback keyboard{KeyboardEvent};
    state.calls.environment(RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK, &keyboard);
    DescribeInput();
    state.options = options;
    Start();
    return true;
}

bool retro_load_game_special(unsigned, const retro_game_info*, std::size_t) {
    return false;
}

void retro_unload_game() {
    State().host.reset();
}

void retro_reset() {
    if (State().host) {
        Start();
    }
}

void retro_run() {
    if (State().host) {
        State().host->runFrame();
    }
}

// The reader's state is not saved: it starts again from its start screen.
std::size_t retro_serialize_size() {
    return 0;
}
bool retro_serialize(void*, std::size_t) {
    return false;
}
bool retro_unserialize(const void*, std::size_t) {
    return false;
}
void retro_cheat_reset() {}
void retro_cheat_set(unsigned, bool, const char*) {}

unsigned retro_get_region() {
    return RETRO_REGION_NTSC;
}
void* retro_get_memory_data(unsigned) {
    return nullptr;
}
std::size_t retro_get_memory_size(unsigned) {
    return 0;
}
}
