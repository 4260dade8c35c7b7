// The title picture: a chrome "ZANDREX" logo with an "#1" badge over a
// night landscape: starry sky with a nebula, a striped setting sun behind two
// ranges of rocky mountains, and a neon grid floor running to the horizon.
//
// The soft parts (sky, nebula, sun, rock, floor) are shaded with a 4x4
// ordered dither between neighbouring palette steps, the way the picture
// would be pixelled by hand in 256 colours; the logo and the lettering stay
// in clean flat bands so they read at a glance.
//
// Palette layout. Entries from C0h up cost two bytes as single pixels in the
// encoding, so they go to colours that come in runs (chrome faces, the sun);
// dithered colours stay below C0h.
//   01-2F sky, top to horizon        30-3F nebula gas
//   40-4F stars                      50-5F far mountains
//   60-6F near mountains             70-7F floor
//   80-8F grid neon                  90-9F logo outline, shadow and bevels
//   A0-AF subtitle neon              B0-BF badge
//   C0-CF chrome, upper half         D0-DF chrome, lower half
//   E0-FF sun

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Draw.h"
#include "Lettering.h"
#include "Logo.h"
#include "Pictures.h"

namespace zxart {
namespace {

constexpr int Horizon = 300;
constexpr int SunX = 320;
constexpr int SunR = 112;
constexpr int SunY = Horizon - 46;  // the disc's centre; its lower part is below the horizon

constexpr int SkyFirst = 0x01, SkySteps = 47;
constexpr int GasFirst = 0x30;
constexpr int StarFirst = 0x40;
constexpr int FarFirst = 0x50;
constexpr int NearFirst = 0x60;
constexpr int FloorFirst = 0x70;
constexpr int GridFirst = 0x80;
constexpr int LogoFirst = 0x90;  // 90 outline, 91-97 shadow and dark bevel, 98-9F light bevel
constexpr int NeonFirst = 0xA0;
constexpr int BadgeFirst = 0xB0;
constexpr int ChromeUp = 0xC0;
constexpr int ChromeDown = 0xD0;
constexpr int SunFirst = 0xE0, SunSteps = 32;

// The 4x4 ordered-dither threshold of a pixel, from 1/32 to 31/32.
double Bayer(int x, int y) {
    static constexpr int M[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (M[y & 3][x & 3] + 0.5) / 16.0;
}

// A position on a ramp of `count` steps (0 to count-1, fractions between
// steps) as a step, dithered. `zone` is the share of each step's span that
// is dithered: 1 mixes the two steps all the way, smaller values keep flat
// bands with dithered seams between them.
int DitherStep(double pos, int count, int x, int y, double zone = 1.0) {
    pos = std::clamp(pos, 0.0, count - 1.0);
    const double base = std::floor(pos);
    const double f = std::clamp((pos - base - 0.5) / zone + 0.5, 0.0, 1.0);
    return std::min(count - 1, static_cast<int>(base) + (f > Bayer(x, y) ? 1 : 0));
}

std::uint8_t Dithered(int first, int count, double t, int x, int y, double zone = 1.0) {
    return static_cast<std::uint8_t>(first + DitherStep(t * (count - 1), count, x, y, zone));
}

double Smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

double ValueNoise(double x, double y, std::uint32_t seed) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::uint32_t>(static_cast<std::int64_t>(fx) + 100000);
    const auto iy = static_cast<std::uint32_t>(static_cast<std::int64_t>(fy) + 100000);
    const double tx = Smooth(x - fx);
    const double ty = Smooth(y - fy);
    const double a = Noise01(ix, iy, seed), b = Noise01(ix + 1, iy, seed);
    const double c = Noise01(ix, iy + 1, seed), d = Noise01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double Fbm(double x, double y, std::uint32_t seed, int octaves) {
    double sum = 0.0, amp = 0.5, norm = 0.0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(x, y, seed + static_cast<std::uint32_t>(o) * 131u);
        norm += amp;
        amp *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    return sum / norm;
}

// Ridged noise: thin bright filaments where the noise crosses its middle.
double Filaments(double x, double y, std::uint32_t seed, int octaves) {
    double sum = 0.0, amp = 0.5, norm = 0.0;
    for (int o = 0; o < octaves; ++o) {
        const double n = ValueNoise(x, y, seed + static_cast<std::uint32_t>(o) * 71u);
        sum += amp * std::pow(1.0 - std::abs(2.0 * n - 1.0), 3.0);
        norm += amp;
        amp *= 0.55;
        x *= 2.1;
        y *= 2.1;
    }
    return sum / norm;
}

void BuildPalette(Palette& p) {
    // sky: deep night blue, violet, magenta, and a warm orange at the horizon
    const Colour sky[] = {{2, 2, 20},     {14, 8, 52},    {52, 16, 96},
                          {130, 30, 120}, {220, 70, 110}, {255, 150, 90}};
    for (int i = 0; i < SkySteps; ++i) {
        const double t = static_cast<double>(i) / (SkySteps - 1) * 5.0;
        const int k = std::min(static_cast<int>(t), 4);
        p[static_cast<std::size_t>(SkyFirst + i)] = Mix(sky[k], sky[k + 1], t - k);
    }
    Ramp(p, GasFirst, GasFirst + 7, {34, 22, 92}, {70, 90, 190});
    Ramp(p, GasFirst + 8, GasFirst + 15, {84, 116, 210}, {190, 225, 255});
    Ramp(p, StarFirst, StarFirst + 15, {60, 60, 110}, {255, 255, 255});
    Ramp(p, FarFirst, FarFirst + 15, {40, 14, 70}, {200, 110, 170});
    Ramp(p, NearFirst, NearFirst + 15, {6, 4, 24}, {110, 50, 120});
    Ramp(p, FloorFirst, FloorFirst + 15, {4, 0, 14}, {120, 20, 90});
    Ramp(p, GridFirst, GridFirst + 15, {90, 10, 110}, {255, 90, 255});
    p[LogoFirst] = {6, 4, 28};
    Ramp(p, LogoFirst + 1, LogoFirst + 7, {16, 6, 40}, {60, 40, 90});
    Ramp(p, LogoFirst + 8, LogoFirst + 15, {170, 200, 255}, {255, 255, 255});
    Ramp(p, NeonFirst, NeonFirst + 7, {0, 30, 60}, {0, 120, 170});
    Ramp(p, NeonFirst + 8, NeonFirst + 15, {40, 200, 255}, {220, 255, 255});
    Ramp(p, BadgeFirst, BadgeFirst + 7, {60, 0, 30}, {200, 20, 90});
    Ramp(p, BadgeFirst + 8, BadgeFirst + 15, {230, 50, 120}, {255, 210, 230});
    Ramp(p, ChromeUp, ChromeUp + 15, {20, 40, 120}, {245, 250, 255});
    Ramp(p, ChromeDown, ChromeDown + 7, {40, 16, 4}, {150, 80, 20});
    Ramp(p, ChromeDown + 8, ChromeDown + 15, {190, 110, 30}, {255, 240, 170});
    // sun: pale yellow at the top, through orange, to a hot pink at the horizon
    Ramp(p, SunFirst, SunFirst + 15, {255, 244, 120}, {255, 150, 70});
    Ramp(p, SunFirst + 16, SunFirst + 31, {252, 134, 78}, {236, 36, 140});
}

// How much of the nebula's band covers a point of the sky, 0 to 1.
double NebulaBand(int x, int y) {
    return std::exp(-std::pow((y - 50.0 + 34.0 * std::sin(x * 0.007 + 0.6)) / 58.0, 2.0));
}

void Sky(Canvas& c) {
    for (int y = 0; y < Horizon; ++y) {
        const double t = std::pow(static_cast<double>(y) / Horizon, 1.6);
        for (int x = 0; x < 640; ++x) {
            double pos = t * (SkySteps - 1);
            // a band of nebula across the upper sky, lifted towards the dawn
            // colours, with bright filaments and dark lanes of dust in it
            const double band = NebulaBand(x, y);
            const double n = Fbm(x / 90.0, y / 55.0, 7, 5);
            const double lift = std::max(0.0, n - 0.32) * 56.0 * band;
            const double fil = Filaments(x / 70.0, y / 38.0, 17, 4);
            const double dust = std::max(0.0, Fbm(x / 40.0 + 3.0, y / 22.0, 29, 4) - 0.55);
            pos += lift * (1.0 + 1.2 * fil) - dust * 18.0 * band;
            // the sun's glow on the low sky
            const double dx = (x - SunX) / 230.0, dy = (y - SunY) / 120.0;
            pos += 7.0 * std::exp(-(dx * dx + dy * dy));
            c.set(x, y, static_cast<std::uint8_t>(SkyFirst + DitherStep(pos, SkySteps, x, y, 0.8)));
        }
    }
}

// Blue gas in the brightest parts of the nebula, thinned out at its edges by
// the dither so it melts into the sky.
void NebulaGas(Canvas& c) {
    for (int y = 0; y < 220; ++y) {
        for (int x = 0; x < 640; ++x) {
            const double band = NebulaBand(x, y + 10);
            const double n = Fbm(x / 70.0 + 11.0, y / 45.0, 37, 5);
            const double fil = Filaments(x / 60.0 + 5.0, y / 26.0, 41, 4);
            const double a = std::clamp(((n - 0.52) * 3.0 + fil * 1.3 - 0.55) * band, 0.0, 1.0);
            if (a <= Bayer(x + 1, y + 2) * 0.9) {
                continue;
            }
            c.set(x, y, Dithered(GasFirst, 16, a * 0.8 + fil * 0.2, x, y, 0.6));
        }
    }
}

void Stars(Canvas& c) {
    for (std::uint32_t i = 0; i < 1400; ++i) {
        const int x = static_cast<int>(Hash(i, 1, 99) % 640u);
        const int y = static_cast<int>(Hash(i, 2, 99) % 250u);
        const double bright = Noise01(i, 3, 99);
        if (std::hypot(x - SunX, y - SunY) < SunR + 3) {
            continue;  // none in the gaps between the sun's stripes
        }
        const double fade = 1.0 - static_cast<double>(y) / 300.0;
        const std::uint8_t core = Shade(StarFirst, 16, bright * fade + 0.1);
        c.set(x, y, core);
        if (bright > 0.8 && bright <= 0.975) {  // brighter ones with a faint cross
            const std::uint8_t halo = Shade(StarFirst, 16, (bright - 0.55) * fade);
            c.set(x - 1, y, halo);
            c.set(x + 1, y, halo);
            c.set(x, y - 1, halo);
            c.set(x, y + 1, halo);
        } else if (bright > 0.975) {  // a few big ones with spikes
            for (int k = 1; k <= 4; ++k) {
                const std::uint8_t spike = Shade(StarFirst, 16, (bright - 0.2 * k) * fade);
                c.set(x - k, y, spike);
                c.set(x + k, y, spike);
                c.set(x, y - k, spike);
                c.set(x, y + k, spike);
            }
            const std::uint8_t corner = Shade(StarFirst, 16, 0.35 * fade);
            c.set(x - 1, y - 1, corner);
            c.set(x + 1, y - 1, corner);
            c.set(x - 1, y + 1, corner);
            c.set(x + 1, y + 1, corner);
        }
    }
}

void Sun(Canvas& c) {
    for (int y = Horizon - SunR; y < Horizon; ++y) {
        const double dy = SunY - y + 0.5;
        const double half = std::sqrt(std::max(0.0, SunR * SunR - dy * dy));
        if (half <= 0) {
            continue;
        }
        // stripes cut into the lower half, thicker towards the horizon
        const int fromBottom = Horizon - y;
        if (fromBottom < 70) {
            const int period = 12;
            const int gap = 1 + (70 - fromBottom) / 14;
            if (fromBottom % period < gap) {
                continue;
            }
        }
        const double t = static_cast<double>(y - (Horizon - SunR)) / SunR;
        for (int x = static_cast<int>(SunX - half); x <= static_cast<int>(SunX + half); ++x) {
            // a little darker towards the rim, so the disc has body
            const double r = std::hypot(x - SunX + 0.5, dy) / SunR;
            c.set(x, y, Dithered(SunFirst, SunSteps, t + 0.12 * r * r * r * r, x, y, 0.35));
        }
    }
}

// A mountain ridge: sharp-crested (ridged) noise, several octaves.
double Ridge(double x, std::uint32_t seed) {
    double r = 0.0, amp = 1.0, freq = 1.0 / 150.0, norm = 0.0;
    for (int o = 0; o < 6; ++o) {
        const double n = ValueNoise(x * freq, 0.5 + o, seed + static_cast<std::uint32_t>(o));
        r += amp * (1.0 - std::abs(2.0 * n - 1.0));
        norm += amp;
        amp *= 0.5;
        freq *= 2.2;
    }
    return r / norm;  // 0 to 1, crests near 1
}

// A range of mountains from its ridge down to the horizon. Every peak has a
// face turned to the sun in the middle, lit, and one turned away, in shadow;
// the rock is striated along the slopes and grainy, with a bright rim on the
// crest and snow on the high peaks.
void Mountains(Canvas& c, int first, double base, double height, std::uint32_t seed, bool far) {
    std::vector<double> top(640);
    for (int x = 0; x < 640; ++x) {
        // the ranges rise towards the sides and leave the sun free in the middle
        const double side = std::pow(std::abs(x - 320.0) / 320.0, far ? 1.3 : 1.6);
        top[static_cast<std::size_t>(x)] = base - height * (0.25 + 0.85 * side) * Ridge(x, seed);
    }
    // peaks: the highest point of the ridge within 24 pixels either side
    std::vector<int> peaks;
    for (int x = 0; x < 640; ++x) {
        bool highest = true;
        for (int k = std::max(0, x - 24); k <= std::min(639, x + 24) && highest; ++k) {
            highest =
                top[static_cast<std::size_t>(k)] >= top[static_cast<std::size_t>(x)] || k == x;
        }
        if (highest) {
            peaks.push_back(x);
        }
    }
    const double snowLine = base - height * 0.6;
    for (int x = 0; x < 640; ++x) {
        const double t = top[static_cast<std::size_t>(x)];
        for (int y = static_cast<int>(std::ceil(t)); y < Horizon; ++y) {
            // the nearest peak, with a wavering line between its two faces
            const double wobble = (Fbm(x / 20.0, y / 8.0, seed + 9, 3) - 0.5) * 22.0;
            int peak = peaks.empty() ? 320 : peaks.front();
            for (int p : peaks) {
                if (std::abs(p - x - wobble) < std::abs(peak - x - wobble)) {
                    peak = p;
                }
            }
            const double away = x + wobble - peak;  // which side of the peak
            const bool sunward = (peak < 320) == (away > 0);
            const double depth = (y - t) / std::max(10.0, Horizon - t);
            const double along = (x + (away > 0 ? -1.0 : 1.0) * (y - t) * 0.9) / 5.0;
            const double streak = Fbm(along, y / 30.0, seed + 50, 3) - 0.5;
            // grain of the rock, and cracks that run down the slope
            const double grain = Fbm(x / 2.5, y / 2.5, seed + 60, 2) - 0.5;
            const double crack = Filaments(along * 0.6, y / 14.0, seed + 70, 2);
            double shade = (sunward ? 0.66 : 0.3) + streak * 0.4 + grain * 0.16 - 0.4 * depth +
                           (far ? 0.06 : -0.08) - (crack > 0.55 ? 0.12 : 0.0);
            bool flat = false;
            if (y - t < 1.5) {
                shade = 0.99;  // the rim the sun lights
                flat = true;
            } else if (far && y < snowLine + 8.0 &&
                       y - t < 3.0 + 12.0 * Fbm(along, y / 6.0, 77, 2)) {
                shade = sunward ? 0.97 : 0.8;  // snow on the peaks
                flat = true;
            }
            c.set(x, y,
                  flat ? Shade(first, 16, shade)
                       : Dithered(first, 16, shade, x, y, far ? 0.85 : 0.8));
        }
    }
}

void Floor(Canvas& c) {
    // the grid's lines first into a glow map, so the floor can light up around them
    constexpr int Rows = 480 - Horizon;
    std::vector<float> line(static_cast<std::size_t>(640 * Rows), 0.0f);
    auto mark = [&](int x, int y, float v) {
        if (x >= 0 && x < 640 && y > Horizon && y < 480) {
            float& m = line[static_cast<std::size_t>((y - Horizon) * 640 + x)];
            m = std::max(m, v);
        }
    };
    // cross lines at even steps in depth; near the horizon, where they would
    // crowd into a solid band, only those at least three rows apart
    std::vector<int> crossRows;
    for (int n = 0; n < 40; ++n) {
        const double z = 1.0 + n * 0.55 - 0.3;
        const int y = Horizon + static_cast<int>(std::lround(180.0 / z));
        if (y < 480 && y > Horizon && (crossRows.empty() || crossRows.back() - y >= 3)) {
            crossRows.push_back(y);
        }
    }
    for (int k = -40; k <= 40; ++k) {
        const double bottomX = 320.0 + k * 56.0;
        for (int y = Horizon + 1; y < 480; ++y) {
            const double t = static_cast<double>(y - Horizon) / Rows;
            const double x = 320.0 + (bottomX - 320.0) * t;
            mark(static_cast<int>(std::floor(x)), y, 1.0f);
        }
    }
    for (int y : crossRows) {
        for (int x = 0; x < 640; ++x) {
            mark(x, y, 1.0f);
        }
    }
    // the glow: the lines blurred, stronger near the viewer
    Mask glow(640, Rows);
    glow.v = line;
    glow = BoxBlur(BoxBlur(glow, 2), 2);

    for (int y = Horizon; y < 480; ++y) {
        const double t = static_cast<double>(y - Horizon) / Rows;
        for (int x = 0; x < 640; ++x) {
            // dark near the viewer, bright in the haze on the horizon
            double level = 0.85 * (1.0 - std::pow(t, 0.45)) + 0.25 * std::exp(-(y - Horizon) / 5.0);
            const double g = std::min(1.0, glow.at(x, y - Horizon) * 5.0);
            level += g * (0.2 + 0.45 * t);
            // the sun's light spreads over the floor below it
            const double dx = (x - SunX) / (150.0 + 200.0 * t);
            level += 0.18 * std::exp(-dx * dx) * (1.0 - t);
            // the mountains mirrored darkly in the polished floor, the
            // mirror image wavering from line to line and fading out
            const int d = y - Horizon;
            const int wave = static_cast<int>(std::lround(2.5 * std::sin(d * 0.9 + x * 0.02)));
            const std::uint8_t above =
                c.at(x + wave, Horizon - 1 - static_cast<int>(std::lround(d * 1.25)));
            if (above >= FarFirst && above < NearFirst + 16) {
                level -= (above >= NearFirst ? 0.55 : 0.35) * std::exp(-d / 45.0) * level;
            }
            c.set(x, y, Dithered(FloorFirst, 16, level, x, y, 0.8));
        }
    }
    // the sun's reflection: rippling streaks of its colours that thin out
    // with the distance, every third line left dark; the streaks' ends are
    // dithered so they glitter
    for (int y = Horizon + 1; y < 440; ++y) {
        const int d = y - Horizon;
        if (d % 3 == 0) {
            continue;
        }
        const double t = d / 140.0;
        const double half = (SunR - 14) * (1.0 - t * 0.7) *
                            (0.75 + 0.35 * Noise01(static_cast<std::uint32_t>(d), 8, 3));
        const double sway = 5.0 * std::sin(d * 0.5) + 8.0 * (Fbm(d / 4.0, 1.5, 5, 2) - 0.5);
        const double sunT = 0.62 + 0.36 * std::min(1.0, t * 1.3);
        for (int x = static_cast<int>(SunX - half - 8); x <= static_cast<int>(SunX + half + 8);
             ++x) {
            const double u = (x - SunX - sway) / half;  // -1 to 1 across the reflection
            // the streak breaks into dashes, more of them further away
            const double gaps = Fbm(x / (9.0 + 20.0 * (1.0 - t)), d * 0.37, 6, 2);
            const double cover = (1.15 - u * u - t * 0.6) * 3.0 + (gaps - 0.5) * (2.0 + 6.0 * t);
            if (cover <= 0.0 || (cover < 0.6 && ((x + d) & 1) == 0)) {
                continue;
            }
            c.set(x, y, Dithered(SunFirst, SunSteps, sunT + 0.08 * u * u, x, y, 0.3));
        }
    }
    // the grid on top: lines running to the vanishing point, and cross lines
    for (int k = -40; k <= 40; ++k) {
        const double bottomX = 320.0 + k * 56.0;
        for (int y = Horizon + 1; y < 480; ++y) {
            const double t = static_cast<double>(y - Horizon) / Rows;
            const double x = 320.0 + (bottomX - 320.0) * t;
            const int w = t > 0.6 ? 2 : 1;
            for (int i = 0; i < w; ++i) {
                c.set(static_cast<int>(std::floor(x)) + i, y, Shade(GridFirst, 16, 0.2 + 0.8 * t));
            }
        }
    }
    for (int y : crossRows) {
        const double t = static_cast<double>(y - Horizon) / Rows;
        c.fillRect(0, y, 639, y, Shade(GridFirst, 16, 0.2 + 0.8 * t));
        if (t > 0.5) {
            c.fillRect(0, y + 1, 639, y + 1, Shade(GridFirst, 16, 0.1 + 0.6 * t));
        }
    }
}

void ChromeLogo(Canvas& c, int left, int top) {
    const int w = 640 - 2 * left, h = 136;
    const Mask letters = LogoLettering("ZANDREX", w, h, 104, 0.22);
    const Mask outline = Dilate(letters, 3);
    const Mask shadow = Shifted(Dilate(letters, 3), 7, 8);
    const std::vector<int> depth = InsideDistance(letters, 6);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int px = left + x, py = top + y;
            if (letters.on(x, y)) {
                const int d = depth[static_cast<std::size_t>(y * w + x)];
                const double t = (y - 16.0) / 104.0;  // 0 at the letters' top, 1 at their foot
                std::uint8_t v;
                if (t < 0.52) {
                    v = Shade(ChromeUp, 16, 0.25 + 0.75 * std::pow(t / 0.52, 1.3));
                } else {
                    v = Shade(ChromeDown, 16, 0.05 + 0.95 * std::pow((t - 0.52) / 0.48, 0.8));
                }
                // thin lighter streaks in the lower half, like a reflected horizon
                if (t > 0.6 && (y % 9 == 0)) {
                    v = static_cast<std::uint8_t>(std::min(v + 3, ChromeDown + 15));
                }
                if (d <= 3) {  // bevel: lit from the upper left
                    const bool lit = !letters.on(x - 4, y - 4) || !letters.on(x - 3, y);
                    const bool dark = !letters.on(x + 4, y + 4) || !letters.on(x + 3, y);
                    if (lit && !dark) {
                        v = static_cast<std::uint8_t>(LogoFirst + 8 + std::min(7, 4 + d));
                    } else if (dark && !lit) {
                        v = static_cast<std::uint8_t>(LogoFirst + 1 + std::min(6, d * 2));
                    }
                }
                c.set(px, py, v);
            } else if (outline.on(x, y)) {
                c.set(px, py, LogoFirst);
            } else if (shadow.on(x, y)) {
                c.set(px, py, LogoFirst + 2);
            }
        }
    }
    // glints on the chrome
    const int glints[][2] = {
        {left + 112, top + 22}, {left + 318, top + 30}, {left + 470, top + 24}};
    for (const auto& g : glints) {
        for (int k = -7; k <= 7; ++k) {
            const std::uint8_t v =
                static_cast<std::uint8_t>(LogoFirst + 15 - std::min(7, std::abs(k)));
            c.set(g[0] + k, g[1], v);
            if (std::abs(k) <= 4) {
                c.set(g[0], g[1] + k, v);
            }
        }
        c.set(g[0] - 1, g[1] - 1, LogoFirst + 13);
        c.set(g[0] + 1, g[1] + 1, LogoFirst + 13);
        c.set(g[0] + 1, g[1] - 1, LogoFirst + 13);
        c.set(g[0] - 1, g[1] + 1, LogoFirst + 13);
    }
}

void Badge(Canvas& c, int cx, int cy) {
    const int r = 46;
    for (int y = -r - 4; y <= r + 4; ++y) {
        for (int x = -r - 4; x <= r + 4; ++x) {
            const double d = std::hypot(x + 0.5, y + 0.5);
            if (d > r + 3) {
                continue;
            }
            std::uint8_t v;
            if (d > r) {
                v = LogoFirst;
            } else if (d > r - 5) {
                // the rim, a ring bevelled towards the light at the upper left
                v = Dithered(BadgeFirst, 16, 0.95 - 0.5 * (x + y + 2 * r) / (4.0 * r), x, y, 0.5);
            } else {
                // the face, domed: darker towards its edge, with a soft sheen
                // high on the left
                const double rr = d / (r - 5);
                const double hx = (x + 16.0) / 20.0, hy = (y + 18.0) / 14.0;
                const double sheen = 0.3 * std::exp(-(hx * hx + hy * hy));
                v = Dithered(BadgeFirst, 16,
                             0.78 - 0.55 * (y + r) / (2.0 * r) - 0.18 * rr * rr * rr + sheen, x, y,
                             0.7);
            }
            c.set(cx + x, cy + y, v);
        }
    }
    // "#1" in the logo's lettering
    const Mask number = LogoLettering("#1", 2 * r, 2 * r, 44, 0.22);
    const Mask rim = Dilate(number, 2);
    const int x0 = cx - r;
    const int y0 = cy - r;
    for (int y = 0; y < number.height; ++y) {
        for (int x = 0; x < number.width; ++x) {
            if (number.on(x, y)) {
                const double t = static_cast<double>(y - (r - 22)) / 44.0;
                c.set(x0 + x, y0 + y, Shade(LogoFirst + 8, 8, 1.0 - 0.85 * t));
            } else if (rim.on(x, y)) {
                c.set(x0 + x, y0 + y, LogoFirst);
            }
        }
    }
}

// Neon lettering: a dark rim, a soft glow and a bright core.
void NeonText(Canvas& c, const ScreenFontArt& font, const std::string& text, int sx, int sy, int cx,
              int top) {
    const Mask core = TextMask(font, text, sx, sy, 6);
    const Mask rim = Dilate(core, 1);
    const Mask glow = Dilate(core, 4);
    const int x0 = cx - core.width / 2;
    for (int y = 0; y < core.height; ++y) {
        for (int x = 0; x < core.width; ++x) {
            if (core.on(x, y)) {
                const bool edge = !core.on(x, y - 1) || !core.on(x - 1, y);
                c.set(x0 + x, top + y, Shade(NeonFirst + 8, 8, edge ? 1.0 : 0.55));
            } else if (rim.on(x, y)) {
                c.set(x0 + x, top + y, LogoFirst);
            } else if (glow.on(x, y)) {
                c.set(x0 + x, top + y, Shade(NeonFirst, 8, 0.35));
            }
        }
    }
}

}  // namespace

Canvas MakeTitlePicture(const ScreenFontArt& font) {
    Canvas c(640, 480, 0);
    BuildPalette(c.palette);
    Sky(c);
    NebulaGas(c);
    Stars(c);
    Sun(c);
    Mountains(c, FarFirst, 290, 150, 21, true);
    Mountains(c, NearFirst, 300, 56, 42, false);
    Floor(c);
    ChromeLogo(c, 24, 30);
    Badge(c, 566, 178);
    NeonText(c, font, "hungarian discmagazine", 2, 2, 320, 178);
    NeonText(c, font, "- press any key -", 1, 1, 320, 440);
    return c;
}

}  // namespace zxart
