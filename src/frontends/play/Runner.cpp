#include "frontends/play/Runner.h"

#include <exception>
#include <fstream>
#include <optional>
#include <string>

#include "frontends/shared/FrontEndSession.h"
#include "frontends/shared/SessionHost.h"
#include "machine/ScreenCapture.h"
#include "png/IndexedPng.h"

namespace zx::play {

namespace {

// Thrown from the session's poll to end the program's run early.
struct Stop {
    bool failed = false;
    std::string message;
};

// The session's host whose events are the script's lines, each a step of
// the session's script feed numbered by its place in the script. Nothing
// it writes depends on time: its clock stands still and a sleep returns at
// once, so the same script gives the same run on any machine.
class ScriptHost final : public frontend::SessionHost {
  public:
    ScriptHost(machine::VirtualPc& pc, const Script& script, const RunSettings& settings);

    frontend::FrontEndSession& session() { return session_; }
    // After the program terminated: the output lines left, and what input is left over.
    void finish(std::ostream& out);

    std::uint64_t nowMicros() override { return 0; }
    void takeEvents(frontend::FrontEndSession&) override {}
    void sleepUntil(std::optional<std::uint64_t>) override {}
    void present(const frontend::ShownPicture&) override {}
    void faceKey(frontend::FaceKey) override {}
    void polled(machine::PollKind kind) override;
    void outputDue(int step) override { output(commands_[static_cast<std::size_t>(step)]); }

  private:
    void output(const Command& command);
    std::filesystem::path place(const std::string& file) const {
        return (settings_.outputDirectory.empty() ? settings_.pc.directory
                                                  : settings_.outputDirectory) /
               file;
    }

    machine::VirtualPc& pc_;
    const std::vector<Command>& commands_;
    const RunSettings& settings_;
    frontend::FrontEndSession session_;
};

ScriptHost::ScriptHost(machine::VirtualPc& pc, const Script& script, const RunSettings& settings)
    : pc_(pc),
      commands_(script.commands),
      settings_(settings),
      session_(pc, *this, settings.stallLimit) {
    frontend::ScriptFeed& feed = session_.script();
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& command = commands_[i];
        const int step = static_cast<int>(i);
        switch (command.kind) {
            case Command::Kind::Keys:
                feed.addKeys(command.keys, step);
                break;
            case Command::Kind::Mouse:
                feed.addMove(command.x, command.y, step);
                break;
            case Command::Kind::Buttons:
                feed.addButtons(command.buttons, step);
                break;
            case Command::Kind::Shot:
            case Command::Kind::Text:
                feed.addOutput(step);
                break;
        }
    }
}

void ScriptHost::output(const Command& command) {
    if (command.kind == Command::Kind::Shot) {
        std::string error;
        if (!png::WriteIndexedPng(place(command.file), CaptureScreen(pc_), error)) {
            throw Stop{true, "line " + std::to_string(command.line) + ": " + error};
        }
        return;
    }
    std::ofstream text(place(command.file), std::ios::binary);
    text << pc_.text().utf8();
    text.close();
    if (!text) {
        throw Stop{true, "line " + std::to_string(command.line) + ": cannot write " +
                             place(command.file).string()};
    }
}

void ScriptHost::polled(machine::PollKind) {
    const frontend::ScriptFeed& feed = session_.script();
    if (session_.pacer().stalled()) {
        const auto held = feed.lastInput();
        const int line = held ? commands_[static_cast<std::size_t>(*held)].line : 0;
        throw Stop{true, "the program does not take the input of line " + std::to_string(line)};
    }
    if (feed.usedUp(session_.pacer())) {
        throw Stop{false, "stopped: waiting for input"};
    }
}

void ScriptHost::finish(std::ostream& out) {
    int reported = 0;
    const auto next = session_.script().next();
    for (auto i = static_cast<std::size_t>(next.value_or(static_cast<int>(commands_.size())));
         i < commands_.size(); ++i) {
        const Command& command = commands_[i];
        if (!command.isInput()) {
            output(command);
        } else if (command.line != reported) {
            // A click's three steps are one line.
            out << "left over: line " << command.line << ": " << command.source << "\n";
            reported = command.line;
        }
    }
}

void WriteTrace(const std::filesystem::path& file, const machine::VirtualPc& pc,
                std::ostream& err) {
    std::ofstream trace(file, std::ios::binary);
    for (const std::string& line : pc.trace().lines()) {
        trace << line << "\n";
    }
    trace.close();
    if (!trace) {
        err << "zandrex-play: cannot write the trace " << file.string() << "\n";
    }
}

}  // namespace

int RunScript(const Script& script, const RunSettings& settings, const Program& program,
              std::ostream& out, std::ostream& err) {
    machine::VirtualPc pc(settings.pc);
    pc.setTracing(!settings.traceFile.empty());
    ScriptHost host(pc, script, settings);

    int status = RunFinished;
    try {
        bool returned = false;
        const std::uint8_t exitCode = host.session().run([&](Platform& platform) {
            program(platform);
            returned = true;
        });
        if (returned) {
            err << "zandrex-play: the program returned without terminating\n";
            status = RunFailed;
        } else {
            host.finish(out);
            out << "exit code " << int{exitCode} << "\n";
        }
    } catch (const Stop& stop) {
        if (stop.failed) {
            err << "zandrex-play: " << stop.message << "\n";
            status = RunFailed;
        } else {
            out << stop.message << "\n";
        }
    } catch (const std::exception& failure) {
        err << "zandrex-play: " << failure.what() << "\n";
        status = RunFailed;
    }
    if (!settings.traceFile.empty()) {
        WriteTrace(settings.traceFile, pc, err);
    }
    return status;
}

}  // namespace zx::play
