#include "levels/solver/path_search.h"

#include <algorithm>
#include <bit>

namespace levels::solver {

namespace {

struct NeighbourCounts {
    std::uint64_t atLeastTwo;
    std::uint64_t atLeastThree;
};

// Bit-sliced count, per cell, of how many of its four neighbours lie in `cells`.
NeighbourCounts CountNeighboursIn(const BoardBits& bits, std::uint64_t cells) {
    const std::uint64_t e = bits.WithEastIn(cells);
    const std::uint64_t w = bits.WithWestIn(cells);
    const std::uint64_t n = bits.WithNorthIn(cells);
    const std::uint64_t s = bits.WithSouthIn(cells);
    const std::uint64_t ewBoth = e & w;
    const std::uint64_t nsBoth = n & s;
    const std::uint64_t ewOne = e ^ w;
    const std::uint64_t nsOne = n ^ s;
    return {ewBoth | nsBoth | (ewOne & nsOne), (ewBoth & (n | s)) | (nsBoth & (e | w))};
}

}  // namespace

PathSearch::PathSearch(const Puzzle& puzzle, bool mustCover, Rules rules)
    : bits_(std::clamp(puzzle.size, 1, 8)), mustCover_(mustCover), rules_(rules) {
    pairCount_ = static_cast<int>(puzzle.pairs.size());
    if (puzzle.size < 1 || puzzle.size > 8 || pairCount_ < 1 || pairCount_ > kMaxSearchPairs) {
        return;
    }
    const int boxes = puzzle.size * puzzle.size;
    std::uint64_t dots = 0;
    for (int p = 0; p < pairCount_; ++p) {
        const Pair& pair = puzzle.pairs[static_cast<std::size_t>(p)];
        for (int side = 0; side < 2; ++side) {
            const int box = side == 0 ? pair.first : pair.second;
            if (box < 1 || box > boxes) return;
            const int cell = bits_.CellOfBox(box);
            if (dots & Bit(cell)) return;
            dots |= Bit(cell);
            start_.end[static_cast<std::size_t>(2 * p + side)] = static_cast<std::int8_t>(cell);
        }
    }
    start_.empty = bits_.board() & ~dots;
    start_.ends = dots;
    start_.active = (1U << pairCount_) - 1;
    valid_ = true;
}

std::int64_t PathSearch::Count(std::int64_t cap, bool recordFirst) {
    cap_ = cap;
    found_ = 0;
    recordFirst_ = recordFirst;
    first_.reset();
    stats_ = {};
    gaveUp_ = false;
    moves_.clear();
    // Only a solution that is kept needs the moves that led to it.
    trackMoves_ = recordFirst || collected_ != nullptr;
    if (!valid_ || cap <= 0) return 0;
    Explore(start_, 0);
    return found_;
}

void PathSearch::Apply(State& state, int endIndex, int cell) {
    const int here = state.end[static_cast<std::size_t>(endIndex)];
    const int partner = state.end[static_cast<std::size_t>(endIndex ^ 1)];
    if (cell == partner) {
        state.active &= ~(1U << (endIndex / 2));
        state.ends &= ~(Bit(here) | Bit(partner));
        return;
    }
    state.empty &= ~Bit(cell);
    state.ends = (state.ends & ~Bit(here)) | Bit(cell);
    state.end[static_cast<std::size_t>(endIndex)] = static_cast<std::int8_t>(cell);
}

void PathSearch::Explore(State state, int guesses) {
    const std::size_t movesAtEntry = moves_.size();
    for (;;) {
        if (stats_.nodes >= nodeLimit_) {
            gaveUp_ = true;
            break;
        }
        if (state.active == 0) {
            if (!mustCover_ || state.empty == 0) RecordSolution(guesses);
            break;
        }
        std::uint64_t tight = 0;
        if (mustCover_) {
            const NeighbourCounts counts = CountNeighboursIn(bits_, state.empty | state.ends);
            if (state.empty & ~counts.atLeastTwo) break;
            if (rules_ == Rules::kAll) {
                tight = state.empty & counts.atLeastTwo & ~counts.atLeastThree;
            }
        }

        int bestEnd = -1;
        std::uint64_t bestOptions = 0;
        int bestCount = 5;
        bool dead = false;
        for (std::uint32_t pending = state.active; pending != 0 && bestCount > 1 && !dead;
             pending &= pending - 1) {
            const int pair = std::countr_zero(pending);
            for (int endIndex = 2 * pair; endIndex <= 2 * pair + 1; ++endIndex) {
                const int here = state.end[static_cast<std::size_t>(endIndex)];
                const int partner = state.end[static_cast<std::size_t>(endIndex ^ 1)];
                const std::uint64_t around = bits_.neighbours(here);
                std::uint64_t options = around & (state.empty | Bit(partner));
                const std::uint64_t forced = around & tight;
                if (forced != 0) {
                    if ((forced & (forced - 1)) != 0) {
                        dead = true;
                        break;
                    }
                    options = forced;
                }
                if (options == 0) {
                    dead = true;
                    break;
                }
                // At most four options, and only whether there are one, two, three or four of
                // them matters; this is the search's innermost step, so no full bit count.
                const std::uint64_t second = options & (options - 1);
                if (second == 0) {
                    bestCount = 1;
                    bestEnd = endIndex;
                    bestOptions = options;
                    break;
                }
                if (bestCount > 2) {
                    const std::uint64_t third = second & (second - 1);
                    const int count = third == 0 ? 2 : (third & (third - 1)) == 0 ? 3 : 4;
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
                    {static_cast<std::int8_t>(bestEnd), static_cast<std::int8_t>(cell)});
            }
            Apply(state, bestEnd, cell);
            continue;
        }
        if (rules_ == Rules::kAll && !RegionsCanBeFilled(state)) break;
        ++stats_.guessNodes;
        for (std::uint64_t options = bestOptions; options != 0; options &= options - 1) {
            const int cell = LowestCell(options);
            State child = state;
            Apply(child, bestEnd, cell);
            if (trackMoves_) {
                moves_.push_back(
                    {static_cast<std::int8_t>(bestEnd), static_cast<std::int8_t>(cell)});
            }
            Explore(child, guesses + 1);
            if (trackMoves_) moves_.pop_back();
            if (found_ >= cap_ || gaveUp_) break;
        }
        break;
    }
    moves_.resize(movesAtEntry);
}

bool PathSearch::RegionsCanBeFilled(const State& state) const {
    std::uint32_t servedSomewhere = 0;
    std::uint32_t soleServers = 0;
    for (std::uint64_t rest = state.empty; rest != 0;) {
        const std::uint64_t region = bits_.Flood(Bit(LowestCell(rest)), state.empty);
        rest &= ~region;
        const std::uint64_t border = bits_.Dilate(region) & ~region & state.ends;
        std::uint32_t servers = 0;
        for (std::uint32_t pending = state.active; pending != 0; pending &= pending - 1) {
            const int pair = std::countr_zero(pending);
            const std::uint64_t both = Bit(state.end[static_cast<std::size_t>(2 * pair)]) |
                                       Bit(state.end[static_cast<std::size_t>(2 * pair + 1)]);
            if ((border & both) == both) servers |= 1U << pair;
        }
        servedSomewhere |= servers;
        if (!mustCover_) continue;
        if (servers == 0) return false;
        if (std::has_single_bit(servers)) {
            if (soleServers & servers) return false;
            soleServers |= servers;
        }
    }
    for (std::uint32_t pending = state.active & ~servedSomewhere; pending != 0;
         pending &= pending - 1) {
        const int pair = std::countr_zero(pending);
        const int one = state.end[static_cast<std::size_t>(2 * pair)];
        const int other = state.end[static_cast<std::size_t>(2 * pair + 1)];
        if ((bits_.neighbours(one) & Bit(other)) == 0) return false;
    }
    return true;
}

void PathSearch::RecordSolution(int guesses) {
    ++found_;
    if (collected_) collected_->push_back(CurrentSolution());
    if (found_ != 1) return;
    stats_.firstGuessDepth = guesses;
    if (recordFirst_) first_ = CurrentSolution();
}

std::vector<Solution> PathSearch::Collect(std::int64_t cap) {
    std::vector<Solution> solutions;
    collected_ = &solutions;
    Count(cap);
    collected_ = nullptr;
    return solutions;
}

Solution PathSearch::CurrentSolution() const {
    // Each pair is the path grown from its first dot followed by the reverse of the one grown
    // from its second dot.
    std::vector<std::vector<int>> fromEnd(static_cast<std::size_t>(2 * pairCount_));
    for (int endIndex = 0; endIndex < 2 * pairCount_; ++endIndex) {
        fromEnd[static_cast<std::size_t>(endIndex)].push_back(
            start_.end[static_cast<std::size_t>(endIndex)]);
    }
    State replay = start_;
    for (const Move& move : moves_) {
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

}  // namespace levels::solver
