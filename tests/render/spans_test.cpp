#include "platform/render/spans.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using platform::render::BlendPixel;
using platform::render::Rgba8;

// Rows of random opaque pixels, wide enough for every vector path and its leftovers.
std::vector<std::uint8_t> RandomRow(std::mt19937& random, int pixels) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(pixels) * 4);
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(random() & 255);
    return row;
}

// The runs must paint every pixel exactly as BlendPixel paints it alone, whatever the run's
// length and start (the vector steps and the pixels left after them) and the opacity.
TEST(SpansTest, RunsPaintEachPixelAsBlendPixelDoes) {
    std::mt19937 random(5);
    const int opacities[] = {0, 1, 40, 128, 254, 255};
    for (int length = 0; length <= 70; ++length) {
        for (int opacity : opacities) {
            Rgba8 color{static_cast<std::uint8_t>(random() & 255),
                        static_cast<std::uint8_t>(random() & 255),
                        static_cast<std::uint8_t>(random() & 255),
                        static_cast<std::uint8_t>(opacity)};
            std::vector<std::uint8_t> row = RandomRow(random, length + 3);
            // Coverage with runs of nothing and of everything, as glyphs have.
            std::vector<std::uint8_t> coverage(static_cast<std::size_t>(length));
            for (int i = 0; i < length; ++i) {
                int kind = (i / 16 + length) % 3;
                coverage[static_cast<std::size_t>(i)] =
                    kind == 0   ? 0
                    : kind == 1 ? 255
                                : static_cast<std::uint8_t>(random() & 255);
            }

            std::vector<std::uint8_t> span = row, spanExpected = row;
            platform::render::BlendSpan(span.data(), 3, length + 3, color, opacity);
            std::vector<std::uint8_t> fill = row, fillExpected = row;
            platform::render::FillSpan(fill.data(), 3, length + 3, color);
            std::vector<std::uint8_t> covered = row, coveredExpected = row;
            platform::render::BlendCoverage(covered.data() + 12, coverage.data(), length, color);
            for (int x = 3; x < length + 3; ++x) {
                Rgba8 whole{color.r, color.g, color.b, static_cast<std::uint8_t>(opacity)};
                BlendPixel(spanExpected.data() + x * 4, whole, 255);
                BlendPixel(fillExpected.data() + x * 4, color, 255);
                BlendPixel(coveredExpected.data() + x * 4, color,
                           coverage[static_cast<std::size_t>(x - 3)]);
            }
            SCOPED_TRACE(::testing::Message() << "length " << length << ", opacity " << opacity);
            EXPECT_EQ(span, spanExpected);
            EXPECT_EQ(fill, fillExpected);
            EXPECT_EQ(covered, coveredExpected);
        }
    }
}

}  // namespace
