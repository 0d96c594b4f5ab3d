#include "platform/render/shape_edges.h"

#include <algorithm>
#include <bit>

namespace platform::render {

namespace {

// Room for a few screens of shapes: a 12 x 12 board's dots and cells take a few tens of
// thousands of bytes and rows.
constexpr std::size_t kMaxEntries = 2048;
constexpr std::size_t kSlots = 4096;  // a power of two, twice the entries: short probes
constexpr std::size_t kMaxRows = std::size_t{1} << 15;
constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
// A shape bigger than this share of the room is worked out as it is painted: one panel would
// crowd out the rest.
constexpr std::size_t kLargestShare = 8;

enum Kind { kRoundedRect, kDisc };

std::uint64_t Hash(const float* values, int count, std::uint64_t seed) {
    std::uint64_t h = seed * 0x9e3779b97f4a7c15ull;
    for (int i = 0; i < count; ++i)
        h = (h ^ std::bit_cast<std::uint32_t>(values[i])) * 0x100000001b3ull;
    return h ^ (h >> 29);
}

}  // namespace

// Appends a shape's rows to the cache, or drops them all when they do not fit.
class ShapeEdgeCache::Recorder final : public EdgeRecorder {
public:
    explicit Recorder(ShapeEdgeCache& cache)
        : cache_(cache), firstRow_(cache.rows_.size()), firstByte_(cache.bytes_.size()) {}

    std::uint8_t* Row(const EdgeRow& row) override {
        std::size_t size = static_cast<std::size_t>(row.leftTo - row.leftFrom) +
                           static_cast<std::size_t>(row.rightTo - row.rightFrom);
        std::size_t offset = cache_.bytes_.size();
        if (cache_.rows_.size() - firstRow_ + 1 > kMaxRows / kLargestShare ||
            offset + size + kEdgeSlack - firstByte_ > kMaxBytes / kLargestShare ||
            cache_.rows_.size() + 1 > kMaxRows || offset + size + kEdgeSlack > kMaxBytes) {
            dropped_ = true;
            return nullptr;
        }
        cache_.rows_.push_back(row);
        cache_.rows_.back().offset = static_cast<std::uint32_t>(offset);
        cache_.bytes_.resize(offset + size + kEdgeSlack);
        return cache_.bytes_.data() + offset;
    }

    // Takes the rows back when the shape was dropped; whether it was kept.
    bool Finish() {
        if (!dropped_) {
            // The spare bytes of the last row are the next shape's to use.
            if (cache_.rows_.size() > firstRow_) {
                const EdgeRow& last = cache_.rows_.back();
                cache_.bytes_.resize(last.offset +
                                     static_cast<std::size_t>(last.leftTo - last.leftFrom) +
                                     static_cast<std::size_t>(last.rightTo - last.rightFrom));
            }
            return true;
        }
        cache_.rows_.resize(firstRow_);
        cache_.bytes_.resize(firstByte_);
        return false;
    }
    std::size_t FirstRow() const { return firstRow_; }

private:
    ShapeEdgeCache& cache_;
    std::size_t firstRow_, firstByte_;
    bool dropped_ = false;
};

void ShapeEdgeCache::Reserve() {
    if (!slots_.empty()) return;
    entries_.reserve(kMaxEntries);
    slots_.assign(kSlots, -1);
    rows_.reserve(kMaxRows);
    bytes_.reserve(kMaxBytes);
}

int ShapeEdgeCache::Find(const Key& key, bool& found) {
    Reserve();
    const float values[] = {key.left, key.top, key.right, key.bottom, key.radius};
    const std::uint64_t seed = static_cast<std::uint64_t>(key.kind) << 40 ^
                               static_cast<std::uint64_t>(key.width) << 20 ^
                               static_cast<std::uint64_t>(key.height);
    for (auto slot = static_cast<std::size_t>(Hash(values, 5, seed) & (kSlots - 1));;
         slot = (slot + 1) & (kSlots - 1)) {
        int index = slots_[slot];
        if (index < 0) {
            found = false;
            return static_cast<int>(slot);
        }
        if (entries_[static_cast<std::size_t>(index)].key == key) {
            found = true;
            return index;
        }
    }
}

template <class Record>
int ShapeEdgeCache::Keep(const Key& key, Record record) {
    bool found = false;
    int at = Find(key, found);
    if (found) return at;
    if (entries_.size() >= kMaxEntries) return -1;
    Recorder recorder(*this);
    record(recorder);
    std::size_t first = recorder.FirstRow();
    if (!recorder.Finish()) return -1;
    entries_.push_back(
        {key, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(rows_.size() - first)});
    slots_[static_cast<std::size_t>(at)] = static_cast<int>(entries_.size() - 1);
    return static_cast<int>(entries_.size() - 1);
}

int ShapeEdgeCache::RoundedRect(int width, int height, Box box, float radius) {
    return Keep({kRoundedRect, width, height, box.left, box.top, box.right, box.bottom, radius},
                [&](EdgeRecorder& r) { RecordRectEdges(width, height, box, radius, r); });
}

int ShapeEdgeCache::Disc(int width, int height, Box box) {
    return Keep({kDisc, width, height, box.left, box.top, box.right, box.bottom, 0},
                [&](EdgeRecorder& r) { RecordEllipseEdges(width, height, box, r); });
}

ShapeEdges ShapeEdgeCache::Edges(int entry) const {
    if (entry < 0) return {};
    const Entry& e = entries_[static_cast<std::size_t>(entry)];
    return {rows_.data() + e.firstRow, static_cast<int>(e.rows), bytes_.data()};
}

void ShapeEdgeCache::Trim() {
    if (entries_.size() * 2 < kMaxEntries && rows_.size() * 2 < kMaxRows &&
        bytes_.size() * 2 < kMaxBytes)
        return;
    entries_.clear();
    rows_.clear();
    bytes_.clear();
    std::fill(slots_.begin(), slots_.end(), -1);
}

}  // namespace platform::render
