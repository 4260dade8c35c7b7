#include "FixtureIssueFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "ExeWriter.h"

namespace zx::pack {

// mov ax, 4C00h / int 21h, a paragraph of data, the MZ header, padding to
// the manifest's base, the built DataArea.
std::vector<std::uint8_t> FixtureIssueFile(const IssueBuild& build) {
    DosProgram program;
    program.image.assign(32, 0);
    const std::uint8_t code[] = {0xB8, 0x00, 0x4C, 0xCD, 0x21};
    std::copy(std::begin(code), std::end(code), program.image.begin());
    program.dataOffset = 16;
    program.stackTop = 0xFFF0;
    std::vector<std::uint8_t> file;
    std::string why;
    EXPECT_TRUE(ExecutablePart(program, build.manifest.dataAreaBase, file, why)) << why;
    file.insert(file.end(), build.dataArea.begin(), build.dataArea.end());
    return file;
}

}  // namespace zx::pack
