// Peak memory of a whole headless run of the reader: the virtual PC and the
// reader in one process, from the checks through every contents page, every
// article opened, paged to its end, saved and left, to the closing text.
// Prints the process's peak resident set size; exits 1 above the 16 MB
// target.

#include <sys/resource.h>

#include <cstdio>
#include <deque>
#include <memory>

#include "ComposedReader.h"
#include "app/Reader.h"
#include "browse/ScanCodes.h"
#include "data/IndexLookup.h"
#include "data/IssueTables.h"
#include "platform/host/VirtualPc.h"

namespace {

constexpr long TargetKilobytes = 16 * 1024;

struct StoppedWaiting {};

// Every article in contents order: open, End, Home, Down to the last page,
// save, leave; then Down to the next entry. Esc leaves at the end, and the
// two farewell pictures take a key each.
std::deque<std::uint8_t> FullSession() {
    using namespace zx::browse;
    std::deque<std::uint8_t> keys{0x39, 0x39};  // start screen, title
    for (std::uint8_t article = 1; article <= zx::data::ArticleCount; ++article) {
        keys.push_back(EnterKey);
        keys.push_back(EndKey);
        keys.push_back(HomeKey);
        for (std::uint8_t p = 1; p < zx::data::ArticlePageCountOf(article); ++p) {
            keys.push_back(DownKey);
        }
        keys.push_back(SKey);
        keys.push_back(EscKey);
        keys.push_back(DownKey);
    }
    keys.push_back(EscKey);
    keys.push_back(0x39);
    keys.push_back(0x39);
    return keys;
}

}  // namespace

int main() {
    zx::bench::IssueDirectory directory;
    auto pc = std::make_unique<zx::host::VirtualPc>(
        zx::host::VirtualPcOptions{.directory = directory.path()});
    std::deque<std::uint8_t> keys = FullSession();
    pc->setPollHook([&](zx::host::PollKind kind) {
        if (kind == zx::host::PollKind::MouseQuery) {
            return;
        }
        if (pc->keysWaiting() == 0) {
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
    } catch (const zx::host::ProgramTerminated& terminated) {
        exitCode = terminated.exitCode;
    } catch (const StoppedWaiting&) {
        std::printf("stopped: waiting for input\n");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "full session: exit code %d, %zu keys left, peak resident set %ld KB (target < %ld KB)\n",
        exitCode, keys.size(), usage.ru_maxrss, TargetKilobytes);
    return exitCode == 0 && keys.empty() && usage.ru_maxrss < TargetKilobytes ? 0 : 1;
}
