#include "frontends/shared/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace zx::frontend {

namespace {

// Room kept free around the first window: its frame and title bar, and the
// desktop's panels where the desktop does not report them.
constexpr int FrameAllowanceX = 32;
constexpr int FrameAllowanceY = 80;

}  // namespace

IntRect FitPicture(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int scale = std::min(width / PictureWidth, height / PictureHeight);
    IntRect rect;
    if (scale >= 1) {
        rect.w = PictureWidth * scale;
        rect.h = PictureHeight * scale;
    } else if (width * PictureHeight <= height * PictureWidth) {
        rect.w = width;
        rect.h = std::max(width * PictureHeight / PictureWidth, 1);
    } else {
        rect.w = std::max(height * PictureWidth / PictureHeight, 1);
        rect.h = height;
    }
    rect.x = (width - rect.w) / 2;
    rect.y = (height - rect.h) / 2;
    return rect;
}

int InitialScale(int width, int height) {
    const int scale = std::min((width - FrameAllowanceX) / PictureWidth,
                               (height - FrameAllowanceY) / PictureHeight);
    return std::max(scale, 1);
}

IntPoint ScreenPixel(const IntRect& picture, IntPoint window, IntPoint drawable, IntPoint at) {
    if (window.x <= 0 || window.y <= 0 || picture.w <= 0 || picture.h <= 0) {
        return at;
    }
    // Window coordinate to drawable pixel, then into the picture's pixels;
    // floor, so that the bars left and above give negative positions.
    const double pixelX = (at.x + 0.5) * drawable.x / window.x - picture.x;
    const double pixelY = (at.y + 0.5) * drawable.y / window.y - picture.y;
    return IntPoint{static_cast<int>(std::floor(pixelX * PictureWidth / picture.w)),
                    static_cast<int>(std::floor(pixelY * PictureHeight / picture.h))};
}

}  // namespace zx::frontend
