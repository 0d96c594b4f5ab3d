#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/shapes.h"

namespace platform::render {

// The anti-aliased edge coverage of the rounded rectangles and discs of a frame, worked out
// once for each shape at its place and kept: a screen's shapes stand still between frames, and
// working out their corners and rims pixel by pixel cost more than painting them. The coverage
// is FillRect's and FillEllipse's own, for the whole buffer, so a shape comes out the same
// from here as worked out afresh, whatever part of the frame is painted.
class ShapeEdgeCache {
public:
    // A shape's entry, worked out if it is not kept yet; -1 when the cache has no room for it
    // (it is then worked out as it is painted, to the same pixels). Entries stay until the
    // next Trim.
    int RoundedRect(int width, int height, Box box, float radius);
    int Disc(int width, int height, Box box);
    ShapeEdges Edges(int entry) const;
    // Between frames: empties the cache once it is half full, so the entries the coming frame
    // adds fit without any growing.
    void Trim();

private:
    struct Key {
        int kind, width, height;
        float left, top, right, bottom, radius;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        std::uint32_t firstRow, rows;
    };
    class Recorder;
    // The entry of `key`, found (`found` set) or else the free slot it would take.
    int Find(const Key& key, bool& found);
    template <class Record>
    int Keep(const Key& key, Record record);
    void Reserve();

    std::vector<Entry> entries_;
    std::vector<int> slots_;  // open addressing into entries_, -1 for none
    std::vector<EdgeRow> rows_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace platform::render
