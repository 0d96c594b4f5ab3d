#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "levels/solver/board_bits.h"
#include "levels/solver/solver.h"

namespace levels::solver {

// The most pairs a search takes: 16 on one word, which every stored level fits, and more on
// larger boards, whose unique puzzles need many short paths. The state of one node holds every
// path end, so the one-word search keeps its smaller state.
constexpr int MaxSearchPairs(int words) {
    return words == 1 ? 16 : 24;
}
inline constexpr int kMaxSearchPairs = MaxSearchPairs(kMaxWords);

struct SearchStats {
    std::int64_t nodes = 0;       // extensions tried, forced or guessed
    std::int64_t guessNodes = 0;  // nodes where more than one extension remained
    int firstGuessDepth = -1;     // guesses on the branch of the first solution found
};

// The rules a search may use; a weaker set makes it guess where a stronger one deduces.
enum class SearchRules { kAll, kEndsOnly };

// The search of levels/solver/path_search.h on boards of BoardBits<Words>; PathSearch picks the
// fewest words the puzzle's board fits in. A board that fits fewer words is searched the same
// way, node for node.
template <int Words>
class SizedSearch {
public:
    SizedSearch(const Puzzle& puzzle, bool mustCover, SearchRules rules);

    bool valid() const { return valid_; }
    std::int64_t Count(std::int64_t cap, bool recordFirst);
    void SetNodeLimit(std::int64_t limit) { nodeLimit_ = limit; }
    bool gaveUp() const { return gaveUp_; }
    const std::optional<Solution>& first() const { return first_; }
    std::vector<Solution> Collect(std::int64_t cap);
    const SearchStats& stats() const { return stats_; }

private:
    using Set = CellSet<Words>;
    struct State {
        Set empty{};
        Set ends{};                // current path ends of unjoined pairs
        std::uint32_t active = 0;  // pairs not yet joined
        std::array<std::uint8_t, 2 * MaxSearchPairs(Words)> end{};
    };
    struct Move {
        std::int8_t endIndex;
        std::uint8_t cell;
    };

    void Explore(State state, int guesses);
    bool RegionsCanBeFilled(const State& state) const;
    static void Apply(State& state, int endIndex, int cell);
    void RecordSolution(int guesses);
    Solution CurrentSolution() const;

    const BoardBits<Words>& bits_;
    bool mustCover_;
    SearchRules rules_;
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
    SearchStats stats_;
};

}  // namespace levels::solver
