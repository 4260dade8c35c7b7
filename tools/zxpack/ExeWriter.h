#pragma once

// The executable part of ZANDREX.EXE: a small DOS program of exactly
// DataAreaBase bytes that says what the file is and exits with code 0. DOS
// loads only these bytes; the DataArea after them is the reader's data.

#include <cstdint>
#include <string>
#include <vector>

namespace zx::pack {

// The line the program prints.
extern const char ExecutableMessage[];

// DataAreaBase bytes: MZ header, code, message, zeros.
std::vector<std::uint8_t> ExecutablePart();

// Checks that `bytes` start with such a program: a sound MZ header whose load
// image ends at DataAreaBase, and the print-and-exit code. Says why not.
bool CheckExecutablePart(const std::vector<std::uint8_t>& bytes, std::string& why);

}  // namespace zx::pack
