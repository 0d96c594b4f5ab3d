#include "levels/generator/cover_mutation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "levels/solver/board_bits.h"

namespace levels::generator {

namespace {

constexpr int kMaxCells = solver::kMaxBoardSize * solver::kMaxBoardSize;

// Boxes a row apart are neighbours; boxes one apart are when they share a row. Most pairs are
// neither, and tell so without a division (which WebAssembly checks before it divides).
bool AreNeighbours(int size, int boxA, int boxB) {
    const int apart = boxA - boxB;
    if (apart == size || apart == -size) return true;
    if (apart != 1 && apart != -1) return false;
    return std::min(boxA, boxB) % size != 0;
}

using Path = std::vector<int>;
// Two numbers that sort as a pair and cost nothing to make (a std::pair zeroes itself).
using Two = std::array<int, 2>;

Path& At(PathCover& cover, int index) {
    return cover[static_cast<std::size_t>(index)];
}

// Orients `path` so that its end `box` comes last.
void EndWith(Path& path, int box) {
    if (path.back() != box) std::reverse(path.begin(), path.end());
}

// The candidates of one change, kept on the stack: the maker changes a cover hundreds of times
// per level, and a list on the heap for each change cost more than the change. Every list here
// is bounded by the board's cells (four neighbours a cell, two ends a path of two cells or more).
template <typename T>
class Choices {
public:
    void Add(T item) { items_[count_++] = item; }
    bool empty() const { return count_ == 0; }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + count_; }
    T Pick(Random& random) const {
        return items_[static_cast<std::size_t>(random.Below(static_cast<int>(count_)))];
    }

private:
    std::array<T, 4 * kMaxCells> items_;
    std::size_t count_ = 0;
};

// Each change decides on the cover as it is (a path to be turned round is read from its other
// end) and writes nothing before it knows it applies, so a change that does not apply leaves the
// cover as it was and one that does can be taken back from what `undo` kept.
bool HandOverEnd(int size, PathCover& cover, Random& random, CoverUndo* undo) {
    const int count = static_cast<int>(cover.size());
    const int giverIndex = random.Below(count);
    Path& giver = At(cover, giverIndex);
    if (giver.size() < 3) return false;
    const bool turn = random.Below(2) == 0;
    const int cell = turn ? giver.front() : giver.back();
    Choices<Two> takers;  // path index, its end next to `cell`
    for (int index = 0; index < count; ++index) {
        const Path& other = At(cover, index);
        if (&other == &giver) continue;
        for (int end : {other.front(), other.back()}) {
            if (AreNeighbours(size, end, cell)) takers.Add({index, end});
        }
    }
    if (takers.empty()) return false;
    const auto [index, end] = takers.Pick(random);
    if (undo) {
        undo->Keep(cover, giverIndex);
        undo->Keep(cover, index);
    }
    if (turn) std::reverse(giver.begin(), giver.end());
    Path& taker = At(cover, index);
    EndWith(taker, end);
    giver.pop_back();
    taker.push_back(cell);
    return true;
}

bool BiteBack(int size, PathCover& cover, Random& random, CoverUndo* undo) {
    const int index = random.Below(static_cast<int>(cover.size()));
    Path& path = At(cover, index);
    if (path.size() < 4) return false;
    const bool turn = random.Below(2) == 0;
    const std::size_t last = path.size() - 1;
    // The cell `i` places from the end that bites, in the path's order after the turn.
    auto cellAt = [&](std::size_t i) { return turn ? path[last - i] : path[i]; };
    Choices<std::size_t> targets;
    for (std::size_t i = 0; i + 2 < path.size(); ++i) {
        if (AreNeighbours(size, cellAt(i), cellAt(last))) targets.Add(i);
    }
    if (targets.empty()) return false;
    const std::size_t at = targets.Pick(random);
    if (undo) undo->Keep(cover, index);
    if (turn) std::reverse(path.begin(), path.end());
    std::reverse(path.begin() + static_cast<std::ptrdiff_t>(at) + 1, path.end());
    return true;
}

// A path is cut in two at a random place, then two paths whose ends touch are joined (not the
// two halves again). The cover after the cut is looked at through its ends alone, path `count`
// being the tail of the cut; nothing is changed unless a join is found.
bool CutAndJoin(int size, PathCover& cover, Random& random, CoverUndo* undo) {
    const int count = static_cast<int>(cover.size());
    const int cutIndex = random.Below(count);
    Path& cut = At(cover, cutIndex);
    if (cut.size() < 4) return false;
    const auto at = static_cast<std::size_t>(2 + random.Below(static_cast<int>(cut.size()) - 3));
    auto front = [&](int index) { return index == count ? cut[at] : At(cover, index).front(); };
    auto back = [&](int index) {
        return index == cutIndex ? cut[at - 1]
               : index == count  ? cut.back()
                                 : At(cover, index).back();
    };

    // Every pair of paths a < b with touching ends, once per touching pair of ends, in the order
    // of a, then b: each end's neighbours looked up among the ends by cell.
    std::array<std::int8_t, kMaxCells> endOwner;  // by box - 1: the path ending there + 1, or 0
    std::fill_n(endOwner.begin(), size * size, std::int8_t{0});
    for (int index = 0; index <= count; ++index) {
        for (int end : {front(index), back(index)})
            endOwner[static_cast<std::size_t>(end - 1)] = static_cast<std::int8_t>(index + 1);
    }
    Choices<Two> joins;
    for (int a = 0; a <= count; ++a) {
        for (int ea : {front(a), back(a)}) {
            // The neighbours of ea: above, below, left and right, where the board has them.
            const int column = (ea - 1) % size;
            const std::array<int, 4> around = {
                ea > size ? ea - size : 0, ea + size <= size * size ? ea + size : 0,
                column > 0 ? ea - 1 : 0, column < size - 1 ? ea + 1 : 0};
            for (int eb : around) {
                if (eb == 0) continue;
                const int b = endOwner[static_cast<std::size_t>(eb - 1)] - 1;
                if (b <= a || (a == cutIndex && b == count)) continue;
                // A path of one cell has that cell for both ends, and counts twice.
                if (front(b) == eb) joins.Add({a, b});
                if (back(b) == eb) joins.Add({a, b});
            }
        }
    }
    if (joins.empty()) return false;
    std::sort(joins.begin(), joins.end());
    const auto [a, b] = joins.Pick(random);
    // Pick a touching pair of ends again, at random when there are several.
    Choices<Two> ends;
    for (int ea : {front(a), back(a)}) {
        for (int eb : {front(b), back(b)}) {
            if (AreNeighbours(size, ea, eb)) ends.Add({ea, eb});
        }
    }
    const auto [ea, eb] = ends.Pick(random);

    if (undo) {
        undo->Keep(cover, cutIndex);
        undo->Keep(cover, a);
        if (b < count) {
            undo->Keep(cover, b);
            undo->KeepMoveToEnd(b);
        }
    }
    // The cut, kept in place: the head stays where the path was, the tail is held aside and
    // becomes the last path. The joined path takes a's place and b's is dropped.
    std::array<int, kMaxCells> tail;
    const auto tailEnd =
        std::copy(cut.begin() + static_cast<std::ptrdiff_t>(at), cut.end(), tail.begin());
    cut.resize(at);
    Path& pa = At(cover, a);
    EndWith(pa, ea);
    if (b == count) {
        if (tail.front() == eb) {
            pa.insert(pa.end(), tail.begin(), tailEnd);
        } else {
            pa.insert(pa.end(), std::make_reverse_iterator(tailEnd), tail.rend());
        }
        return true;
    }
    Path& pb = At(cover, b);
    if (pb.front() != eb) std::reverse(pb.begin(), pb.end());
    pa.insert(pa.end(), pb.begin(), pb.end());
    // b's memory holds the tail, moved to the end behind the paths after b.
    pb.assign(tail.begin(), tailEnd);
    std::rotate(cover.begin() + b, cover.begin() + b + 1, cover.end());
    return true;
}

}  // namespace

