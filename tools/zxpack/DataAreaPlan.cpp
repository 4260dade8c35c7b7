/*
 * Adds up the sizes in 64 bits to find where each picture and the article blob start, and gives no
 * plan once a sum passes what a 32-bit field can hold.
 */
#include "DataAreaPlan.h"

#include <limits>

namespace zx::pack {

std::optional<DataAreaPlan> PlanDataArea(
    const std::array<std::uint32_t, PictureCount>& pictureSizes,
    const std::vector<std::uint32_t>& storedLengths) {
    constexpr std::uint64_t Limit = std::numeric_limits<std::uint32_t>::max();
    DataAreaPlan plan;
    std::uint64_t offset = 0;
    for (std::size_t i = 0; i < PictureCount; ++i) {
        plan.pictures[i] = {static_cast<std::uint32_t>(offset), pictureSizes[i]};
        offset += pictureSizes[i];
        if (offset > Limit) {
            return std::nullopt;
        }
    }
    // Pictures of 100, 200, 300, 400 and 500 bytes put the blob at 1500.
    plan.articleBlobOffset = static_cast<std::uint32_t>(offset);
    std::uint64_t blob = 0;
    for (const auto stored : storedLengths) {
        blob += stored;
    }
    if (offset + blob > Limit) {
        return std::nullopt;
    }
    plan.articleBlobSize = static_cast<std::uint32_t>(blob);
    plan.dataAreaSize = static_cast<std::uint32_t>(offset + blob);
    return plan;
}

}  // namespace zx::pack
