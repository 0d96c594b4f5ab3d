#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/draw/damage.h"
#include "platform/draw/draw_list.h"

namespace platform::render {

// A draw list flattened for a painter in another language (the browser page's canvas): one
// record of numbers per command and one text buffer, read straight from memory. Records are in
// canvas coordinates: origin top-left, y down, sizes positive.
// Makes a draw list start with what covers the whole screen: the commands an opaque
// whole-screen panel hides are dropped, and with no such panel the background comes first.
// A phone's canvas then fills each pixel about once instead of two or three times.
void DropHidden(std::vector<DrawCommand>& commands, Screen screen);
// The same for a list kept elsewhere: `out` (its storage reused) becomes `commands` with what
// is hidden dropped, in one pass over them.
void CopyShown(const std::vector<DrawCommand>& commands, Screen screen,
               std::vector<DrawCommand>& out);

struct DrawPacket {
    enum Field : int {
        kKind,
        kLeft,
        kTop,
        kWidth,
        kHeight,
        kRed,  // colour channels 0 … 1
        kGreen,
        kBlue,
        kAlpha,
        kCornerRadius,
        kFontPixels,
        kFlags,      // kBold | kShadow | kBackdrop, plus the alignment times kAlignUnit
        kTextStart,  // byte offset in `text`
        kTextBytes,
        kStride
    };
    enum Flag : int { kBold = 1, kShadow = 2, kBackdrop = 4, kAlignUnit = 8 };

    std::vector<float> records;
    std::string text;               // UTF-8, the commands' texts one after another
    std::vector<PixelRect> bounds;  // each record's PaintedBounds

    int Count() const { return static_cast<int>(records.size()) / kStride; }
    // Refills the packet from `commands` for a screen of this size; keeps the storage.
    void Fill(const std::vector<DrawCommand>& commands, Screen screen);
    // What repainting each of `rects` takes: for each in turn, the number of records that may
    // reach it, then their indices in painting order. The page then walks a few records per
    // rectangle instead of the whole list. Keeps `lists`'s storage.
    void ListPainted(const std::vector<PixelRect>& rects, std::vector<int>& lists) const;
};

}  // namespace platform::render
