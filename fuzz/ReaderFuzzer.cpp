// The whole reader on an issue file whose DataArea comes from the input,
// driven by an input script from the input too, on a machine whose failings
// the input chooses. Layout of an input:
//   byte 0-1   length L of the script (little-endian)
//   byte 2     the machine: bits 0-1 the window granularity (64, 16, 4 or
//              32 KB), bit 2 writes stop after 100 bytes, bit 3 such a
//              write reports every byte written, bits 4-5 the number F of
//              failing service calls (0 to 3)
//   2F bytes   the failing calls, two bytes each: the service (bits 0-6,
//              modulo the number of services, in machine/ServiceFaults.h's
//              order: open, create, read, write, close, seek, delete,
//              rename, xms-check, xms-version, xms-alloc, xms-free,
//              xms-move; bit 7: and every call after it), then the call
//              number less one
//   L bytes    the script, one action a byte (see Deliver); at most 512,
//              the bytes after them the DataArea's
//   the rest   the DataArea: its first byte says how it is made
//              0: the built issue's DataArea, the bytes laid over it at an
//                 offset given by the next three bytes
//              1: the bytes repeated over the whole DataArea
//              2: the built issue cut after as many bytes as the next three say
// A run stops when the reader ends, when the script is used up and the reader
// waits, or after a fixed number of polls, so no input can hang it. Whatever
// the input, the reader must never crash; the directory must hold nothing
// afterwards but the issue file and whole CIKK files (and, where a rename or
// delete was made to fail, the files the save could not tidy away: a whole
// earlier save aside, a part of the new one); and once the reader has ended
// after allocating its extended-memory block, the block has been freed
// (unless freeing it was made to fail).

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "Files.h"
#include "FuzzSupport.h"
#include "app/Reader.h"
#include "data/DataArea.h"
#include "data/IndexLookup.h"
#include "data/ProgramFile.h"
#include "data/Scramble.h"
#include "machine/VirtualPc.h"
#include "platform/LittleEndian.h"

namespace {

using namespace zx;

// A session of a few hundred actions reaches every screen; longer scripts
// only make slower runs.
constexpr std::size_t ScriptLimit = 512;
constexpr int PollLimit = 20000;
constexpr int IdlePollLimit = 200;

struct RunStopped {};

// Keys the reader acts on, and a few it ignores.
constexpr std::uint8_t Keys[] = {0x48, 0x50, 0x4B, 0x4D, 0x47, 0x4F, 0x1C, 0x1F,
                                 0x01, 0x49, 0x51, 0x39, 0x1E, 0x0F, 0x00, 0xFF};

// The centres of the six panel buttons, for the cursor's top-left corner
// (the hit point lies 12 rows below it).
constexpr int ButtonCorner[6][2] = {{80, 395}, {31, 395}, {31, 421},
                                    {80, 421}, {31, 449}, {80, 449}};

class FuzzScript {
  public:
    FuzzScript(machine::VirtualPc& pc, const std::uint8_t* bytes, std::size_t size)
        : pc_(pc), bytes_(bytes), size_(size) {}

    void onPoll(machine::PollKind kind) {
        if (++polls_ > PollLimit) {
            throw RunStopped{};
        }
        if (position_ >= size_ && clickStage_ == 0) {
            if (kind == machine::PollKind::KeyRead && pc_.keyboard().empty()) {
                throw RunStopped{};
            }
            if (++idle_ > IdlePollLimit) {
                throw RunStopped{};
            }
            return;
        }
        // A key stays in the buffer until the reader takes it; mouse steps
        // wait for a mouse query, as a hand on the mouse would be seen.
        if (kind == machine::PollKind::KeyRead && pc_.keyboard().empty()) {
            clickStage_ = 0;  // a key wait sees no mouse: the click is dropped
        } else if (kind != machine::PollKind::MouseQuery &&
                   (!pc_.keyboard().empty() || clickStage_ != 0)) {
            return;
        }
        Deliver();
    }

  private:
    std::uint8_t next() { return position_ < size_ ? bytes_[position_++] : 0; }

