#include "levels/generator/cover_mutation.h"

#include <algorithm>
#include <cstdlib>

namespace levels::generator {

namespace {

bool AreNeighbours(int size, int boxA, int boxB) {
    const int a = boxA - 1, b = boxB - 1;
    return std::abs(a / size - b / size) + std::abs(a % size - b % size) == 1;
}

using Path = std::vector<int>;

Path& At(PathCover& cover, int index) {
    return cover[static_cast<std::size_t>(index)];
}

// Orients `path` so that its end `box` comes last.
void EndWith(Path& path, int box) {
    if (path.back() != box) std::reverse(path.begin(), path.end());
}

bool HandOverEnd(int size, PathCover& cover, Random& random) {
    const int count = static_cast<int>(cover.size());
    Path& giver = At(cover, random.Below(count));
    if (giver.size() < 3) return false;
    if (random.Below(2) == 0) std::reverse(giver.begin(), giver.end());
    const int cell = giver.back();
    std::vector<std::pair<int, int>> takers;  // path index, its end next to `cell`
    for (int index = 0; index < count; ++index) {
        const Path& other = At(cover, index);
        if (&other == &giver) continue;
        for (int end : {other.front(), other.back()}) {
            if (AreNeighbours(size, end, cell)) takers.emplace_back(index, end);
        }
    }
    if (takers.empty()) return false;
    const auto [index, end] =
        takers[static_cast<std::size_t>(random.Below(static_cast<int>(takers.size())))];
    Path& taker = At(cover, index);
    EndWith(taker, end);
    giver.pop_back();
    taker.push_back(cell);
    return true;
}

bool BiteBack(int size, PathCover& cover, Random& random) {
    Path& path = At(cover, random.Below(static_cast<int>(cover.size())));
    if (path.size() < 4) return false;
    if (random.Below(2) == 0) std::reverse(path.begin(), path.end());
    std::vector<std::size_t> targets;
    for (std::size_t i = 0; i + 2 < path.size(); ++i) {
        if (AreNeighbours(size, path[i], path.back())) targets.push_back(i);
    }
    if (targets.empty()) return false;
    const std::size_t at =
        targets[static_cast<std::size_t>(random.Below(static_cast<int>(targets.size())))];
    std::reverse(path.begin() + static_cast<std::ptrdiff_t>(at) + 1, path.end());
    return true;
}

bool CutAndJoin(int size, PathCover& cover, Random& random) {
    const int count = static_cast<int>(cover.size());
    const int cutIndex = random.Below(count);
    Path& cut = At(cover, cutIndex);
    if (cut.size() < 4) return false;
    const auto at = static_cast<std::ptrdiff_t>(2 + random.Below(static_cast<int>(cut.size()) - 3));
    PathCover next = cover;
    Path& head = At(next, cutIndex);
    Path tail(head.begin() + at, head.end());
    head.erase(head.begin() + at, head.end());
    next.push_back(std::move(tail));

    std::vector<std::pair<int, int>> joins;
    const int nextCount = static_cast<int>(next.size());
    for (int a = 0; a < nextCount; ++a) {
        for (int b = a + 1; b < nextCount; ++b) {
            if ((a == cutIndex && b == nextCount - 1)) continue;
            const Path& pa = At(next, a);
            const Path& pb = At(next, b);
            for (int ea : {pa.front(), pa.back()}) {
                for (int eb : {pb.front(), pb.back()}) {
                    if (AreNeighbours(size, ea, eb)) joins.emplace_back(a, b);
                }
            }
        }
    }
    if (joins.empty()) return false;
    const auto [a, b] =
        joins[static_cast<std::size_t>(random.Below(static_cast<int>(joins.size())))];
    Path& pa = At(next, a);
    Path& pb = At(next, b);
    // Pick a touching pair of ends again, at random when there are several.
    std::vector<std::pair<int, int>> ends;
    for (int ea : {pa.front(), pa.back()}) {
        for (int eb : {pb.front(), pb.back()}) {
            if (AreNeighbours(size, ea, eb)) ends.emplace_back(ea, eb);
        }
    }
    const auto [ea, eb] =
        ends[static_cast<std::size_t>(random.Below(static_cast<int>(ends.size())))];
    EndWith(pa, ea);
    if (pb.front() != eb) std::reverse(pb.begin(), pb.end());
    pa.insert(pa.end(), pb.begin(), pb.end());
    next.erase(next.begin() + b);
    cover = std::move(next);
    return true;
}

}  // namespace

bool MutateCover(int size, PathCover& cover, Random& random) {
    switch (random.Below(3)) {
        case 0:
            return HandOverEnd(size, cover, random);
        case 1:
            return BiteBack(size, cover, random);
        default:
            return CutAndJoin(size, cover, random);
    }
}

}  // namespace levels::generator
