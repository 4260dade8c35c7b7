#include "frontends/shared/FrontEndSession.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontends/shared/ReaderRoutine.h"
#include "frontends/shared/ShownPicture.h"
#include "machine/VirtualPc.h"

namespace {

using namespace zx::frontend;

// A program that reads two keys on the text screen and prints what it got
// (Space as _).
void TwoKeys(zx::Platform& pc) {
    pc.BiosSetVideoMode(3);
    pc.DosPrint("ready$");
    for (int i = 0; i < 2; ++i) {
        const zx::KeyPress key = pc.BiosReadKey();
        const char typed = key.character == ' ' ? '_' : static_cast<char>(key.character);
        const char text[] = {' ', typed, '$', 0};
        pc.DosPrint(text);
    }
    pc.DosTerminate(3);
}

struct Quit {};

// A host with a clock of its own: each sleep moves it on to the wake time
// (or a second), and hands over the next scripted event when the session
// takes events after a sleep. With a routine it gives control back at
// every poll and every sleep, as a host that owns its loop does.
class ScriptedHost : public SessionHost {
  public:
    std::deque<std::function<void(FrontEndSession&)>> script;
    std::vector<std::string> presented;  // the text screen at each present
    std::vector<FaceKey> faceKeys;
    int sleeps = 0;
    zx::machine::VirtualPc* pc = nullptr;
    ReaderRoutine* routine = nullptr;

    std::uint64_t nowMicros() override { return now_; }
    void takeEvents(FrontEndSession& session) override {
        if (due_ && !script.empty()) {
            due_ = false;
            auto next = script.front();
            script.pop_front();
            next(session);
        }
    }
    void sleepUntil(std::optional<std::uint64_t> wakeAt) override {
        ++sleeps;
        now_ = wakeAt ? std::max(now_, *wakeAt) : now_ + 1'000'000;
        due_ = true;
        if (routine != nullptr) {
            routine->giveBack();
        }
    }
    void present(const ShownPicture& picture) override {
        ASSERT_TRUE(picture.textMode());
        presented.push_back(pc->text().utf8().substr(0, 16) + "@" + std::to_string(now_));
    }
    void faceKey(FaceKey key) override {
        faceKeys.push_back(key);
        if (key == FaceKey::Quit) {
            throw Quit{};
        }
    }
    void polled(zx::machine::PollKind) override {
        if (routine != nullptr) {
            routine->giveBack();
        }
    }

  private:
    std::uint64_t now_ = 0;
    bool due_ = false;
};

void Key(ScriptedHost& host, std::uint16_t usage, char32_t character, int modifiers = 0) {
    host.script.push_back([=](FrontEndSession& session) {
        session.key(HostKey{usage, character, modifiers});
    });
}

TEST(FrontEndSession, HandsKeysOverAndPresentsEachFinishedScreen) {
    zx::machine::VirtualPc pc;
    ScriptedHost host;
    host.pc = &pc;
    Key(host, 0x04, U'a');
    // A tap on a text screen is Space.
    host.script.push_back([](FrontEndSession& session) {
        session.touch(TouchPhase::Down, 300, 200);
        session.touch(TouchPhase::Up, 300, 200);
    });
    FrontEndSession session(pc, host);
    EXPECT_EQ(session.run(TwoKeys), 3);
    EXPECT_EQ(pc.text().utf8().substr(0, 10), "ready a _\n");
    ASSERT_GE(host.presented.size(), 3U);
    EXPECT_EQ(host.presented.front().substr(0, 5), "ready");
    EXPECT_EQ(host.presented.back().substr(0, 10), "ready a _\n");
    EXPECT_TRUE(host.script.empty());
}

TEST(FrontEndSession, FaceKeysGoToTheHostAndWhatItThrowsEndsTheRun) {
    zx::machine::VirtualPc pc;
    ScriptedHost host;
    host.pc = &pc;
    Key(host, 0x3E, 0, ControlHeld);
    Key(host, 0x3D, 0, AltHeld);
    FrontEndSession session(pc, host);
    EXPECT_THROW(session.run(TwoKeys), Quit);
    EXPECT_EQ(host.faceKeys, (std::vector<FaceKey>{FaceKey::Screenshot, FaceKey::Quit}));
    EXPECT_EQ(pc.text().utf8().substr(0, 6), "ready\n");
}

TEST(FrontEndSession, RunAsARoutineItPresentsWhatItPresentsOnTheHostsStack) {
    const auto scripted = [](ScriptedHost& host) {
        Key(host, 0x04, U'a');
        Key(host, 0x05, U'b');
    };
    zx::machine::VirtualPc direct;
    ScriptedHost directHost;
    directHost.pc = &direct;
    scripted(directHost);
    FrontEndSession directSession(direct, directHost);
    directSession.run(TwoKeys);

    zx::machine::VirtualPc pc;
    ScriptedHost host;
    host.pc = &pc;
    scripted(host);
    FrontEndSession session(pc, host);
    int exitCode = -1;
    ReaderRoutine routine([&] { exitCode = session.run(TwoKeys); });
    host.routine = &routine;
    int turns = 0;
    while (routine.resume()) {
        ++turns;
    }
    EXPECT_EQ(exitCode, 3);
    EXPECT_GT(turns, 2);
    EXPECT_EQ(host.presented, directHost.presented);
    EXPECT_EQ(host.sleeps, directHost.sleeps);
}

}  // namespace