void CoverUndo::Clear() {
    keptPaths_ = 0;
    keptCells_ = 0;
    movedToEnd_ = -1;
}

void CoverUndo::Keep(const PathCover& cover, int index) {
    for (int kept = 0; kept < keptPaths_; ++kept) {
        if (paths_[static_cast<std::size_t>(kept)].index == index) return;
    }
    const Path& path = cover[static_cast<std::size_t>(index)];
    const int length = static_cast<int>(path.size());
    paths_[static_cast<std::size_t>(keptPaths_++)] = {index, keptCells_, length};
    std::copy(path.begin(), path.end(), cells_.begin() + keptCells_);
    keptCells_ += length;
}

void CoverUndo::Restore(PathCover& cover) const {
    if (movedToEnd_ >= 0) std::rotate(cover.begin() + movedToEnd_, cover.end() - 1, cover.end());
    for (int kept = 0; kept < keptPaths_; ++kept) {
        const KeptPath& path = paths_[static_cast<std::size_t>(kept)];
        const auto first = cells_.begin() + path.first;
        cover[static_cast<std::size_t>(path.index)].assign(first, first + path.length);
    }
}

bool MutateCover(int size, PathCover& cover, Random& random, CoverUndo* undo) {
    switch (random.Below(3)) {
        case 0:
            return HandOverEnd(size, cover, random, undo);
        case 1:
            return BiteBack(size, cover, random, undo);
        default:
            return CutAndJoin(size, cover, random, undo);
    }
}

}  // namespace levels::generator
