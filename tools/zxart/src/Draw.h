#pragma once

// Coverage masks and the shapes the pictures are built from. A mask holds a
// coverage from 0 to 1 per pixel; pictures turn masks into palette indices.

#include <cstdint>
#include <vector>

#include "Canvas.h"

namespace zxart {

struct Mask {
    Mask(int w, int h) : width(w), height(h), v(static_cast<std::size_t>(w * h), 0.0f) {}
    int width;
    int height;
    std::vector<float> v;

    float at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0.0f;
        }
        return v[static_cast<std::size_t>(y * width + x)];
    }
    void set(int x, int y, float value) {
        if (x >= 0 && y >= 0 && x < width && y < height) {
            v[static_cast<std::size_t>(y * width + x)] = value;
        }
    }
    bool on(int x, int y) const { return at(x, y) >= 0.5f; }
};

Mask BoxBlur(const Mask& mask, int radius);
Mask Threshold(const Mask& mask, float level);
Mask Dilate(const Mask& mask, int radius);
Mask Shifted(const Mask& mask, int dx, int dy);
// Distance in pixels from each set pixel to the nearest clear one, capped.
std::vector<int> InsideDistance(const Mask& mask, int cap);

void FillRing(Mask& mask, double cx, double cy, double inner, double outer);
void FillSegment(Mask& mask, double x0, double y0, double x1, double y1, double halfWidth);
void FillPolygon(Mask& mask, const std::vector<double>& xy);  // x0,y0,x1,y1,... even-odd
void ClearPolygon(Mask& mask, const std::vector<double>& xy);

// Writes `index` wherever the mask is set, the mask's origin at (x, y).
void Stamp(Canvas& canvas, const Mask& mask, int x, int y, std::uint8_t index);

}  // namespace zxart
