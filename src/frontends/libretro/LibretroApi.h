#pragma once

// The part of the libretro API (version 1) that the core uses, declared
// from the API's documentation: the numbers and the structures' layouts
// are the ABI a front-end such as RetroArch calls the core through.

#include <cstddef>
#include <cstdint>

extern "C" {

inline constexpr unsigned RETRO_API_VERSION = 1;

inline constexpr unsigned RETRO_DEVICE_JOYPAD = 1;
inline constexpr unsigned RETRO_DEVICE_MOUSE = 2;
inline constexpr unsigned RETRO_DEVICE_KEYBOARD = 3;
inline constexpr unsigned RETRO_DEVICE_POINTER = 6;

inline constexpr unsigned RETRO_DEVICE_ID_JOYPAD_B = 0;
inline constexpr unsigned RETRO_DEVICE_ID_JOYPAD_Y = 1;
inline constexpr unsigned RETRO_DEVICE_ID_JOYPAD_SELECT = 2;
inline constexpr unsigned RETRO_DEVICE_ID_JOYPAD_START = 3;
inline constexpr unsigned RETRO_DEVICE_ID_JOYPAD_UP = 4;
inline constexpr unsigned RETRO_DEVICE_ID_JOYPAD_DOWN = 5;
inline constexpr unsigned RETRO_DEVICE_ID_JOYPAD_LEFT = 6;
inline constexpr unsigned RETRO_DEVICE_ID_JOYPAD_RIGHT = 7;
inline constexpr unsigned RETRO_DEVICE_ID_JOYPAD_A = 8;
inline constexpr unsigned RETRO_DEVICE_ID_JOYPAD_X = 9;
inline constexpr unsigned RETRO_DEVICE_ID_JOYPAD_L = 10;
inline constexpr unsigned RETRO_DEVICE_ID_JOYPAD_R = 11;

inline constexpr unsigned RETRO_DEVICE_ID_MOUSE_X = 0;
inline constexpr unsigned RETRO_DEVICE_ID_MOUSE_Y = 1;
inline constexpr unsigned RETRO_DEVICE_ID_MOUSE_LEFT = 2;
inline constexpr unsigned RETRO_DEVICE_ID_MOUSE_RIGHT = 3;
inline constexpr unsigned RETRO_DEVICE_ID_MOUSE_MIDDLE = 6;

// Pointer coordinates run from -0x7FFF (left, top) to 0x7FFF (right,
// bottom) of the picture the core hands over.
inline constexpr unsigned RETRO_DEVICE_ID_POINTER_X = 0;
inline constexpr unsigned RETRO_DEVICE_ID_POINTER_Y = 1;
inline constexpr unsigned RETRO_DEVICE_ID_POINTER_PRESSED = 2;

inline constexpr unsigned RETRO_REGION_NTSC = 0;

inline constexpr unsigned RETRO_ENVIRONMENT_GET_CAN_DUPE = 3;
inline constexpr unsigned RETRO_ENVIRONMENT_SHUTDOWN = 7;
inline constexpr unsigned RETRO_ENVIRONMENT_SET_PIXEL_FORMAT = 10;
inline constexpr unsigned RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS = 11;
inline constexpr unsigned RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK = 12;
inline constexpr unsigned RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY = 31;
inline constexpr unsigned RETRO_ENVIRONMENT_SET_GEOMETRY = 37;

// enum retro_pixel_format, an int.
inline constexpr int RETRO_PIXEL_FORMAT_XRGB8888 = 1;

// enum retro_key (an int): the keys the core knows by name; the printable
// ASCII keys are their character's code (letters lower case).
inline constexpr unsigned RETROK_BACKSPACE = 8;
inline constexpr unsigned RETROK_TAB = 9;
inline constexpr unsigned RETROK_RETURN = 13;
inline constexpr unsigned RETROK_ESCAPE = 27;
inline constexpr unsigned RETROK_SPACE = 32;
inline constexpr unsigned RETROK_DELETE = 127;
inline constexpr unsigned RETROK_KP0 = 256;
inline constexpr unsigned RETROK_KP_PERIOD = 266;
inline constexpr unsigned RETROK_KP_DIVIDE = 267;
inline constexpr unsigned RETROK_KP_MULTIPLY = 268;
inline constexpr unsigned RETROK_KP_MINUS = 269;
inline constexpr unsigned RETROK_KP_PLUS = 270;
inline constexpr unsigned RETROK_KP_ENTER = 271;
inline constexpr unsigned RETROK_UP = 273;
inline constexpr unsigned RETROK_DOWN = 274;
inline constexpr unsigned RETROK_RIGHT = 275;
inline constexpr unsigned RETROK_LEFT = 276;
inline constexpr unsigned RETROK_INSERT = 277;
inline constexpr unsigned RETROK_HOME = 278;
inline constexpr unsigned RETROK_END = 279;
inline constexpr unsigned RETROK_PAGEUP = 280;
inline constexpr unsigned RETROK_PAGEDOWN = 281;
inline constexpr unsigned RETROK_F1 = 282;
inline constexpr unsigned RETROK_F12 = 293;

// enum retro_mod, the modifiers of a keyboard event.
inline constexpr std::uint16_t RETROKMOD_SHIFT = 0x01;
inline constexpr std::uint16_t RETROKMOD_CTRL = 0x02;
inline constexpr std::uint16_t RETROKMOD_ALT = 0x04;
inline constexpr std::uint16_t RETROKMOD_NUMLOCK = 0x10;
inline constexpr std::uint16_t RETROKMOD_CAPSLOCK = 0x20;

struct retro_system_info {
    const char* library_name;
    const char* library_version;
    const char* valid_extensions;
    bool need_fullpath;
    bool block_extract;
};

struct retro_game_geometry {
    unsigned base_width;
    unsigned base_height;
    unsigned max_width;
    unsigned max_height;
    float aspect_ratio;
};

struct retro_system_timing {
    double fps;
    double sample_rate;
};

struct retro_system_av_info {
    retro_game_geometry geometry;
    retro_system_timing timing;
};

struct retro_game_info {
    const char* path;
    const void* data;
    std::size_t size;
    const char* meta;
};

struct retro_input_descriptor {
    unsigned port;
    unsigned device;
    unsigned index;
    unsigned id;
    const char* description;
};

using retro_keyboard_event_t = void (*)(bool down, unsigned keycode, std::uint32_t character,
                                        std::uint16_t key_modifiers);

struct retro_keyboard_callback {
    retro_keyboard_event_t callback;
};

using retro_environment_t = bool (*)(unsigned cmd, void* data);
using retro_video_refresh_t = void (*)(const void* data, unsigned width, unsigned height,
                                       std::size_t pitch);
using retro_audio_sample_t = void (*)(std::int16_t left, std::int16_t right);
using retro_audio_sample_batch_t = std::size_t (*)(const std::int16_t* data, std::size_t frames);
using retro_input_poll_t = void (*)();
using retro_input_state_t = std::int16_t (*)(unsigned port, unsigned device, unsigned index,
                                             unsigned id);

// The core's entry points, the names a front-end looks up.
#define ZX_RETRO_API __attribute__((visibility("default")))
ZX_RETRO_API void retro_set_environment(retro_environment_t);
ZX_RETRO_API void retro_set_video_refresh(retro_video_refresh_t);
ZX_RETRO_API void retro_set_audio_sample(retro_audio_sample_t);
ZX_RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t);
ZX_RETRO_API void retro_set_input_poll(retro_input_poll_t);
ZX_RETRO_API void retro_set_input_state(retro_input_state_t);
ZX_RETRO_API void retro_init();
ZX_RETRO_API void retro_deinit();
ZX_RETRO_API unsigned retro_api_version();
ZX_RETRO_API void retro_get_system_info(retro_system_info* info);
ZX_RETRO_API void retro_get_system_av_info(retro_system_av_info* info);
ZX_RETRO_API void retro_set_controller_port_device(unsigned port, unsigned device);
ZX_RETRO_API void retro_reset();
ZX_RETRO_API void retro_run();
ZX_RETRO_API std::size_t retro_serialize_size();
ZX_RETRO_API bool retro_serialize(void* data, std::size_t size);
ZX_RETRO_API bool retro_unserialize(const void* data, std::size_t size);
ZX_RETRO_API void retro_cheat_reset();
ZX_RETRO_API void retro_cheat_set(unsigned index, bool enabled, const char* code);
ZX_RETRO_API bool retro_load_game(const retro_game_info* game);
ZX_RETRO_API bool retro_load_game_special(unsigned game_type, const retro_game_info* info,
                                          std::size_t num_info);
ZX_RETRO_API void retro_unload_game();
ZX_RETRO_API unsigned retro_get_region();
ZX_RETRO_API void* retro_get_memory_data(unsigned id);
ZX_RETRO_API std::size_t retro_get_memory_size(unsigned id);
}
