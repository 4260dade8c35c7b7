/*
 * Checks ReadWholeFile at its size limit, on files whose reported size cannot be relied on, and on
 * paths that cannot be read as a file. The result carries the bytes, a size, a tooLarge flag and
 * an error text, and the tests check how these go together in each case. The /proc and /dev paths
 * tie it to Linux.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempDirectory.h"
#include "files/WholeFile.h"

namespace zx::files {
namespace {

TEST(WholeFile, ReadsUpToTheLimitAndRefusesOneByteMoreBeforeReading) {
    const testing::TempDirectory directory;
    const auto path = directory.path() / "ten";
    std::string error;
    ASSERT_TRUE(WriteWholeFile(path, std::string_view("0123456789"), error)) << error;

    // The limit is inclusive: ten bytes under a limit of 10 are read in full.
    const WholeFile exact = ReadWholeFile(path, 10);
    EXPECT_TRUE(exact.ok()) << exact.error;
    EXPECT_EQ(std::string(exact.bytes.begin(), exact.bytes.end()), "0123456789");

    // One byte over: the size still tells the real length of 10, while no bytes are handed back.
    const WholeFile over = ReadWholeFile(path, 9);
    EXPECT_FALSE(over.ok());
    EXPECT_TRUE(over.tooLarge);
    EXPECT_EQ(over.size, 10u);
    EXPECT_TRUE(over.bytes.empty());
}

// /proc reports a size of 0 for files that have content: the read goes to
// the end all the same, and still stops at the limit.
TEST(WholeFile, ReadsAFileThatReportsNoSizeToItsEndWithinTheLimit) {
    const WholeFile status = ReadWholeFile("/proc/self/status", 1 << 20);
    ASSERT_TRUE(status.ok()) << status.error;
    EXPECT_NE(std::string(status.bytes.begin(), status.bytes.end()).find("Pid:"),
              std::string::npos);

    const WholeFile cut = ReadWholeFile("/proc/self/status", 16);
    EXPECT_TRUE(cut.tooLarge);
    EXPECT_EQ(cut.size, 17u);  // one byte past the limit tells it
}

TEST(WholeFile, SaysWhatANameIsThatIsNoRegularFile) {
    const testing::TempDirectory directory;
    // The last two messages end in the system's own error text. /proc/self/mem can be opened, but
    // reading it from offset 0 fails because nothing is mapped at that address, so the error comes
    // from the read and not from the open.
    const struct {
        std::filesystem::path path;
        const char* error;
    } cases[] = {
        {directory.path(), "is a folder, not a file"},
        {"/dev/null", "is a device, not a file"},
        {directory.path() / "missing", "cannot be read: No such file or directory"},
        {"/proc/self/mem", "cannot be read: Input/output error"},
    };
    for (const auto& c : cases) {
        const WholeFile file = ReadWholeFile(c.path, 100);
        EXPECT_EQ(file.error, c.error) << c.path;
        EXPECT_FALSE(file.tooLarge) << c.path;
    }
}

}  // namespace
}  // namespace zx::files
