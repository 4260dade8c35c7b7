#include <gtest/gtest.h>

#include "frontends/shared/Letterbox.h"

namespace zx::frontend {
namespace {

struct FitCase {
    int width, height;
    int x, y, w, h;
};

TEST(Letterbox, PictureTakesTheLargestWholeMultipleBetweenBlackBars) {
    const FitCase cases[] = {
        {640, 480, 0, 0, 640, 480},        // exactly 1x
        {1279, 959, 319, 239, 640, 480},   // one pixel short of 2x stays 1x
        {1280, 960, 0, 0, 1280, 960},      // exactly 2x
        {1920, 1080, 320, 60, 1280, 960},  // full HD: 2x with bars all round
        {2560, 1440, 320, 0, 1920, 1440},  // 3x, bars left and right
        {3840, 2160, 640, 120, 2560, 1920},
        {320, 480, 0, 120, 320, 240},  // narrower than 1x: the largest 4:3 that fits
        {640, 240, 160, 0, 320, 240},  // lower than 1x
    };
    for (const FitCase& c : cases) {
        const IntRect rect = FitPicture(c.width, c.height);
        EXPECT_EQ(rect.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(rect.y, c.y) << c.width << "x" << c.height;
        EXPECT_EQ(rect.w, c.w) << c.width << "x" << c.height;
        EXPECT_EQ(rect.h, c.h) << c.width << "x" << c.height;
        EXPECT_EQ(rect.w * 3, rect.h * 4) << c.width << "x" << c.height;
    }
}

TEST(Letterbox, FirstWindowLeavesRoomForItsFrameAndIsAtLeastOneTimes) {
    EXPECT_EQ(InitialScale(1920, 1080), 2);
    EXPECT_EQ(InitialScale(1920, 1040), 2);  // a panel taken off
    EXPECT_EQ(InitialScale(1280, 1024), 1);  // 2x would fill it to the edge
    EXPECT_EQ(InitialScale(1366, 768), 1);
    EXPECT_EQ(InitialScale(3840, 2160), 4);
    EXPECT_EQ(InitialScale(800, 600), 1);
    EXPECT_EQ(InitialScale(320, 200), 1);  // smaller than the picture: still 1x
}

TEST(Letterbox, PointerMapsToTheScreenPixelUnderIt) {
    // 2x in a 1920x1080 window: the picture from (320, 60).
    const IntRect twice = FitPicture(1920, 1080);
    const IntPoint window{1920, 1080};
    EXPECT_EQ(ScreenPixel(twice, window, window, {320, 60}).x, 0);
    EXPECT_EQ(ScreenPixel(twice, window, window, {321, 61}).y, 0);
    EXPECT_EQ(ScreenPixel(twice, window, window, {322, 62}).x, 1);
    EXPECT_EQ(ScreenPixel(twice, window, window, {1599, 1019}).x, 639);
    EXPECT_EQ(ScreenPixel(twice, window, window, {1599, 1019}).y, 479);
    // Over the bars: outside the screen, left and above as negative.
    EXPECT_LT(ScreenPixel(twice, window, window, {319, 59}).x, 0);
    EXPECT_LT(ScreenPixel(twice, window, window, {319, 59}).y, 0);
    EXPECT_GE(ScreenPixel(twice, window, window, {1600, 1020}).x, 640);

    // HiDPI: a 960x540 window of 1920x1080 pixels; a window unit is 2 pixels,
    // that is one screen pixel at 2x.
    const IntPoint points{960, 540};
    EXPECT_EQ(ScreenPixel(twice, points, window, {160, 30}).x, 0);
    EXPECT_EQ(ScreenPixel(twice, points, window, {161, 31}).x, 1);
    EXPECT_EQ(ScreenPixel(twice, points, window, {161, 31}).y, 1);
    EXPECT_EQ(ScreenPixel(twice, points, window, {799, 509}).x, 639);
}

}  // namespace
}  // namespace zx::frontend
