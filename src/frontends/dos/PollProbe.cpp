#include "frontends/dos/PollProbe.h"

#include "frontends/dos/DosPlatform.h"
#include "frontends/dos/RealMode.h"

namespace zx::dos {
namespace {

constexpr char LogName[] = "PROBE.LOG";
constexpr char FeedName[] = "PROBE.KEY";

constexpr std::uint16_t PitControlPort = 0x43;
constexpr std::uint16_t PitChannel0Port = 0x40;
constexpr std::uint16_t PicCommandPort = 0x20;
constexpr std::uint8_t PitChannel0Mode2 = 0x34;  // channel 0, low then high byte, mode 2
constexpr std::uint8_t PitLatchChannel0 = 0x00;
constexpr std::uint8_t PicReadRequests = 0x0A;
constexpr std::uint16_t BiosDataSegment = 0x0040;
constexpr std::uint16_t BiosTickCount = 0x006C;

// The time in timer ticks: the BIOS tick count's low word above the ticks
// gone in the PIT's current period. With interrupts off, a period that has
// just ended shows as a pending timer interrupt whose tick the BIOS has not
// counted yet.
std::uint32_t Now() {
    DisableInterrupts();
    OutByte(PitControlPort, PitLatchChannel0);
    const std::uint8_t low = InByte(PitChannel0Port);
    const std::uint8_t high = InByte(PitChannel0Port);
    std::uint16_t ticks =
        static_cast<std::uint16_t>(ReadFar(BiosDataSegment, BiosTickCount) |
                                   (ReadFar(BiosDataSegment, BiosTickCount + 1) << 8));
    OutByte(PicCommandPort, PicReadRequests);
    const bool pending = (InByte(PicCommandPort) & 0x01) != 0;
    EnableInterrupts();
    const auto count = static_cast<std::uint16_t>(low | (high << 8));
    const auto gone = static_cast<std::uint16_t>(0x10000 - std::uint32_t{count});
    if (pending && gone < 0x8000) {
        ++ticks;
    }
    return (std::uint32_t{ticks} << 16) | gone;
}

char* PutHex(char* at, std::uint32_t value, int digits) {
    for (int i = digits - 1; i >= 0; --i) {
        const auto nibble = static_cast<std::uint8_t>((value >> (4 * i)) & 0x0F);
        *at++ = static_cast<char>(nibble < 10 ? '0' + nibble : 'A' + nibble - 10);
    }
    *at++ = ' ';
    return at;
}

int HexDigit(std::uint8_t c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Interrupt 16h function 01h: ZF clear when a key is waiting.
bool RawKeyWaiting() {
    Registers r;
    r.eax = 0x0100;
    Interrupt<0x16>(r);
    return !r.zero();
}

}  // namespace

void PollProbe::start(DosServices& pc) {
    OutByte(PitControlPort, PitChannel0Mode2);
    OutByte(PitChannel0Port, 0);
    OutByte(PitChannel0Port, 0);
    busySince_ = Now();

    const DosResult log = pc.DosCreate(LogName, 0);
    if (!log.carry) {
        pc.DosClose(log.ax);
    }

    const DosResult feed = pc.DosOpen(FeedName, 0);
    if (feed.carry) {
        return;
    }
    std::uint8_t text[FeedCapacity * 6];
    const DosResult read = pc.DosRead(feed.ax, text, sizeof text);
    pc.DosClose(feed.ax);
    if (read.carry) {
        return;
    }
    std::uint32_t value = 0;
    int digits = 0;
    for (std::uint16_t i = 0; i <= read.ax && feedCount_ < FeedCapacity; ++i) {
        const int digit = i < read.ax ? HexDigit(text[i]) : -1;
        if (digit >= 0) {
            value = (value << 4) | static_cast<std::uint32_t>(digit);
            ++digits;
        }
        if (digits == 4) {
            feed_[feedCount_++] =
                KeyPress{static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
            value = 0;
            digits = 0;
        } else if (digit < 0) {
            value = 0;
            digits = 0;
        }
    }
}

bool PollProbe::keyTest(DosServices& pc, bool waiting) {
    if (waiting) {
        if (!keySeen_) {
            keySeen_ = true;
            keySeenAt_ = Now();
        }
        return true;
    }
    if (!busy_) {
        return false;
    }
    record(pc, 'I', Now());
    busy_ = false;
    if (!feedKey()) {
        return false;
    }
    keySeen_ = true;
    keySeenAt_ = Now();
    return RawKeyWaiting();
}

void PollProbe::keyRead(KeyPress key) {
    if (!keySeen_) {
        keySeenAt_ = Now();
    }
    ++keysRead_;
    lastScanCode_ = key.scanCode;
    keySeen_ = false;
    if (!busy_) {
        busy_ = true;
        busySince_ = keySeenAt_;
    }
}

void PollProbe::mouseQuery(const MouseState& mouse) {
    if (mouse.x == mouse_.x && mouse.y == mouse_.y && mouse.buttons == mouse_.buttons) {
        return;
    }
    mouse_ = mouse;
    if (!busy_) {
        busy_ = true;
        busySince_ = Now();
    }
}

void PollProbe::terminate(DosServices& pc) {
    record(pc, 'E', Now());
}

void PollProbe::record(DosServices& pc, char kind, std::uint32_t end) {
    char line[48];
    char* at = line;
    *at++ = kind;
    *at++ = ' ';
    at = PutHex(at, keysRead_, 4);
    at = PutHex(at, lastScanCode_, 2);
    at = PutHex(at, busySince_, 8);
    at = PutHex(at, end, 8);
    at = PutHex(at, mouse_.x, 4);
    at = PutHex(at, mouse_.y, 4);
    at = PutHex(at, mouse_.buttons, 4);
    at[-1] = '\r';
    *at++ = '\n';

    const DosResult log = pc.DosOpen(LogName, 1);
    if (log.carry) {
        return;
    }
    pc.DosSeek(log.ax, SeekMethod::FromEnd, 0);
    pc.DosWrite(log.ax, line, static_cast<std::uint16_t>(at - line));
    pc.DosClose(log.ax);
}

// Interrupt 16h function 05h: CH scan code, CL character.
bool PollProbe::feedKey() {
    if (feedNext_ == feedCount_) {
        return false;
    }
    const KeyPress key = feed_[feedNext_++];
    Registers r;
    r.eax = 0x0500;
    r.ecx = (std::uint32_t{key.scanCode} << 8) | key.character;
    Interrupt<0x16>(r);
    return true;
}

}  // namespace zx::dos
