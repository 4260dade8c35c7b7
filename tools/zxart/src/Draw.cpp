/*
 * Builds and combines coverage masks, then writes them to a canvas as palette indices. The filters
 * return a new mask of the same size and leave their input alone, while the fill functions change
 * the mask they are given. Shapes are sampled at pixel centres, and whatever falls outside a mask
 * or canvas is dropped. Stamping turns coverage into a yes or no at one half.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>

namespace zxart {

// Averages along rows first and then averages those results along columns, which equals a square
// average at far less cost. Pixels outside count as 0 but still count in the divisor, so coverage
// fades at the border: with radius 1, the corner of a fully set mask becomes 2/3 and then 4/9.
Mask BoxBlur(const Mask& mask, int radius) {
    Mask horizontal(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            float sum = 0.0f;
            for (int k = -radius; k <= radius; ++k) {
                sum += mask.at(x + k, y);
            }
            horizontal.set(x, y, sum / static_cast<float>(2 * radius + 1));
        }
    }
    Mask out(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            float sum = 0.0f;
            for (int k = -radius; k <= radius; ++k) {
                sum += horizontal.at(x, y + k);
            }
            out.set(x, y, sum / static_cast<float>(2 * radius + 1));
        }
    }
    return out;
}

Mask Threshold(const Mask& mask, float level) {
    Mask out(mask.width, mask.height);
    for (std::size_t i = 0; i < mask.v.size(); ++i) {
        out.v[i] = mask.v[i] >= level ? 1.0f : 0.0f;
    }
    return out;
}

Mask Dilate(const Mask& mask, int radius) {
    Mask out(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (!mask.on(x, y)) {
                continue;
            }
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    // The extra `radius` makes the disc fuller. Radius 3 allows up to 12, so
                    // offset (3, 1) with 10 is in and (3, 2) with 13 is out; radius 1 gives a full
                    // 3x3 block.
                    if (dx * dx + dy * dy <= radius * radius + radius) {
                        out.set(x + dx, y + dy, 1.0f);
                    }
                }
            }
        }
    }
    return out;
}

Mask Shifted(const Mask& mask, int dx, int dy) {
    Mask out(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            // Reading from behind moves the content by (dx, dy); the strip uncovered reads as 0.
            out.set(x, y, mask.at(x - dx, y - dy));
        }
    }
    return out;
}

std::vector<int> InsideDistance(const Mask& mask, int cap) {
    // Two-pass chamfer distance (3-4 metric), good enough for bevels.
    const int w = mask.width;
    const int h = mask.height;
    // Starting value for pixels far from any edge. Divided by 3 it is cap + 1, so it cannot end up
    // below the cap.
    const int big = cap * 3 + 3;
    std::vector<int> d(static_cast<std::size_t>(w * h), 0);
    auto idx = [w](int x, int y) { return static_cast<std::size_t>(y * w + x); };
    auto get = [&](int x, int y) {
        // Beyond the border counts as clear, so a set pixel on the mask's edge has distance 1.
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : d[idx(x, y)];
    };
    // This pass looks only left and up, at pixels already settled. The others still hold 0 and
    // would pass for clear ones.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!mask.on(x, y)) {
                continue;
            }
            int best = big;
            best = std::min({best, get(x - 1, y) + 3, get(x, y - 1) + 3, get(x - 1, y - 1) + 4,
                             get(x + 1, y - 1) + 4});
            d[idx(x, y)] = best;
        }
    }
    // The mirrored pass brings in distances from the right and below, keeping the smaller value.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            if (!mask.on(x, y)) {
                continue;
            }
            int best = d[idx(x, y)];
            best = std::min({best, get(x + 1, y) + 3, get(x, y + 1) + 3, get(x + 1, y + 1) + 4,
                             get(x - 1, y + 1) + 4});
            d[idx(x, y)] = best;
        }
    }
    for (int& v : d) {
        // Whole division brings the steps back to pixels: a straight step of 3 and a diagonal one
        // of 4 both give 1, two straight steps give 2.
        v = std::min(v / 3, cap);
    }
    return d;
}

void FillRing(Mask& mask, double cx, double cy, double inner, double outer) {
    const int y0 = static_cast<int>(std::floor(cy - outer - 1));
    const int y1 = static_cast<int>(std::ceil(cy + outer + 1));
    const int x0 = static_cast<int>(std::floor(cx - outer - 1));
    const int x1 = static_cast<int>(std::ceil(cx + outer + 1));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (r <= outer && r >= inner) {
                mask.set(x, y, 1.0f);
            }
        }
    }
}

void FillSegment(Mask& mask, double x0, double y0, double x1, double y1, double halfWidth) {
    const int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - halfWidth - 1));
    const int bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + halfWidth + 1));
    const int by0 = static_cast<int>(std::floor(std::min(y0, y1) - halfWidth - 1));
    const int by1 = static_cast<int>(std::ceil(std::max(y0, y1) + halfWidth + 1));
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    // Keeps the division below valid when both ends coincide; the segment is then a round dot.
    const double len2 = std::max(dx * dx + dy * dy, 1e-9);
    for (int y = by0; y <= by1; ++y) {
        for (int x = bx0; x <= bx1; ++x) {
            const double px = x + 0.5 - x0;
            const double py = y + 0.5 - y0;
            // Position of the nearest point along the segment. Clamping it to the ends is what
            // makes the caps round.
            const double t = std::clamp((px * dx + py * dy) / len2, 0.0, 1.0);
            if (std::hypot(px - t * dx, py - t * dy) <= halfWidth) {
                mask.set(x, y, 1.0f);
            }
        }
    }
}

namespace {
void ScanPolygon(Mask& mask, const std::vector<double>& xy, float value) {
    const std::size_t n = xy.size() / 2;
    for (int y = 0; y < mask.height; ++y) {
        const double sy = y + 0.5;
        std::vector<double> xs;
        for (std::size_t i = 0; i < n; ++i) {
            const double ax = xy[2 * i];
            const double ay = xy[2 * i + 1];
            const double bx = xy[2 * ((i + 1) % n)];
            const double by = xy[2 * ((i + 1) % n) + 1];
            // Counting only one end of each edge makes a corner lying exactly on the scan line
            // count once where the outline passes through it. Horizontal edges never match, so `by
            // - ay` is not zero.
            if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) {
                xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Takes the pixels whose centres lie between a pair of crossings: 2.2 and 5.7 fill
            // columns 2 to 5.
            for (int x = static_cast<int>(std::ceil(xs[k] - 0.5));
                 x <= static_cast<int>(std::floor(xs[k + 1] - 0.5)); ++x) {
                mask.set(x, y, value);
            }
        }
    }
}
}  // namespace

void FillPolygon(Mask& mask, const std::vector<double>& xy) {
    ScanPolygon(mask, xy, 1.0f);
}
void ClearPolygon(Mask& mask, const std::vector<double>& xy) {
    ScanPolygon(mask, xy, 0.0f);
}

void Stamp(Canvas& canvas, const Mask& mask, int x, int y, std::uint8_t index) {
    for (int my = 0; my < mask.height; ++my) {
        for (int mx = 0; mx < mask.width; ++mx) {
            // Clear pixels leave the canvas as it was, so stamps can be layered, the later one on
            // top.
            if (mask.on(mx, my)) {
                canvas.set(x + mx, y + my, index);
            }
        }
    }
}

}  // namespace zxart
