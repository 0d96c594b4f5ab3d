#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "levels/solver/board_bits.h"
#include "levels/solver/solver.h"

namespace levels::solver {

inline constexpr int kMaxSearchPairs = 16;

// Depth-first search over path sets. Every pair grows from both of its dots; each node extends the
// most constrained dot, so every path set is reached by exactly one branch and counts are exact.
// The pruning only removes nodes that no completion can come from:
//  - an empty cell needs two neighbours that can still link to it (empty cells or path ends);
//  - an empty cell with exactly two such neighbours forces every path end among them into it;
//  - every empty region needs a pair with both ends on its border, and a pair that is the only
//    one able to fill a region cannot fill a second one;
//  - both ends of a pair must touch a common empty region or each other.
// The first two rules only hold when every cell has to be covered.
class PathSearch {
public:
    struct Stats {
        std::int64_t nodes = 0;       // extensions tried, forced or guessed
        std::int64_t guessNodes = 0;  // nodes where more than one extension remained
        int firstGuessDepth = -1;     // guesses on the branch of the first solution found
    };

    // The rules a search may use; a weaker set makes it guess where a stronger one deduces.
    enum class Rules { kAll, kEndsOnly };

    PathSearch(const Puzzle& puzzle, bool mustCover, Rules rules = Rules::kAll);

    // False for a malformed puzzle (bad size, bad or repeated boxes, too many pairs).
    bool valid() const { return valid_; }

    // Number of path sets, up to cap; with recordFirst the first one found is kept.
    std::int64_t Count(std::int64_t cap, bool recordFirst = false);
    // Stops later counts after this many nodes; gaveUp() then says the count is incomplete.
    void SetNodeLimit(std::int64_t limit) { nodeLimit_ = limit; }
    bool gaveUp() const { return gaveUp_; }
    const std::optional<Solution>& first() const { return first_; }
    // Every path set, up to cap, in the order the search finds them.
    std::vector<Solution> Collect(std::int64_t cap);
    const Stats& stats() const { return stats_; }

private:
    struct State {
        std::uint64_t empty = 0;
        std::uint64_t ends = 0;    // current path ends of unjoined pairs
        std::uint32_t active = 0;  // pairs not yet joined
        std::array<std::int8_t, 2 * kMaxSearchPairs> end{};
    };
    struct Move {
        std::int8_t endIndex;
        std::int8_t cell;
    };

    void Explore(State state, int guesses);
    bool RegionsCanBeFilled(const State& state) const;
    static void Apply(State& state, int endIndex, int cell);
    void RecordSolution(int guesses);
    Solution CurrentSolution() const;

    BoardBits bits_;
    bool mustCover_;
    Rules rules_;
    bool valid_ = false;
    int pairCount_ = 0;
    State start_;
    std::vector<Move> moves_;
    std::int64_t cap_ = 0;
    std::int64_t nodeLimit_ = std::numeric_limits<std::int64_t>::max();
    bool gaveUp_ = false;
    std::int64_t found_ = 0;
    bool recordFirst_ = false;
    bool trackMoves_ = false;
    std::optional<Solution> first_;
    std::vector<Solution>* collected_ = nullptr;
    Stats stats_;
};

}  // namespace levels::solver
