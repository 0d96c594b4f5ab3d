#pragma once

#include <cstddef>

namespace platform::render {

// The bookkeeping of a cache kept in room taken once: a table of `slots` entries never more than
// half full (a probe or two finds an entry) and `bytes` handed out front to back. Nothing is
// freed one entry at a time; once an entry finds no room, the cache is emptied whole.
class FixedRoom {
public:
    FixedRoom(int slots, std::size_t bytes) : slots_(slots), bytes_(bytes) {}

    // The offset of `need` bytes for one more entry, or none when the table or the bytes would
    // pass their limit: the room is then full.
    bool Take(std::size_t need, std::size_t& offset) {
        if (2 * (kept_ + 1) > slots_ || bytes_ - used_ < need) {
            full_ = true;
            return false;
        }
        offset = used_;
        used_ += need;
        ++kept_;
        return true;
    }
    // Empties the room once an entry found none; whether it did, so the cache forgets its table.
    bool ClearIfFull() {
        if (!full_) return false;
        used_ = 0;
        kept_ = 0;
        full_ = false;
        return true;
    }
    int Kept() const { return kept_; }

private:
    int slots_;
    std::size_t bytes_, used_ = 0;
    int kept_ = 0;
    bool full_ = false;
};

}  // namespace platform::render
