// The libretro core loaded as a front-end loads it, run frame by frame with
// keys, the mouse, a touch and the gamepad, against zandrex-play's shots of
// the same steps: every picture the core hands over is a finished screen,
// the one the runner shoots.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Files.h"
#include "TempDirectory.h"
#include "app/Reader.h"
#include "frontends/libretro/LibretroApi.h"
#include "frontends/play/Runner.h"
#include "frontends/play/Script.h"
#include "png/IndexedPng.h"

namespace {

using zx::testing::TempDirectory;

// A picture as the core hands it over: XRGB pixels, the X byte cleared.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool operator==(const Picture&) const = default;
};

Picture PictureOf(const zx::png::IndexedImage& image) {
    Picture picture{image.width, image.height, {}};
    for (const std::uint8_t index : image.pixels) {
        const zx::png::Rgb colour = image.palette[index];
        picture.pixels.push_back(std::uint32_t{colour.red} << 16 |
                                 std::uint32_t{colour.green} << 8 | colour.blue);
    }
    return picture;
}

// What the test's front-end holds down or moves in the next frame.
struct InputState {
    std::map<unsigned, bool> pad;
    int mouseDx = 0;
    int mouseDy = 0;
    bool mouseLeft = false;
    bool pointerPressed = false;
    std::int16_t pointerX = 0;
    std::int16_t pointerY = 0;
};

// The pointer value that lands on `pixel` of a picture `size` pixels wide.
std::int16_t PointerValue(int pixel, int size) {
    return static_cast<std::int16_t>((pixel * 0xFFFE + size - 1) / size - 0x7FFF);
}

// The core, loaded as RetroArch loads it, and the front-end's side of the
// calls. The API's callbacks carry no context, so the one front-end of a
// run is reached through this pointer.
class TestFrontEnd;
TestFrontEnd* Current = nullptr;

class TestFrontEnd {
  public:
    explicit TestFrontEnd(std::filesystem::path saves) : saves_(std::move(saves)) {
        handle_ = dlopen(ZX_CORE, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            ADD_FAILURE() << dlerror();
            return;
        }
        Current = this;
        call<void (*)(retro_environment_t)>("retro_set_environment")(Environment);
        call<void (*)(retro_video_refresh_t)>("retro_set_video_refresh")(Video);
        call<void (*)(retro_audio_sample_batch_t)>("retro_set_audio_sample_batch")(Audio);
        call<void (*)(retro_input_poll_t)>("retro_set_input_poll")([] {});
        call<void (*)(retro_input_state_t)>("retro_set_input_state")(InputStateOf);
        call<void (*)()>("retro_init")();
        run_ = call<void (*)()>("retro_run");
    }
    ~TestFrontEnd() {
        if (handle_ != nullptr) {
            call<void (*)()>("retro_unload_game")();
            call<void (*)()>("retro_deinit")();
            dlclose(handle_);
        }
        Current = nullptr;
    }

    template <typename Function>
    Function call(const char* name) {
        void* symbol = dlsym(handle_, name);
        EXPECT_NE(symbol, nullptr) << name;
        return reinterpret_cast<Function>(symbol);
    }

    bool load(const std::filesystem::path& issue) {
        const std::string path = issue.string();
        retro_game_info game{path.c_str(), nullptr, 0, nullptr};
        return call<bool (*)(const retro_game_info*)>("retro_load_game")(&game);
    }