    // 00h-9Fh a key (several keys when the high bits say so, to fill the
    // buffer); A0h-CFh a move to the next two bytes; D0h-DFh the buttons;
    // E0h-FFh a click on a panel button or beside it: the move, then the
    // press and the release at the mouse queries after it.
    void Deliver() {
        if (clickStage_ == 1) {  // the reader has seen the move: press
            pc_.setMouseButtons(clickButton_);
            clickStage_ = 2;
            return;
        }
        if (clickStage_ == 2) {  // and has seen the press: release
            pc_.setMouseButtons(0);
            clickStage_ = 0;
            return;
        }
        const std::uint8_t action = next();
        if (action < 0xA0) {
            const int count = action < 0x80 ? 1 : 1 + (action & 0x1F);
            for (int i = 0; i < count; ++i) {
                pc_.pushKey(Keys[(action + i) % 16], 0);
            }
        } else if (action < 0xD0) {
            const std::uint8_t x = next();
            pc_.moveMouse(x, next() * 2);
        } else if (action < 0xE0) {
            pc_.setMouseButtons(action & 0x07);
        } else {
            const int button = (action & 0x0F) % 7;
            if (button < 6) {
                pc_.moveMouse(ButtonCorner[button][0], ButtonCorner[button][1]);
            } else {
                const std::uint8_t x = next();
                pc_.moveMouse(x, next() * 2);
            }
            clickButton_ = (action & 0x10) != 0 ? MouseRightButton : MouseLeftButton;
            clickStage_ = 1;
        }
    }

    machine::VirtualPc& pc_;
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t position_ = 0;
    int polls_ = 0;
    int idle_ = 0;
    int clickStage_ = 0;  // 1: press next, 2: release next
    std::uint16_t clickButton_ = 0;
};

std::uint32_t ThreeBytes(const std::uint8_t* at) {
    return std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16);
}

std::vector<std::uint8_t> IssueImage(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> image = fuzz::IssueFileBytes();
    image.resize(data::ProgramFileMinimumSize);
    if (size < 4) {
        return image;
    }
    const std::uint8_t mode = data[0] % 3;
    const std::uint32_t number = ThreeBytes(data + 1);
    const std::uint8_t* bytes = data + 4;
    const std::size_t count = size - 4;
    if (mode == 0) {
        const std::uint32_t at = data::DataAreaBase + number % data::DataAreaSize;
        for (std::size_t i = 0; i < count && at + i < image.size(); ++i) {
            image[at + i] = bytes[i];
        }
    } else if (mode == 1 && count > 0) {
        for (std::uint32_t at = data::DataAreaBase; at < image.size(); ++at) {
            image[at] = bytes[(at - data::DataAreaBase) % count];
        }
    } else if (mode == 2) {
        image.resize(std::min<std::size_t>(image.size(), number));
    }
    return image;
}

// A save's file name taken apart: the article (0 when the name is not one a
// save writes) and the extension.
struct SaveName {
    std::uint8_t article = 0;
    std::string extension;
};

SaveName SaveNameOf(const std::string& name) {
    const bool save = name.size() == 12 && name.compare(0, 6, "CIKK_0") == 0 && name[8] == '.' &&
                      name[6] >= '0' && name[6] <= '9' && name[7] >= '0' && name[7] <= '9';
    if (!save) {
        return {};
    }
    const int article = (name[6] - '0') * 10 + (name[7] - '0');
    if (article < 1 || article > 58) {
        return {};
    }
    return {static_cast<std::uint8_t>(article), name.substr(9)};
}

// Whether `bytes` are the first bytes of the article's save, descrambled from
// the issue image.
bool BeginsTheSave(const std::vector<std::uint8_t>& bytes, std::uint8_t article,
                   const std::vector<std::uint8_t>& image) {
    const std::size_t from =
        data::DataAreaBase + data::ArticleBlobOffset + data::ArticleOffsetOf(article);
    if (bytes.size() > data::SaveLengthOf(article) || from + bytes.size() > image.size()) {
        return false;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != data::Descramble(image[from + i])) {
            return false;
        }
    }
    return true;
}

