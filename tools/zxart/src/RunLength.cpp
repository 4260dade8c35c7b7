/*
 * Adds up the encoded size line by line without producing any output, by measuring each stretch of
 * equal bytes.
 */
#include "RunLength.h"

#include <vector>

namespace zxart {

std::size_t MinimalRunLengthSize(const Canvas& canvas, int padBytes) {
    std::size_t total = 0;
    std::vector<std::uint8_t> line;
    for (int y = 0; y < canvas.height(); ++y) {
        line.clear();
        for (int x = 0; x < canvas.width(); ++x) {
            line.push_back(canvas.at(x, y));
        }
        // Padding joins the line before runs are measured, so it can extend a run of zeros at the
        // right edge.
        line.insert(line.end(), static_cast<std::size_t>(padBytes), 0);
        std::size_t i = 0;
        while (i < line.size()) {
            std::size_t j = i;
            while (j < line.size() && line[j] == line[i]) {
                ++j;
            }
            const std::size_t n = j - i;
            // Rounds up to whole runs of 63: 63 equal pixels cost 2 bytes, 64 cost 4.
            total += (n == 1 && line[i] < 0xC0) ? 1 : (n + 62) / 63 * 2;
            i = j;
        }
    }
    return total;
}

}  // namespace zxart
