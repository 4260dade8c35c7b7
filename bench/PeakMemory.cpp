// Peak memory of a whole headless run of the reader: the virtual PC and the
// reader in one process, from the checks through every contents page, every
// article opened, paged to its end, saved and left, to the closing text.
// Prints the process's peak resident set size. Given the headless runner
// and a script, it also runs that in a directory of its own and prints the
// runner's peak. Exits 1 when a run fails or a peak is above 16 MB.
//
//   zx_peak_memory [ZANDREX_PLAY SCRIPT]

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "IssueDirectory.h"
#include "app/Reader.h"
#include "data/IndexLookup.h"
#include "data/IssueTables.h"
#include "machine/VirtualPc.h"
#include "platform/ScanCodes.h"

namespace {

constexpr long TargetKilobytes = 16 * 1024;

struct StoppedWaiting {};

// Every article in contents order: open, End, Home, Down to the last page,
// save, leave; then Down to the next entry. Esc leaves at the end, and the
// two farewell pictures take a key each.
std::deque<std::uint8_t> FullSession() {
    namespace key = zx::key;
    std::deque<std::uint8_t> keys{0x39, 0x39};  // start screen, title
    for (std::uint8_t article = 1; article <= zx::data::ArticleCount; ++article) {
        keys.push_back(key::Enter);
        keys.push_back(key::End);
        keys.push_back(key::Home);
        for (std::uint8_t p = 1; p < zx::data::ArticlePageCountOf(article); ++p) {
            keys.push_back(key::Down);
        }
        keys.push_back(key::S);
        keys.push_back(key::Esc);
        keys.push_back(key::Down);
    }
    keys.push_back(key::Esc);
    keys.push_back(0x39);
    keys.push_back(0x39);
    return keys;
}

// Runs the headless runner on the script in a copy of the issue's directory
// and gives its peak resident set in KB, or -1 when it did not end well.
long RunnerPeak(const char* runner, const char* script) {
    zx::bench::IssueDirectory directory;
    const std::string runnerPath = std::filesystem::absolute(runner).string();
    const std::string scriptPath = std::filesystem::absolute(script).string();
    char* const argv[] = {const_cast<char*>(runnerPath.c_str()),
                          const_cast<char*>(scriptPath.c_str()), nullptr};
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(directory.path());
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ);
    std::filesystem::current_path(here);
    if (spawned != 0) {
        std::printf("can't start %s\n", runner);
        return -1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::printf("%s did not end with status 0\n", runner);
        return -1;
    }
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    zx::bench::IssueDirectory directory;
    auto pc = std::make_unique<zx::machine::VirtualPc>(
        zx::machine::VirtualPcOptions{.directory = directory.path()});
    std::deque<std::uint8_t> keys = FullSession();
    pc->setPollHook([&](zx::machine::PollKind kind) {
        if (kind == zx::machine::PollKind::MouseQuery) {
            return;
        }
        if (pc->keyboard().empty()) {
            if (keys.empty()) {
                throw StoppedWaiting{};
            }
            pc->pushKey(keys.front(), 0);
            keys.pop_front();
        }
    });
    int exitCode = -1;
    try {
        zx::app::RunReader(*pc);
    } catch (const zx::machine::ProgramTerminated& terminated) {
        exitCode = terminated.exitCode;
    } catch (const StoppedWaiting&) {
        std::printf("stopped: waiting for input\n");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "full session: exit code %d, %zu keys left, peak resident set %ld KB (target < %ld KB)\n",
        exitCode, keys.size(), usage.ru_maxrss, TargetKilobytes);
    bool good = exitCode == 0 && keys.empty() && usage.ru_maxrss < TargetKilobytes;
    if (argc == 3) {
        const long peak = RunnerPeak(argv[1], argv[2]);
        std::printf("%s %s: peak resident set %ld KB (target < %ld KB)\n", argv[1], argv[2], peak,
                    TargetKilobytes);
        good = good && peak > 0 && peak < TargetKilobytes;
    }
    return good ? 0 : 1;
}
