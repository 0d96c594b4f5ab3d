/*
 * Keeps finished text masks in one fixed block, found by text, size, weight and alignment through
 * an open-addressed table. Adding a mask takes a single piece of the block for its coverage, runs
 * and a copy of its text, then hands it out for the caller to fill. Pointers into the block hold
 * until the cache is emptied.
 */
#include "platform/render/text_masks.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace platform::render {

namespace {
// Masks' runs are 16-bit and their starts aligned for them, and for the next mask's.
constexpr std::size_t kAlign = 8;
std::size_t Aligned(std::size_t n) {
    // Rounds up to a multiple of 8: 13 becomes 20, then 16, while 16 stays 16.
    return (n + kAlign - 1) & ~(kAlign - 1);
}
}  // namespace

TextMaskCache::TextMaskCache(int slots, std::size_t bytes)
    : entries_(static_cast<std::size_t>(slots)),
      bytes_(static_cast<std::uint8_t*>(std::calloc(bytes, 1))),
      room_(slots, bytes) {
    if (!bytes_) throw std::bad_alloc();
}

std::uint64_t TextMaskCache::Hash(const Key& key) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : key.text)
        hash = (hash ^ c) * 1099511628211ull;
    hash = (hash ^ static_cast<std::uint64_t>(key.pixels)) * 1099511628211ull;
    hash = (hash ^ (key.bold ? 1u : 0u)) * 1099511628211ull;
    return (hash ^ static_cast<std::uint64_t>(key.align)) * 1099511628211ull;
}

// The key's entry, or the free slot it would take.
std::size_t TextMaskCache::Slot(const Key& key, std::uint64_t hash) const {
    const std::size_t mask = entries_.size() - 1;
    // The multiplications in the hash carry only upwards, so high bits are folded into the low
    // ones that pick the slot.
    for (std::size_t at = (hash ^ (hash >> 29)) & mask;; at = (at + 1) & mask) {
        const Entry& entry = entries_[at];
        if (!entry.used) return at;
        if (entry.hash == hash && entry.key.pixels == key.pixels && entry.key.bold == key.bold &&
            entry.key.align == key.align && entry.key.text == key.text)
            return at;
    }
}

const TextMaskCache::Mask* TextMaskCache::Find(const Key& key) const {
    const Entry& entry = entries_[Slot(key, Hash(key))];
    return entry.used ? &entry.mask : nullptr;
}

const TextMaskCache::Mask* TextMaskCache::Add(const Key& key, int width, int height) {
    const std::uint64_t hash = Hash(key);
    const std::size_t area = static_cast<std::size_t>(width) * height;
    // Each row has two 16-bit run ends, hence 4 bytes: a 100 by 20 mask of a 5-byte text needs
    // 2000 + 80 + 8 = 2088.
    const std::size_t need =
        Aligned(area) + Aligned(static_cast<std::size_t>(height) * 4) + Aligned(key.text.size());
    std::size_t offset = 0;
    if (!room_.Take(need, offset)) return nullptr;
    Entry& entry = entries_[Slot(key, hash)];
    std::uint8_t* at = bytes_.get() + offset;
    entry.used = true;
    entry.hash = hash;
    entry.mask.width = width;
    entry.mask.height = height;
    entry.mask.alpha = at;
    std::memset(at, 0, area);  // room used before the cache was last emptied
    at += Aligned(area);
    // Unlike the coverage, the runs are not cleared, so the caller must write both ends for every
    // row before the mask is blended.
    entry.mask.runs = reinterpret_cast<std::uint16_t*>(at);
    at += Aligned(static_cast<std::size_t>(height) * 4);
    std::copy(key.text.begin(), key.text.end(), reinterpret_cast<char*>(at));
    // The key views the copied text, since the caller's string may be gone by the next lookup.
    entry.key = {
        {reinterpret_cast<const char*>(at), key.text.size()}, key.pixels, key.bold, key.align};
    return &entry.mask;
}

void TextMaskCache::ClearIfFull() {
    if (room_.ClearIfFull()) std::fill(entries_.begin(), entries_.end(), Entry{});
}

}  // namespace platform::render
