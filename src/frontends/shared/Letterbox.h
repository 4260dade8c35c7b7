#pragma once

// Where the 640x480 picture sits in the window: the largest whole multiple
// that fits, centred between black bars, so every screen pixel becomes a
// square of whole host pixels. Sizes are in the drawable's pixels, which on
// a HiDPI desktop are finer than the window's coordinates.

namespace zx::frontend {

inline constexpr int PictureWidth = 640;
inline constexpr int PictureHeight = 480;

struct IntRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct IntPoint {
    int x = 0;
    int y = 0;
};

// The picture's place in a drawable of `width` x `height`. A drawable
// smaller than 640x480 gets the largest 4:3 rectangle that fits.
IntRect FitPicture(int width, int height);

// The multiple of 640x480 for the first window on a desktop whose usable
// area is `width` x `height` pixels: the largest that leaves room for the
// window's frame and title, at least 1.
int InitialScale(int width, int height);

// The screen pixel under window coordinate (x, y), for a window of
// `window` coordinates whose drawable is `drawable` pixels. Outside the
// picture the result lies outside 0..639 x 0..479.
IntPoint ScreenPixel(const IntRect& picture, IntPoint window, IntPoint drawable, IntPoint at);

}  // namespace zx::frontend
