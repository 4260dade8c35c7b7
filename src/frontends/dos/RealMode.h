#pragma once

// The two ways a real-mode program reaches DOS, the BIOS and the drivers: a
// software interrupt and a far call, each with the general registers loaded
// from a block in memory and stored back into it afterwards. A BIOS or a
// driver may change any register, the upper halves of the 32-bit ones
// included; the call saves all of them around itself, so the compiler's
// registers survive whatever the callee does.

#include <cstdint>

namespace zx::dos {

// The registers a call passes and gets back. The layout is fixed: the
// assembly below addresses the fields by their offsets.
struct Registers {
    std::uint32_t eax = 0;         // 0
    std::uint32_t ebx = 0;         // 4
    std::uint32_t ecx = 0;         // 8
    std::uint32_t edx = 0;         // 12
    std::uint32_t esi = 0;         // 16
    std::uint32_t edi = 0;         // 20
    std::uint16_t flags = 0;       // 24: the flags after the call
    std::uint16_t es = 0;          // 26: ES after the call (ES = DS going in)
    std::uint16_t farOffset = 0;   // 28: a far call's target, offset
    std::uint16_t farSegment = 0;  // 30: and segment

    std::uint16_t ax() const { return static_cast<std::uint16_t>(eax); }
    std::uint16_t bx() const { return static_cast<std::uint16_t>(ebx); }
    std::uint16_t cx() const { return static_cast<std::uint16_t>(ecx); }
    std::uint16_t dx() const { return static_cast<std::uint16_t>(edx); }
    std::uint8_t al() const { return static_cast<std::uint8_t>(eax); }
    std::uint8_t bl() const { return static_cast<std::uint8_t>(ebx); }
    bool carry() const { return (flags & 0x0001) != 0; }
    bool zero() const { return (flags & 0x0040) != 0; }
};

// Loads the registers from `r` through EBP (whose SS-relative addressing
// reaches the block, SS being DS), makes the call, stores them back.
// pushal/popal and the segment pushes keep everything the compiler holds,
// and FS (see LoadWindowSegment); EBP is kept on the stack across the call,
// since the callee may change it. A BIOS or driver may also leave the
// direction flag set, while the compiler's string instructions count on it
// clear: it is cleared after every call.
#define ZX_DOS_CALL(instruction)  \
    "pushal\n\t"                  \
    "pushw %%ds\n\t"              \
    "pushw %%es\n\t"              \
    "pushw %%fs\n\t"              \
    "movl %0, %%ebp\n\t"          \
    "movl 0(%%ebp), %%eax\n\t"    \
    "movl 4(%%ebp), %%ebx\n\t"    \
    "movl 8(%%ebp), %%ecx\n\t"    \
    "movl 12(%%ebp), %%edx\n\t"   \
    "movl 16(%%ebp), %%esi\n\t"   \
    "movl 20(%%ebp), %%edi\n\t"   \
    "pushl %%ebp\n\t" instruction \
    "\n\t"                        \
    "popl %%ebp\n\t"              \
    "pushfw\n\t"                  \
    "popw 24(%%ebp)\n\t"          \
    "cld\n\t"                     \
    "movw %%es, 26(%%ebp)\n\t"    \
    "movl %%eax, 0(%%ebp)\n\t"    \
    "movl %%ebx, 4(%%ebp)\n\t"    \
    "movl %%ecx, 8(%%ebp)\n\t"    \
    "movl %%edx, 12(%%ebp)\n\t"   \
    "movl %%esi, 16(%%ebp)\n\t"   \
    "movl %%edi, 20(%%ebp)\n\t"   \
    "popw %%fs\n\t"               \
    "popw %%es\n\t"               \
    "popw %%ds\n\t"               \
    "popal"

// Software interrupt `Vector`.
template <std::uint8_t Vector>
inline void Interrupt(Registers& r) {
    asm volatile(ZX_DOS_CALL("int %1") : : "r"(&r), "i"(Vector) : "memory", "cc");
}

// Far call to r.farSegment:r.farOffset, a 16-bit call that the callee ends
// with a 16-bit far return (the XMS driver's entry point). The far pointer
// is read from the block through EBP before the call pushes anything.
inline void FarCall(Registers& r) {
    asm volatile(ZX_DOS_CALL("lcallw *28(%%ebp)") : : "r"(&r) : "memory", "cc");
}

#undef ZX_DOS_CALL

// FS holds the bank window's segment, A000h, for the whole run: the pixel
// accesses, the bulk of the program's far accesses, then need no segment
// load. LoadWindowSegment sets it at the start; the calls above keep it
// (nothing else in the program changes FS, and a BIOS or driver that does
// gets it back). Any other segment goes through GS.
inline constexpr std::uint16_t WindowSegment = 0xA000;

inline void LoadWindowSegment() {
    asm volatile("movw %w0, %%fs" : : "r"(std::uint32_t{WindowSegment}));
}

// A byte of real-mode memory outside the data segment. The offset is a
// 16-bit base register (BX, SI or DI), so the address never passes FFFFh
// and needs no zero-extension. The asm has no memory clobber: it touches no
// object of the program, and volatile asm keeps its order with the other
// far accesses and the calls.
inline std::uint8_t ReadFar(std::uint16_t segment, std::uint16_t offset) {
    std::uint8_t value;
    if (segment == WindowSegment) {
        asm volatile("movb %%fs:(%w1), %0" : "=q,q,q"(value) : "b,S,D"(offset));
    } else {
        asm volatile("movw %w1, %%gs\n\tmovb %%gs:(%w2), %0"
                     : "=q,q,q"(value)
                     : "r,r,r"(std::uint32_t{segment}), "b,S,D"(offset));
    }
    return value;
}

inline void WriteFar(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    if (segment == WindowSegment) {
        asm volatile("movb %1, %%fs:(%w0)" : : "b,S,D"(offset), "q,q,q"(value));
    } else {
        asm volatile("movw %w0, %%gs\n\tmovb %2, %%gs:(%w1)"
                     :
                     : "r,r,r"(std::uint32_t{segment}), "b,S,D"(offset), "q,q,q"(value));
    }
}

// A byte of the bank window at `offset` + `Displacement`, the displacement
// in the instruction: a row of writes needs the one base register only.
template <std::uint8_t Displacement>
inline void WriteWindowAt(std::uint16_t offset, std::uint8_t value) {
    asm volatile("movb %2, %%fs:%c1(%w0)"
                 :
                 : "b,S,D"(offset), "i,i,i"(Displacement), "q,q,q"(value));
}

// The four bytes from `offset` whose bit is set in `nibble` (bit 3 the
// first), left to right: one jump, then only the writes.
template <std::uint8_t First>
inline void WriteWindowNibble(std::uint16_t offset, unsigned nibble, std::uint8_t value) {
    constexpr std::uint8_t a = First, b = First + 1, c = First + 2, d = First + 3;
    switch (nibble) {
        case 0x1:
            WriteWindowAt<d>(offset, value);
            break;
        case 0x2:
            WriteWindowAt<c>(offset, value);
            break;
        case 0x3:
            WriteWindowAt<c>(offset, value), WriteWindowAt<d>(offset, value);
            break;
        case 0x4:
            WriteWindowAt<b>(offset, value);
            break;
        case 0x5:
            WriteWindowAt<b>(offset, value), WriteWindowAt<d>(offset, value);
            break;
        case 0x6:
            WriteWindowAt<b>(offset, value), WriteWindowAt<c>(offset, value);
            break;
        case 0x7:
            WriteWindowAt<b>(offset, value), WriteWindowAt<c>(offset, value);
            WriteWindowAt<d>(offset, value);
            break;
        case 0x8:
            WriteWindowAt<a>(offset, value);
            break;
        case 0x9:
            WriteWindowAt<a>(offset, value), WriteWindowAt<d>(offset, value);
            break;
        case 0xA:
            WriteWindowAt<a>(offset, value), WriteWindowAt<c>(offset, value);
            break;
        case 0xB:
            WriteWindowAt<a>(offset, value), WriteWindowAt<c>(offset, value);
            WriteWindowAt<d>(offset, value);
            break;
        case 0xC:
            WriteWindowAt<a>(offset, value), WriteWindowAt<b>(offset, value);
            break;
        case 0xD:
            WriteWindowAt<a>(offset, value), WriteWindowAt<b>(offset, value);
            WriteWindowAt<d>(offset, value);
            break;
        case 0xE:
            WriteWindowAt<a>(offset, value), WriteWindowAt<b>(offset, value);
            WriteWindowAt<c>(offset, value);
            break;
        case 0xF:
            WriteWindowAt<a>(offset, value), WriteWindowAt<b>(offset, value);
            WriteWindowAt<c>(offset, value), WriteWindowAt<d>(offset, value);
            break;
        default:
            break;
    }
}

// The bytes of the 8 from `offset` whose bit is set in `bits` (bit 7 the
// first); `offset` is at most FFF8h.
inline void WriteWindowBits(std::uint16_t offset, std::uint8_t bits, std::uint8_t value) {
    WriteWindowNibble<0>(offset, bits >> 4, value);
    WriteWindowNibble<4>(offset, bits & 0x0Fu, value);
}

// `count` bytes of the bank window from `offset` on, by REP STOSB with ES
// at the window for the while (the compiler's own string code expects ES to
// be the data segment). The direction flag is clear.
inline void FillWindow(std::uint16_t offset, std::uint16_t count, std::uint8_t value) {
    std::uint32_t di = offset;
    std::uint32_t cx = count;
    asm volatile("pushw %%es\n\tpushw %%fs\n\tpopw %%es\n\trep stosb\n\tpopw %%es"
                 : "+D"(di), "+c"(cx)
                 : "a"(value));
}

inline void OutByte(std::uint16_t port, std::uint8_t value) {
    asm volatile("outb %0, %1" : : "a"(value), "Nd"(port) : "memory");
}

inline std::uint8_t InByte(std::uint16_t port) {
    std::uint8_t value;
    asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port) : "memory");
    return value;
}

inline void DisableInterrupts() {
    asm volatile("cli" : : : "memory");
}
inline void EnableInterrupts() {
    asm volatile("sti" : : : "memory");
}

}  // namespace zx::dos
