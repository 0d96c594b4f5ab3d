#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "platform/render/fixed_room.h"

namespace platform::render {

// The whole masks of texts painted lately, each composed once and blended from here as often
// as it is painted: a whole repaint paints a text once for each band it crosses, and a frame
// mostly repeats the texts of the frame before. Fixed room, taken once and touched only as
// masks fill it; when a mask finds none, ClearIfFull empties the cache.
class TextMaskCache {
public:
    struct Key {
        std::string_view text;
        int pixels;
        bool bold;
        TextAlign align;
    };
    // Coverage in rows of `width`, and per row the columns [first, last) that have any.
    struct Mask {
        int width = 0, height = 0;
        std::uint8_t* alpha = nullptr;
        std::uint16_t* runs = nullptr;
    };

    // Room for half of `slots` masks (a power of two) and `bytes` of their coverage, runs
    // and texts.
    TextMaskCache(int slots, std::size_t bytes);
    TextMaskCache(const TextMaskCache&) = delete;
    TextMaskCache& operator=(const TextMaskCache&) = delete;

    // The mask kept for the key, or none. Valid until ClearIfFull empties the cache.
    const Mask* Find(const Key& key) const;
    // A new mask for the key, its coverage zero and its runs to fill; none when there is no
    // room (the cache is then full).
    const Mask* Add(const Key& key, int width, int height);
    // Forgets every mask once one has found no room. Call it between texts.
    void ClearIfFull();

private:
    struct Entry {
        std::uint64_t hash = 0;
        bool used = false;
        Key key;  // its text in bytes_
        Mask mask;
    };
    static std::uint64_t Hash(const Key& key);
    std::size_t Slot(const Key& key, std::uint64_t hash) const;

    struct FreeBytes {
        void operator()(std::uint8_t* bytes) const { std::free(bytes); }
    };
    std::vector<Entry> entries_;  // open addressing, kept at most half full
    std::unique_ptr<std::uint8_t[], FreeBytes> bytes_;
    FixedRoom room_;
};

}  // namespace platform::render
