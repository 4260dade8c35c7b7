#include "frontends/play/Runner.h"

#include <exception>
#include <fstream>
#include <string>

#include "frontends/shared/InputPacer.h"
#include "machine/ScreenCapture.h"
#include "png/IndexedPng.h"

namespace zx::play {

namespace {

// Thrown from the poll hook to end the program's run early.
struct Stop {
    bool failed = false;
    std::string message;
};

class Player {
  public:
    Player(machine::VirtualPc& pc, const Script& script, const RunSettings& settings)
        : pc_(pc), commands_(script.commands), settings_(settings), pacer_(settings.stallLimit) {}

    void onPoll(machine::PollKind kind);
    // After the program terminated: the output lines left, and what input is left over.
    void finish(std::ostream& out);

  private:
    void output(const Command& command);
    void input(const Command& command);
    std::filesystem::path place(const std::string& file) const {
        return (settings_.outputDirectory.empty() ? settings_.pc.directory
                                                  : settings_.outputDirectory) /
               file;
    }

    machine::VirtualPc& pc_;
    const std::vector<Command>& commands_;
    const RunSettings& settings_;
    frontend::InputPacer pacer_;
    std::size_t next_ = 0;
    int heldBy_ = 0;  // the line whose input holds the script back
};

void Player::output(const Command& command) {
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

frontend::PendingInput PendingOf(const Command& command) {
    switch (command.kind) {
        case Command::Kind::Keys:
            return frontend::PendingInput::Key;
        case Command::Kind::Mouse:
            return frontend::PendingInput::Move;
        case Command::Kind::Buttons:
            return command.buttons != 0 ? frontend::PendingInput::Press
                                        : frontend::PendingInput::Release;
        case Command::Kind::Shot:
        case Command::Kind::Text:
            break;
    }
    return frontend::PendingInput::Output;
}

void Player::input(const Command& command) {
    heldBy_ = command.line;
    switch (command.kind) {
        case Command::Kind::Keys:
            for (const KeyPress& key : command.keys) {
                pc_.pushKey(key.scanCode, key.character);  // a full buffer drops it
            }
            break;
        case Command::Kind::Mouse:
            pc_.moveMouse(command.x, command.y);
            break;
        default:
            pc_.setMouseButtons(command.buttons);
            break;
    }
    pacer_.delivered(PendingOf(command));
}

void Player::onPoll(machine::PollKind kind) {
    pacer_.poll(frontend::ViewOf(pc_, kind));
    if (pacer_.readsMouse()) {
        return;
    }
    if (pacer_.holding()) {
        if (pacer_.stalled()) {
            throw Stop{true,
                       "the program does not take the input of line " + std::to_string(heldBy_)};
        }
        return;
    }
    while (next_ < commands_.size()) {
        const Command& command = commands_[next_];
        if (!pacer_.mayDeliver(PendingOf(command))) {
            return;
        }
        ++next_;
        if (!command.isInput()) {
            output(command);
            continue;
        }
        input(command);
        return;
    }
    throw Stop{false, "stopped: waiting for input"};
}

void Player::finish(std::ostream& out) {
    int reported = 0;
    while (next_ < commands_.size()) {
        const Command& command = commands_[next_++];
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
    Player player(pc, script, settings);
    pc.setPollHook([&player](machine::PollKind kind) { player.onPoll(kind); });

    int status = RunFinished;
    try {
        try {
            program(pc);
            err << "zandrex-play: the program returned without terminating\n";
            status = RunFailed;
        } catch (const machine::ProgramTerminated& terminated) {
            pc.setPollHook(nullptr);
            player.finish(out);
            out << "exit code " << int{terminated.exitCode} << "\n";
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
