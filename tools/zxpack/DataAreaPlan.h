#pragma once

// Where the parts of an issue's DataArea lie: the five pictures one after
// the other in a fixed order, then the article blob, with no gaps. The
// offsets follow from the sizes, which the manifest fixes or the encoder and
// the articles' stored lengths give.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zx::pack {

inline constexpr std::size_t PictureCount = 5;

// The pictures in their DataArea order, by the names the manifest and the
// messages use.
inline constexpr std::array<const char*, PictureCount> PictureNames = {"title", "main", "watermark",
                                                                       "farewell1", "farewell2"};

struct PictureExtent {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

struct DataAreaPlan {
    std::array<PictureExtent, PictureCount> pictures{};
    std::uint32_t articleBlobOffset = 0;
    std::uint32_t articleBlobSize = 0;
    std::uint32_t dataAreaSize = 0;
};

// The plan of pictures of these file sizes and articles of these stored
// lengths; nothing when the DataArea would not fit in 32 bits.
std::optional<DataAreaPlan> PlanDataArea(
    const std::array<std::uint32_t, PictureCount>& pictureSizes,
    const std::vector<std::uint32_t>& storedLengths);

}  // namespace zx::pack
