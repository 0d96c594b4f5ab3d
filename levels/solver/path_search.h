#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "levels/solver/sized_search.h"
#include "levels/solver/solver.h"

namespace levels::solver {

// Depth-first search over path sets. Every pair grows from both of its dots; each node extends the
// most constrained dot, so every path set is reached by exactly one branch and counts are exact.
// The pruning only removes nodes that no completion can come from:
//  - an empty cell needs two neighbours that can still link to it (empty cells or path ends);
//  - an empty cell with exactly two such neighbours forces every path end among them into it;
//  - every empty region needs a pair with both ends on its border, and a pair that is the only
//    one able to fill a region cannot fill a second one;
//  - both ends of a pair must touch a common empty region or each other.
// The first two rules only hold when every cell has to be covered.
// The board is kept in the fewest 64-bit words it fits in, so that boards up to 8 x 8 keep their
// one-word search.
class PathSearch {
public:
    using Stats = SearchStats;
    using Rules = SearchRules;

    PathSearch(const Puzzle& puzzle, bool mustCover, Rules rules = Rules::kAll);

    // False for a malformed puzzle (bad size, bad or repeated boxes, too many pairs).
    bool valid() const;

    // Number of path sets, up to cap; with recordFirst the first one found is kept.
    std::int64_t Count(std::int64_t cap, bool recordFirst = false);
    // Stops later counts after this many nodes; gaveUp() then says the count is incomplete.
    void SetNodeLimit(std::int64_t limit);
    bool gaveUp() const;
    const std::optional<Solution>& first() const;
    // Every path set, up to cap, in the order the search finds them.
    std::vector<Solution> Collect(std::int64_t cap);
    const Stats& stats() const;

private:
    using Sized = std::variant<SizedSearch<1>, SizedSearch<2>, SizedSearch<3>>;
    static_assert(std::variant_size_v<Sized> == kMaxWords);
    static Sized Make(const Puzzle& puzzle, bool mustCover, Rules rules);

    Sized search_;
};

}  // namespace levels::solver
