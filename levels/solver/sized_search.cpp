/*
 * Counts sets of cell-disjoint paths by depth-first search over bit masks of the board. The
 * constructor checks the puzzle and builds a start state; a count clears the previous results and
 * explores from a copy of that state. Forced moves advance a state in place, while a guess
 * recurses into its options after a check of the empty regions. When solutions are kept, moves go
 * on a shared stack and the paths are rebuilt by replaying it. Cap, limit and tallies are members
 * shared by the whole recursion, so one object can run only one count at a time.
 */
#include "levels/solver/sized_search.h"

#include <algorithm>
#include <bit>

namespace levels::solver {

namespace {

// Masks over the whole board: a cell can be set here without being in the counted set, so callers
// intersect with the cells they care about.
template <int Words>
struct NeighbourCounts {
    CellSet<Words> atLeastTwo;
    CellSet<Words> atLeastThree;
};

// Bit-sliced count, per cell, of how many of its four neighbours lie in `cells`.
template <int Words>
NeighbourCounts<Words> CountNeighboursIn(const BoardBits<Words>& bits, CellSet<Words> cells) {
    using Set = CellSet<Words>;
    const Set e = bits.WithEastIn(cells);
    const Set w = bits.WithWestIn(cells);
    const Set n = bits.WithNorthIn(cells);
    const Set s = bits.WithSouthIn(cells);
    const Set ewBoth = e & w;
    const Set nsBoth = n & s;
    const Set ewOne = e ^ w;
    const Set nsOne = n ^ s;
    // Two neighbours are either an opposite pair or one from each axis; three are an opposite pair
    // plus one from the other axis. With east, west and north present, ewBoth and n set both
    // masks.
    return {ewBoth | nsBoth | (ewOne & nsOne), (ewBoth & (n | s)) | (nsBoth & (e | w))};
}

// The board BoardBits<Words> is built for: the puzzle's own when it fits those words; a
// puzzle that does not is refused anyway.
template <int Words>
int BoardSizeIn(int size) {
    const int clamped = std::clamp(size, 1, kMaxBoardSize);
    return FitsWords(clamped, Words) ? clamped : 1;
}

}  // namespace

// An early return leaves valid_ false, which makes Count return 0. The size and pair checks come
// first because the cell lookups and the writes to the fixed end array rely on them.
template <int Words>
SizedSearch<Words>::SizedSearch(const Puzzle& puzzle, bool mustCover, SearchRules rules)
    : bits_(SharedBoardBits<Words>(BoardSizeIn<Words>(puzzle.size))),
      mustCover_(mustCover),
      rules_(rules) {
    pairCount_ = static_cast<int>(puzzle.pairs.size());
    if (puzzle.size < 1 || puzzle.size > kMaxBoardSize || !FitsWords(puzzle.size, Words) ||
        pairCount_ < 1 || pairCount_ > MaxSearchPairs(Words)) {
        return;
    }
    const int boxes = puzzle.size * puzzle.size;
    Set dots{};
    for (int p = 0; p < pairCount_; ++p) {
        const Pair& pair = puzzle.pairs[static_cast<std::size_t>(p)];
        for (int side = 0; side < 2; ++side) {
            const int box = side == 0 ? pair.first : pair.second;
            if (box < 1 || box > boxes) return;
            const int cell = bits_.CellOfBox(box);
            // Catches a box shared by two pairs as well as a pair whose two dots coincide.
            if (Any(dots & Bit<Words>(cell))) return;
            dots |= Bit<Words>(cell);
            // Pair p owns indexes 2p and 2p + 1, so endIndex ^ 1 is the partner and endIndex / 2
            // the pair: index 5 belongs to pair 2 and its partner is 4.
            start_.end[static_cast<std::size_t>(2 * p + side)] = static_cast<std::uint8_t>(cell);
        }
    }
    start_.empty = bits_.board() & ~dots;
    start_.ends = dots;
    start_.active = (1U << pairCount_) - 1;
    valid_ = true;
}

template <int Words>
std::int64_t SizedSearch<Words>::Count(std::int64_t cap, bool recordFirst) {
    cap_ = cap;
    found_ = 0;
    recordFirst_ = recordFirst;
    first_.reset();
    stats_ = {};
    gaveUp_ = false;
    moves_.clear();
    // Only a solution that is kept needs the moves that led to it.
    trackMoves_ = recordFirst || collected_ != nullptr;
    // A cap of zero must stop here, since the search tests the cap only after a child has been
    // explored and could already have recorded a solution.
    if (!valid_ || cap <= 0) return 0;
    Explore(start_, 0);
    return found_;
}

// Moves one path end a single step. Joining the partner retires the pair and leaves its end
// entries stale, so they may be read only while the pair's active bit is set.
template <int Words>
void SizedSearch<Words>::Apply(State& state, int endIndex, int cell) {
    const int here = state.end[static_cast<std::size_t>(endIndex)];
    const int partner = state.end[static_cast<std::size_t>(endIndex ^ 1)];
    if (cell == partner) {
        state.active &= ~(1U << (endIndex / 2));
        state.ends &= ~(Bit<Words>(here) | Bit<Words>(partner));
        return;
    }
    state.empty &= ~Bit<Words>(cell);
    state.ends = (state.ends & ~Bit<Words>(here)) | Bit<Words>(cell);
    state.end[static_cast<std::size_t>(endIndex)] = static_cast<std::uint8_t>(cell);
}

// The state is passed by value and forced moves loop on it, so recursion deepens only with
// guesses. On return moves_ has its entry length again.
template <int Words>
void SizedSearch<Words>::Explore(State state, int guesses) {
    const std::size_t movesAtEntry = moves_.size();
    for (;;) {
        // Tested before completion, so a solution reached exactly as the budget runs out is not
        // recorded and the count is reported as incomplete.
        if (stats_.nodes >= nodeLimit_) {
            gaveUp_ = true;
            break;
        }
        if (state.active == 0) {
            if (!mustCover_ || !Any(state.empty)) RecordSolution(guesses);
            break;
        }
        Set tight{};
        if (mustCover_) {
            const NeighbourCounts<Words> counts =
                CountNeighboursIn(bits_, state.empty | state.ends);
            // This check applies under both rule sets; only the forcing by tight cells below is
            // dropped for kEndsOnly.
            if (Any(state.empty & ~counts.atLeastTwo)) break;
            if (rules_ == SearchRules::kAll) {
                tight = state.empty & counts.atLeastTwo & ~counts.atLeastThree;
            }
        }

        int bestEnd = -1;
        Set bestOptions{};
        // Five exceeds the four options an end can have, so the first live end replaces it.
        int bestCount = 5;
        bool dead = false;
        for (std::uint32_t pending = state.active; pending != 0 && bestCount > 1 && !dead;
             pending &= pending - 1) {
            const int pair = std::countr_zero(pending);
            for (int endIndex = 2 * pair; endIndex <= 2 * pair + 1; ++endIndex) {
                const int here = state.end[static_cast<std::size_t>(endIndex)];
                const int partner = state.end[static_cast<std::size_t>(endIndex ^ 1)];
                const Set around = bits_.neighbours(here);
                Set options = around & (state.empty | Bit<Words>(partner));
                const Set forced = around & tight;
                if (Any(forced)) {
                    // One end can step into only one of two tight cells, and leaving takes away a
                    // neighbour the other needs.
                    if (Any(WithoutLowest(forced))) {
                        dead = true;
                        break;
                    }
                    // This also rules out joining the partner at once, which would leave the tight
                    // cell short of a neighbour.
                    options = forced;
                }
                if (!Any(options)) {
                    dead = true;
                    break;
                }
                // At most four options, and only whether there are one, two, three or four of
                // them matters; this is the search's innermost step, so no full bit count.
                const Set second = WithoutLowest(options);
                if (!Any(second)) {
                    bestCount = 1;
                    bestEnd = endIndex;
                    bestOptions = options;
                    break;
                }
                if (bestCount > 2) {
                    const Set third = WithoutLowest(second);
                    const int count = !Any(third) ? 2 : !Any(WithoutLowest(third)) ? 3 : 4;
                    // The strict comparison keeps the first end among equals, so pair order
                    // influences the shape of the search.
                    if (count < bestCount) {
                        bestCount = count;
                        bestEnd = endIndex;
                        bestOptions = options;
                    }
                }
            }
        }
        if (dead) break;

        ++stats_.nodes;
        if (bestCount == 1) {
            const int cell = LowestCell(bestOptions);
            if (trackMoves_) {
                moves_.push_back(
                    {static_cast<std::int8_t>(bestEnd), static_cast<std::uint8_t>(cell)});
            }
            Apply(state, bestEnd, cell);
            continue;
        }
        // Regions are flooded only before a guess; chains of forced moves go without this check.
        if (rules_ == SearchRules::kAll && !RegionsCanBeFilled(state)) break;
        ++stats_.guessNodes;
        // The children extend the same end into different cells, so no path set is reached through
        // two of them.
        for (Set options = bestOptions; Any(options); options = WithoutLowest(options)) {
            const int cell = LowestCell(options);
            State child = state;
            Apply(child, bestEnd, cell);
            if (trackMoves_) {
                moves_.push_back(
                    {static_cast<std::int8_t>(bestEnd), static_cast<std::uint8_t>(cell)});
            }
            Explore(child, guesses + 1);
            if (trackMoves_) moves_.pop_back();
            // Either condition ends the loops of all enclosing calls too, as they test the same
            // members.
            if (found_ >= cap_ || gaveUp_) break;
        }
        break;
    }
    // Drops the forced moves pushed by this call, so that the caller's pop_back removes its own
    // guess.
    moves_.resize(movesAtEntry);
}

// Floods the empty cells region by region and collects, as a bit mask, the pairs with both ends on
// each region's border. False means that no completion exists; true promises nothing.
template <int Words>
bool SizedSearch<Words>::RegionsCanBeFilled(const State& state) const {
    std::uint32_t servedSomewhere = 0;
    std::uint32_t soleServers = 0;
    for (Set rest = state.empty; Any(rest);) {
        const Set region = bits_.Flood(Bit<Words>(LowestCell(rest)), state.empty);
        rest &= ~region;
        const Set border = bits_.Dilate(region) & ~region & state.ends;
        std::uint32_t servers = 0;
        for (std::uint32_t pending = state.active; pending != 0; pending &= pending - 1) {
            const int pair = std::countr_zero(pending);
            const Set both = Bit<Words>(state.end[static_cast<std::size_t>(2 * pair)]) |
                             Bit<Words>(state.end[static_cast<std::size_t>(2 * pair + 1)]);
            if ((border & both) == both) servers |= 1U << pair;
        }
        servedSomewhere |= servers;
        // Without covering, a region may stay empty, so only the final check on the pairs applies.
        if (!mustCover_) continue;
        if (servers == 0) return false;
        if (std::has_single_bit(servers)) {
            // A path cannot cross from one empty region to another. If pair 2 is the sole server
            // of two regions, the mask 0b100 turns up twice and one region must stay unfilled.
            if (soleServers & servers) return false;
            soleServers |= servers;
        }
    }
    // A pair that shares no region has no empty cells to travel through, so its ends must already
    // be adjacent.
    for (std::uint32_t pending = state.active & ~servedSomewhere; pending != 0;
         pending &= pending - 1) {
        const int pair = std::countr_zero(pending);
        const int one = state.end[static_cast<std::size_t>(2 * pair)];
        const int other = state.end[static_cast<std::size_t>(2 * pair + 1)];
        if (!Any(bits_.neighbours(one) & Bit<Words>(other))) return false;
    }
    return true;
}

template <int Words>
void SizedSearch<Words>::RecordSolution(int guesses) {
    ++found_;
    if (collected_) collected_->push_back(CurrentSolution());
    if (found_ != 1) return;
    stats_.firstGuessDepth = guesses;
    if (recordFirst_) first_ = CurrentSolution();
}

template <int Words>
std::vector<Solution> SizedSearch<Words>::Collect(std::int64_t cap) {
    std::vector<Solution> solutions;
    // Must be set before Count, which reads it to decide whether moves are tracked, and cleared
    // afterwards because it points to a local. The count also resets first_, so first() is empty
    // after this call.
    collected_ = &solutions;
    Count(cap, false);
    collected_ = nullptr;
    return solutions;
}

template <int Words>
Solution SizedSearch<Words>::CurrentSolution() const {
    // Each pair is the path grown from its first dot followed by the reverse of the one grown
    // from its second dot.
    std::vector<std::vector<int>> fromEnd(static_cast<std::size_t>(2 * pairCount_));
    for (int endIndex = 0; endIndex < 2 * pairCount_; ++endIndex) {
        fromEnd[static_cast<std::size_t>(endIndex)].push_back(
            start_.end[static_cast<std::size_t>(endIndex)]);
    }
    State replay = start_;
    for (const Move& move : moves_) {
        // A joining move lands on the partner's current end, which the partner's list already
        // holds. For dots A and C with B between, the moves B then C give {A, B} and {C}, hence A,
        // B, C. The replay exists to know where that partner stands at each move.
        if (move.cell != replay.end[static_cast<std::size_t>(move.endIndex ^ 1)]) {
            fromEnd[static_cast<std::size_t>(move.endIndex)].push_back(move.cell);
        }
        Apply(replay, move.endIndex, move.cell);
    }
    Solution solution;
    for (int pair = 0; pair < pairCount_; ++pair) {
        std::vector<int> path;
        for (int cell : fromEnd[static_cast<std::size_t>(2 * pair)])
            path.push_back(bits_.BoxOfCell(cell));
        const auto& back = fromEnd[static_cast<std::size_t>(2 * pair + 1)];
        for (auto it = back.rbegin(); it != back.rend(); ++it)
            path.push_back(bits_.BoxOfCell(*it));
        solution.push_back(std::move(path));
    }
    return solution;
}

// The member definitions are in this source file, so other files can link only against the word
// counts instantiated here.
template class SizedSearch<1>;
template class SizedSearch<2>;
template class SizedSearch<3>;
static_assert(kMaxWords == 3, "every word count up to kMaxWords is instantiated here");

}  // namespace levels::solver
