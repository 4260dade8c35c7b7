#include "machine/TraceLines.h"

namespace zx::machine::traceline {

namespace {

// Upper-case hexadecimal with at least `digits` digits, e.g. Hex(0x4F, 4) "004F".
std::string Hex(std::uint32_t value, int digits) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string out;
    do {
        out.insert(out.begin(), Digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    while (static_cast<int>(out.size()) < digits) {
        out.insert(out.begin(), '0');
    }
    return out;
}

// Printable ASCII as is, other bytes as \xHH, in quotes.
std::string Quoted(const std::string& bytes) {
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
            out += c;
        } else {
            out += "\\x" + Hex(byte, 2);
        }
    }
    return out + "\"";
}

// A name the reader passed, quoted; at most its first 128 bytes.
std::string NameOf(const char* name) {
    if (name == nullptr) {
        return "null";
    }
    std::string text;
    for (std::size_t i = 0; i < 128 && name[i] != '\0'; ++i) {
        text += name[i];
    }
    return Quoted(text);
}

std::string Far(FarAddress address) {
    return Hex(address.segment, 4) + ":" + Hex(address.offset, 4);
}

std::string Dos(const DosResult& result) {
    return result.carry ? " -> error " + Hex(result.ax, 2) : " -> " + std::to_string(result.ax);
}

std::string Vesa(std::uint16_t status) {
    return " -> " + Hex(status, 4);
}

std::string Xms(const XmsResult& result) {
    return " -> " + Hex(result.ax, 4) + (result.ax == 0 ? " error " + Hex(result.bl, 2) : "");
}

std::string Key(KeyPress key) {
    return Hex(key.scanCode, 2) + Hex(key.character, 2);
}

std::string Pair(std::uint16_t a, std::uint16_t b) {
    return std::to_string(a) + " " + std::to_string(b);
}

}  // namespace

std::string Print(const std::string& printed) {
    return "21/09 print " + Quoted(printed);
}

std::string Terminate(std::uint8_t exitCode) {
    return "21/4C terminate " + std::to_string(exitCode);
}

std::string Open(const char* name, std::uint8_t accessMode, const DosResult& result) {
    return "21/3D open " + NameOf(name) + " mode " + Hex(accessMode, 2) + Dos(result);
}

std::string Create(const char* name, std::uint16_t attributes, const DosResult& result) {
    return "21/3C create " + NameOf(name) + " attributes " + Hex(attributes, 2) + Dos(result);
}

std::string Read(std::uint16_t handle, std::uint16_t count, const DosResult& result) {
    return "21/3F read " + std::to_string(handle) + " count " + std::to_string(count) + Dos(result);
}

std::string Write(std::uint16_t handle, std::uint16_t count, const DosResult& result) {
    return "21/40 write " + std::to_string(handle) + " count " + std::to_string(count) +
           Dos(result);
}

std::string Close(std::uint16_t handle, const DosResult& result) {
    return "21/3E close " + std::to_string(handle) + Dos(result);
}

std::string Seek(std::uint16_t handle, SeekMethod method, std::uint32_t distance,
                 const DosResult& result) {
    const std::uint32_t position = std::uint32_t{result.dx} << 16 | result.ax;
    return "21/42 seek " + std::to_string(handle) + " method " +
           std::to_string(static_cast<unsigned>(method)) + " distance " + std::to_string(distance) +
           (result.carry ? Dos(result) : " -> " + std::to_string(position));
}

std::string Delete(const char* name, const DosResult& result) {
    return "21/41 delete " + NameOf(name) + Dos(result);
}

std::string Rename(const char* oldName, const char* newName, const DosResult& result) {
    return "21/56 rename " + NameOf(oldName) + " to " + NameOf(newName) + Dos(result);
}

std::string VideoMode(std::uint8_t mode) {
    return "10/00 mode " + Hex(mode, 2);
}

std::string VesaModeInfo(std::uint16_t mode, std::uint16_t status) {
    return "10/4F01 mode " + Hex(mode, 4) + Vesa(status);
}

std::string VesaSetMode(std::uint16_t mode, std::uint16_t status) {
    return "10/4F02 mode " + Hex(mode, 4) + Vesa(status);
}

std::string VesaWindow(std::uint8_t window, std::uint16_t position, std::uint16_t status) {
    return "10/4F05 window " + std::to_string(window) + " position " + std::to_string(position) +
           Vesa(status);
}

std::string MemoryRead(FarAddress address, std::uint8_t value) {
    return "read " + Far(address) + " -> " + Hex(value, 2);
}

std::string PortWithNothing(std::uint16_t port, std::uint8_t value) {
    return "port " + Hex(port, 4) + " <- " + Hex(value, 2) + " (nothing there)";
}

std::string KeyRead(KeyPress key) {
    return "16/00 read key -> " + Key(key);
}

std::string KeyWaiting(std::optional<KeyPress> key) {
    return "16/01 key waiting -> " + (key ? Key(*key) : "none");
}

std::string MouseReset(MouseVector vector, std::uint16_t status) {
    switch (vector) {
        case MouseVector::Null:
            return "33/00 reset through 0000:0000 -> the PC hangs";
        case MouseVector::Iret:
            return "33/00 reset through an IRET -> 0000";
        case MouseVector::Driver:
            break;
    }
    return "33/00 reset -> " + Hex(status, 4);
}

std::string MouseQuery(const MouseState& state) {
    return "33/03 query -> buttons " + std::to_string(state.buttons) + " x " +
           std::to_string(state.x) + " y " + std::to_string(state.y);
}

std::string MousePosition(std::uint16_t x, std::uint16_t y) {
    return "33/04 position " + Pair(x, y);
}

std::string MouseHorizontalRange(std::uint16_t min, std::uint16_t max) {
    return "33/07 horizontal " + Pair(min, max);
}

std::string MouseVerticalRange(std::uint16_t min, std::uint16_t max) {
    return "33/08 vertical " + Pair(min, max);
}

std::string XmsCheck(std::uint8_t al) {
    return "2F/4300 -> " + Hex(al, 2);
}

std::string XmsEntry(FarAddress entry) {
    return "2F/4310 -> " + Far(entry);
}

std::string XmsVersion(const XmsResult& result) {
    return "XMS/00 version -> " + Hex(result.ax, 4);
}

std::string XmsAllocate(std::uint16_t kilobytes, const XmsResult& result) {
    return "XMS/09 allocate " + std::to_string(kilobytes) + " KB" + Xms(result) +
           (result.ax != 0 ? " handle " + Hex(result.dx, 4) : "");
}

std::string XmsFree(std::uint16_t handle, const XmsResult& result) {
    return "XMS/0A free " + Hex(handle, 4) + Xms(result);
}

std::string XmsMove(const XmsMoveStructure& move, const XmsResult& result) {
    std::string fields;
    for (const std::uint8_t byte : move) {
        fields += Hex(byte, 2);
    }
    return "XMS/0B move " + fields + Xms(result);
}

}  // namespace zx::machine::traceline