// Only the issue file, unchanged, and CIKK_0nn.ZX1 files holding exactly
// their article's save length of the file's bytes, descrambled: no half
// file, no wrong bytes, nothing else. Where a rename or a delete failed, the
// save may have had to leave a whole earlier save as CIKK_0nn.BAK; where a
// delete failed, a part of the new save as CIKK_0nn.$$$.
void CheckDirectory(const std::vector<std::uint8_t>& image, const machine::VirtualPc& pc) {
    using machine::Service;
    const bool deleteFailed = pc.faults().failed(Service::Delete) > 0;
    const bool asideMayStay = deleteFailed || pc.faults().failed(Service::Rename) > 0;
    for (const std::string& name : fuzz::DirectoryEntries(fuzz::ScratchDirectory())) {
        const std::vector<std::uint8_t> bytes =
            zx::testing::ReadFileBytes(fuzz::ScratchDirectory() / name);
        if (name == data::ProgramFileName) {
            if (bytes != image) {
                std::abort();
            }
            continue;
        }
        const SaveName save = SaveNameOf(name);
        const bool whole = bytes.size() == data::SaveLengthOf(save.article);
        const bool allowed = save.extension == "ZX1"   ? whole
                             : save.extension == "BAK" ? whole && asideMayStay
                                                       : save.extension == "$$$" && deleteFailed;
        if (save.article == 0 || !allowed || !BeginsTheSave(bytes, save.article, image)) {
            std::abort();
        }
    }
}

// The failing calls the input's header lists; `header` holds two bytes for
// each.
std::vector<machine::ServiceFailure> Failures(const std::uint8_t* header, std::size_t count) {
    std::vector<machine::ServiceFailure> failures;
    const std::span<const machine::Service> services = machine::AllServices();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t which = header[2 * i];
        failures.push_back({services[(which & 0x7Fu) % services.size()], 1u + header[2 * i + 1],
                            (which & 0x80u) != 0});
    }
    return failures;
}

}  // namespace

// Every run makes a new virtual PC and issue image, some megabytes freed
// again at its end. AddressSanitizer's default quarantine (256 MB) keeps
// such memory from being used again until it has seen that much freed, so
// each run took fresh pages from the system; a quarantine of several runs'
// worth still finds a use after free within a run, at a quarter of the
// memory and with fewer page faults.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=32";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const std::uint8_t machine = input[2];
    const std::size_t failureCount = (machine >> 4u) & 0x03u;
    const std::size_t headerSize = 3 + 2 * failureCount;
    if (size < headerSize) {
        return 0;
    }
    const std::size_t scriptSize =
        std::min({std::size_t{ReadWord(input)}, size - headerSize, ScriptLimit});
    const std::uint8_t* script = input + headerSize;
    const std::uint8_t* dataArea = script + scriptSize;
    const std::size_t dataSize = size - headerSize - scriptSize;

    fuzz::ClearScratchDirectory();
    const std::vector<std::uint8_t> image = IssueImage(dataArea, dataSize);
    fuzz::WriteWholeFile(fuzz::ScratchDirectory() / data::ProgramFileName, image);

    constexpr std::uint16_t Granularities[] = {64, 16, 4, 32};
    machine::VirtualPcOptions options;
    options.directory = fuzz::ScratchDirectory();
    options.granularityKb = Granularities[machine & 0x03];
    options.shortWriteBytes = (machine & 0x04) != 0 ? 100 : -1;
    options.shortWriteReportsWhole = (machine & 0x08) != 0;
    options.failures = Failures(input + 3, failureCount);
    machine::VirtualPc pc(options);
    FuzzScript driver(pc, script, scriptSize);
    pc.setPollHook([&](machine::PollKind kind) { driver.onPoll(kind); });
    bool ended = false;
    try {
        app::RunReader(pc);
        std::abort();  // the reader ends only by terminating
    } catch (const machine::ProgramTerminated& terminated) {
        if (terminated.exitCode != 0) {
            std::abort();
        }
        ended = true;
    } catch (const RunStopped&) {
    }
    CheckDirectory(image, pc);
    if (ended && pc.xms().handlesInUse() != 0 &&
        pc.faults().failed(machine::Service::XmsFree) == 0) {
        std::abort();  // the block is lost until the next reboot
    }
    return 0;
}
