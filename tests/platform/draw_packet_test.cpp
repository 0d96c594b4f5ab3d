/*
 * Checks how a frame's draw commands are reduced and packed for painting. DropHidden and CopyShown
 * cut the list down to what can be seen, Fill turns commands into fixed-stride float records plus
 * one shared text buffer, and ListPainted picks the records each damaged rectangle needs. Commands
 * measure y upwards from the bottom of the screen and records measure it downwards from the top,
 * so the expected numbers are worked out by hand. Packets and lists are reused on purpose, to show
 * that old contents are replaced.
 */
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
    // Negative sizes extend left and down from the corner: x runs from 30 to 50 and y from 50 to
    // 60, hence left 30, width 20 and height 10 below.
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
    // The alignment is added to the flag bits as a number times kAlignUnit: 1 for centred, 2 for
    // right.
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
    // Offsets and lengths are stored as floats like the rest of the record, so they are cast back
    // before cutting the text out.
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

TEST(DrawPacket, EachDamagedRectangleListsTheRecordsThatReachItWithTheirAntiAliasing) {
    // Full-height shapes on a 200 x 100 screen; each reaches two pixels past its box.
    std::vector<DrawCommand> commands(3);
    commands[0].rect = {10, 0, 20, 100};  // pixels 8 to 31
    commands[1].kind = DrawKind::Disc;
    commands[1].rect = {100, 0, 20, 100};    // pixels 98 to 121
    commands[2].rect = {150.5f, 0, 9, 100};  // pixels 148 to 161
    P packet;
    packet.Fill(commands, {200, 100});
    std::vector<int> lists = {7, 7};  // replaced, not appended to
    packet.ListPainted({{0, 0, 9, 10}, {32, 0, 98, 100}, {121, 0, 149, 5}}, lists);
    // Each rectangle gives a count and then that many record indices. Right and bottom edges are
    // exclusive: the first covers columns 0 to 8 and just touches record 0, the second covers 32
    // to 97 and falls between records 0 and 1, and the third covers 121 to 148, touching the last
    // column of record 1 and the first of record 2.
    EXPECT_EQ(lists, (std::vector<int>{1, 0, /**/ 0, /**/ 2, 1, 2}));
    packet.ListPainted({}, lists);
    EXPECT_TRUE(lists.empty());
}

DrawCommand Panel(Rect rect, float alpha, float radius = 0) {
    DrawCommand command;
    command.rect = rect;
    command.color = {0.2f, 0.3f, 0.4f, alpha};
    command.cornerRadius = radius;
    return command;
}

TEST(DrawPacket, WhatAnOpaqueWholeScreenPanelHidesIsDroppedAndOtherwiseTheBackgroundLeads) {
    const Screen screen{100, 200};
    struct Case {
        const char* what;
        std::vector<DrawCommand> commands;
        std::size_t kept;  // commands left from the end of the list
        bool background;
    };
    const Rect whole{0, 0, 100, 200};
    // A cover must be opaque, square-cornered and fill the screen. The flipped {0, 200, 100, -200}
    // qualifies, as it spans y 0 to 200; the sliding panel spans x 40 to 140 and leaves 40 columns
    // bare.
    const Case cases[] = {
        {"nothing covers", {Panel({10, 10, 20, 20}, 1)}, 1, true},
        {"a cover first", {Panel(whole, 1), Panel({10, 10, 20, 20}, 1)}, 2, false},
        {"the last cover wins",
         {Panel({1, 1, 2, 2}, 1), Panel(whole, 1), Panel({0, 200, 100, -200}, 1),
          Panel({5, 5, 5, 5}, 0.5f)},
         2,
         false},
        {"a see-through cover hides nothing",
         {Panel({3, 3, 3, 3}, 1), Panel(whole, 0.6f)},
         2,
         true},
        {"a rounded cover leaves corners", {Panel({3, 3, 3, 3}, 1), Panel(whole, 1, 8)}, 2, true},
        {"a cover sliding in", {Panel({3, 3, 3, 3}, 1), Panel({40, 0, 100, 200}, 1)}, 2, true},
    };
    // Copied into a list that held another frame's longer one, the same commands are left.
    std::vector<DrawCommand> copied(9, Panel(whole, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DrawCommand> list = c.commands;
        DropHidden(list, screen);
        CopyShown(c.commands, screen, copied);
        EXPECT_EQ(copied, list);
        // Without a cover, one extra command in the clear colour is put in front, so the list is
        // one longer than the commands kept.
        ASSERT_EQ(list.size(), c.kept + (c.background ? 1 : 0));
        if (c.background) {
            EXPECT_TRUE(list[0].backdrop);
            EXPECT_EQ(list[0].color.r, kClearColor.r);
        }
        for (std::size_t i = 0; i < c.kept; ++i) {
            // Both lists are aligned at their ends. With 4 commands and 2 kept, commands 2 and 3
            // are compared with the last two left.
            const DrawCommand& expected = c.commands[c.commands.size() - c.kept + i];
            const DrawCommand& got = list[list.size() - c.kept + i];
            EXPECT_EQ(got.rect.x, expected.rect.x);
            EXPECT_EQ(got.color.a, expected.color.a);
        }
    }
}

}  // namespace
}  // namespace platform::render