    // Runs `count` frames.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            picture_.reset();
            run_();
            ++frameCount_;
            if (picture_) {
                handed_.push_back(*picture_);
                trail_ << frameCount_ << ":"
                       << std::hash<std::string_view>{}(std::string_view(
                              reinterpret_cast<const char*>(picture_->pixels.data()),
                              picture_->pixels.size() * 4))
                       << " ";
            }
            input.mouseDx = 0;
            input.mouseDy = 0;
        }
    }

    // The pictures handed over since the last call (a dupe is none).
    std::vector<Picture> takeHanded() { return std::exchange(handed_, {}); }

    void key(unsigned keycode, std::uint32_t character) {
        keyDown(keycode, character);
        keyUp(keycode, character);
    }
    void keyDown(unsigned keycode, std::uint32_t character) {
        ASSERT_NE(keyboard_, nullptr);
        keyboard_(true, keycode, character, 0);
    }
    void keyUp(unsigned keycode, std::uint32_t character) {
        ASSERT_NE(keyboard_, nullptr);
        keyboard_(false, keycode, character, 0);
    }

    InputState input;
    bool shutDown = false;
    int dupes = 0;
    bool sawNoVideoCall = false;
    std::string trail() const { return trail_.str(); }

  private:
    static bool Environment(unsigned command, void* data) {
        switch (command) {
            case RETRO_ENVIRONMENT_GET_CAN_DUPE:
                *static_cast<bool*>(data) = true;
                return true;
            case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
                return *static_cast<const int*>(data) == RETRO_PIXEL_FORMAT_XRGB8888;
            case RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK:
                Current->keyboard_ = static_cast<const retro_keyboard_callback*>(data)->callback;
                return true;
            case RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY:
                Current->savesText_ = Current->saves_.string();
                *static_cast<const char**>(data) = Current->savesText_.c_str();
                return true;
            case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
            case RETRO_ENVIRONMENT_SET_GEOMETRY:
                return true;
            case RETRO_ENVIRONMENT_SHUTDOWN:
                Current->shutDown = true;
                return true;
            default:
                return false;
        }
    }

    static void Video(const void* data, unsigned width, unsigned height, std::size_t pitch) {
        if (data == nullptr) {
            ++Current->dupes;
            return;
        }
        Picture picture{static_cast<int>(width), static_cast<int>(height), {}};
        for (unsigned y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(data) + y * pitch);
            for (unsigned x = 0; x < width; ++x) {
                picture.pixels.push_back(row[x] & 0xFFFFFFU);
            }
        }
        Current->picture_ = std::move(picture);
    }

    static std::size_t Audio(const std::int16_t*, std::size_t frames) { return frames; }

    static std::int16_t InputStateOf(unsigned port, unsigned device, unsigned, unsigned id) {
        const InputState& in = Current->input;
        if (port != 0) {
            return 0;
        }
        switch (device) {
            case RETRO_DEVICE_JOYPAD:
                return in.pad.count(id) != 0 && in.pad.at(id) ? 1 : 0;
            case RETRO_DEVICE_MOUSE:
                return id == RETRO_DEVICE_ID_MOUSE_X      ? static_cast<std::int16_t>(in.mouseDx)
                       : id == RETRO_DEVICE_ID_MOUSE_Y    ? static_cast<std::int16_t>(in.mouseDy)
                       : id == RETRO_DEVICE_ID_MOUSE_LEFT ? in.mouseLeft
                                                          : 0;
            case RETRO_DEVICE_POINTER:
                return id == RETRO_DEVICE_ID_POINTER_X   ? in.pointerX
                       : id == RETRO_DEVICE_ID_POINTER_Y ? in.pointerY
                                                         : in.pointerPressed;
            default:
                return 0;
        }
    }

    void* handle_ = nullptr;
    void (*run_)() = nullptr;
    retro_keyboard_event_t keyboard_ = nullptr;
    std::filesystem::path saves_;
    std::string savesText_;
    std::optional<Picture> picture_;
    std::vector<Picture> handed_;
    int frameCount_ = 0;
    std::ostringstream trail_;
};

// A press of a gamepad button, held for two frames.
std::function<void(TestFrontEnd&)> Button(unsigned id) {
    return [id](TestFrontEnd& core) {
        core.input.pad[id] = true;
        core.frames(2);
        core.input.pad[id] = false;
    };
}

std::function<void(TestFrontEnd&)> Key(unsigned keycode, std::uint32_t character) {
    return [=](TestFrontEnd& core) { core.key(keycode, character); };
}

struct Step {
    const char* script;  // the runner's lines for the step
    std::function<void(TestFrontEnd&)> input;
    bool textMode;
    bool keyed = true;  // the input is a key
};

// Start screen, title, contents, the mouse to its corner, a touch on the
// panel's arrow, an article opened and saved, back, out through both
// farewell pictures to the closing text.
const std::vector<Step>& Steps() {
    static const std::vector<Step> steps{
        {"", {}, true},
        {"key Space", Key(RETROK_SPACE, ' '), false},
        {"key Space", Button(RETRO_DEVICE_ID_JOYPAD_START), false},
        {"mouse 0 0",
         [](TestFrontEnd& core) {
             core.input.mouseDx = -2000;
             core.input.mouseDy = -2000;
         },
         false, false},
        {"click 80 421",
         [](TestFrontEnd& core) {
             core.input.pointerX = PointerValue(80, 640);
             core.input.pointerY = PointerValue(421 + 12, 480);
             core.input.pointerPressed = true;
             core.frames(1);
             core.input.pointerPressed = false;
         },
         false, false},
        {"key Enter", Button(RETRO_DEVICE_ID_JOYPAD_A), false},
        {"key S", Button(RETRO_DEVICE_ID_JOYPAD_X), false},
        {"key Esc", Button(RETRO_DEVICE_ID_JOYPAD_B), false},
        {"key Esc", Key(RETROK_ESCAPE, 0x1B), false},
        {"key Space", Key(RETROK_SPACE, ' '), false},
        {"key Space", Button(RETRO_DEVICE_ID_JOYPAD_START), true},
    };
    return steps;
}

constexpr int FramesPerStep = 90;

class CoreRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The runner's shots of the same steps, in a folder of its own.
        std::string script;
        for (std::size_t i = 0; i < Steps().size(); ++i) {
            if (*Steps()[i].script != '\0') {
                script += std::string(Steps()[i].script) + "\n";
            }
            script += "shot " + std::to_string(i) + ".png\n";
        }
        std::istringstream in(script);
        zx::play::Script parsed;
        zx::play::ScriptError error;
        ASSERT_TRUE(zx::play::ParseScript(in, parsed, error)) << error.message;
        zx::play::RunSettings settings;
        settings.pc.directory = runner_.path();
        settings.pc.issueFile = ZX_ISSUE_EXE;
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(zx::play::RunScript(
                      parsed, settings, [](zx::Platform& pc) { zx::app::RunReader(pc); }, out, err),
                  zx::play::RunFinished)
            << err.str();
        ASSERT_EQ(out.str(), "exit code 0\n");
        for (std::size_t i = 0; i < Steps().size(); ++i) {
            std::string readError;
            const auto image =
                zx::png::ReadIndexedPng(runner_.path() / (std::to_string(i) + ".png"), readError);
            ASSERT_TRUE(image) << readError;
            shots_.push_back(PictureOf(*image));
        }
        // Each step but the save changes the screen, so a core that missed
        // one is seen.
        for (std::size_t i = 1; i < shots_.size(); ++i) {
            EXPECT_EQ(shots_[i] == shots_[i - 1], std::string(Steps()[i].script) == "key S")
                << "step " << i;
        }
    }

    // Runs every step on a fresh core; the trail of pictures it handed over.
    std::string runCore(const std::filesystem::path& saves) {
        TestFrontEnd core(saves);
        EXPECT_TRUE(core.load(ZX_ISSUE_EXE));
        Picture shown;
        for (std::size_t i = 0; i < Steps().size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i) + ": " + Steps()[i].script);
            if (Steps()[i].input) {
                Steps()[i].input(core);
            }
            core.frames(FramesPerStep);
            const std::vector<Picture> handed = core.takeHanded();
            const Picture& shot = shots_[i];
            if (Steps()[i].textMode) {
                // The cursor blinks: the shot shows it on.
                bool seen = false;
                for (const Picture& picture : handed) {
                    seen = seen || picture == shot;
                }
                EXPECT_TRUE(seen);
            } else {
                // The screen shown now: the last picture handed over.
                EXPECT_TRUE(!handed.empty() ? handed.back() == shot : shown == shot);
                // Nothing half drawn on the way from a key: whatever came
                // before is the screen before. (A click shows its press.)
                for (const Picture& picture : handed) {
                    EXPECT_TRUE(!Steps()[i].keyed || picture == shot ||
                                (i > 0 && picture == shots_[i - 1]));
                }
            }
            if (!handed.empty()) {
                shown = handed.back();
            }
        }
        EXPECT_FALSE(core.shutDown);
        core.key(RETROK_SPACE, ' ');
        core.frames(2);
        EXPECT_TRUE(core.shutDown);
        EXPECT_GT(core.dupes, 0);
        return core.trail();
    }

    TempDirectory runner_{"zx-core-runner"};
    std::vector<Picture> shots_;
};

TEST_F(CoreRun, HandsOverTheRunnersShotsAndSavesTheSameBytes) {
    TempDirectory saves("zx-core-saves");
    runCore(saves.path() / "saves");
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(runner_.path())) {
        if (entry.path().extension() == ".ZX1") {
            const auto saved = saves.path() / "saves" / entry.path().filename();
            ASSERT_TRUE(std::filesystem::exists(saved)) << saved;
            EXPECT_EQ(zx::testing::ReadFileBytes(saved), zx::testing::ReadFileBytes(entry.path()));
            ++compared;
        }
    }
    EXPECT_EQ(compared, 1);
}

// RetroArch gives its keyboard's Enter as the gamepad's Start too: the
// program gets the key once.
TEST_F(CoreRun, AGamepadButtonThatComesWithAKeyIsTheKeysOwn) {
    TempDirectory saves("zx-core-saves");
    TestFrontEnd core(saves.path());
    ASSERT_TRUE(core.load(ZX_ISSUE_EXE));
    core.frames(FramesPerStep);
    core.keyDown(RETROK_SPACE, ' ');
    core.input.pad[RETRO_DEVICE_ID_JOYPAD_START] = true;
    core.frames(2);
    core.keyUp(RETROK_SPACE, ' ');
    core.input.pad[RETRO_DEVICE_ID_JOYPAD_START] = false;
    core.frames(FramesPerStep);
    const std::vector<Picture> handed = core.takeHanded();
    ASSERT_FALSE(handed.empty());
    EXPECT_TRUE(handed.back() == shots_[1]);  // the title, not the contents
}

TEST_F(CoreRun, TheSameInputGivesTheSameFrames) {
    TempDirectory first("zx-core-first");
    TempDirectory second("zx-core-second");
    EXPECT_EQ(runCore(first.path()), runCore(second.path()));
}

}  // namespace
