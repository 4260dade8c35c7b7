#include <gtest/gtest.h>

#include "frontends/shared/ScreenshotName.h"

namespace zx::frontend {
namespace {

TEST(ScreenshotName, FourDigitsFromTheFirstToTheLast) {
    EXPECT_EQ(ScreenshotName(1), "ZANDREX-0001.png");
    EXPECT_EQ(ScreenshotName(42), "ZANDREX-0042.png");
    EXPECT_EQ(ScreenshotName(LastScreenshotNumber), "ZANDREX-9999.png");
}

}  // namespace
}  // namespace zx::frontend
