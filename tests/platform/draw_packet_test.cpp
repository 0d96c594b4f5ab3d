#include "platform/draw/draw_packet.h"

#include <gtest/gtest.h>

namespace platform::render {
namespace {

using P = DrawPacket;

TEST(DrawPacket, RecordsAreInCanvasCoordinatesWithTheirTextsInOneBuffer) {
    std::vector<DrawCommand> commands(3);
    commands[0].rect = {10, 20, 30, 40};  // y up from the bottom of a 100-pixel screen
    commands[0].color = {0.1f, 0.2f, 0.3f, 0.4f};
    commands[0].cornerRadius = 5;
    commands[0].backdrop = true;
    commands[1].kind = DrawKind::Text;
    commands[1].rect = {50, 60, -20, -10};  // flipped: normalised
    commands[1].text = "Moves: 5";
    commands[1].fontPixels = 12;
    commands[1].bold = true;
    commands[1].shadow = true;
    commands[1].align = TextAlign::Right;
    commands[2].kind = DrawKind::Sprite;
    commands[2].text = "SoundOn";
    P packet;
    packet.Fill(commands, {200, 100});
    ASSERT_EQ(packet.Count(), 3);
    const float* r = packet.records.data();
    EXPECT_EQ(r[P::kKind], 0);
    EXPECT_EQ(r[P::kLeft], 10);
    EXPECT_EQ(r[P::kTop], 40);  // 100 - (20 + 40)
    EXPECT_EQ(r[P::kWidth], 30);
    EXPECT_EQ(r[P::kHeight], 40);
    EXPECT_FLOAT_EQ(r[P::kAlpha], 0.4f);
    EXPECT_EQ(r[P::kCornerRadius], 5);
    EXPECT_EQ(r[P::kFlags], P::kBackdrop + 1 * P::kAlignUnit);  // centred by default
    EXPECT_EQ(r[P::kTextBytes], 0);

    r += P::kStride;
    EXPECT_EQ(r[P::kKind], 2);
    EXPECT_EQ(r[P::kLeft], 30);
    EXPECT_EQ(r[P::kTop], 40);  // 100 - (50 + 10)
    EXPECT_EQ(r[P::kWidth], 20);
    EXPECT_EQ(r[P::kHeight], 10);
    EXPECT_EQ(r[P::kFontPixels], 12);
    EXPECT_EQ(r[P::kFlags], P::kBold + P::kShadow + 2 * P::kAlignUnit);
    EXPECT_EQ(packet.text.substr(static_cast<std::size_t>(r[P::kTextStart]),
                                 static_cast<std::size_t>(r[P::kTextBytes])),
              "Moves: 5");

    r += P::kStride;
    EXPECT_EQ(r[P::kKind], 3);
    EXPECT_EQ(packet.text.substr(static_cast<std::size_t>(r[P::kTextStart]),
                                 static_cast<std::size_t>(r[P::kTextBytes])),
              "SoundOn");

    packet.Fill({}, {200, 100});  // refilled, not appended
    EXPECT_EQ(packet.Count(), 0);
    EXPECT_TRUE(packet.text.empty());
}

}  // namespace
}  // namespace platform::render
