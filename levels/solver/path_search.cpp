/*
 * Runs a path search on the narrowest board representation that holds the puzzle. Construction
 * picks one word count and stores that search in a variant; later calls are forwarded to it
 * through std::visit, so the choice is made once and the search loops work with a fixed width.
 * Counts, limits and results live in the held search.
 */
#include "levels/solver/path_search.h"

#include <algorithm>

#include "levels/table/board_sizes.h"

namespace levels::solver {

static_assert(LargestSize(AnySize) <= kMaxBoardSize, "the solver takes every board the game has");

PathSearch::Sized PathSearch::Make(const Puzzle& puzzle, bool mustCover, Rules rules) {
    // The clamp only selects a type, so a size of 0 or 13 still gets a search. That search
    // receives the unclamped puzzle and stays invalid.
    switch (WordsFor(std::clamp(puzzle.size, 1, kMaxBoardSize))) {
        case 1:
            return Sized(std::in_place_type<SizedSearch<1>>, puzzle, mustCover, rules);
        case 2:
            return Sized(std::in_place_type<SizedSearch<2>>, puzzle, mustCover, rules);
        default:
            return Sized(std::in_place_type<SizedSearch<3>>, puzzle, mustCover, rules);
    }
}

PathSearch::PathSearch(const Puzzle& puzzle, bool mustCover, Rules rules)
    : search_(Make(puzzle, mustCover, rules)) {}

bool PathSearch::valid() const {
    return std::visit([](const auto& search) { return search.valid(); }, search_);
}

std::int64_t PathSearch::Count(std::int64_t cap, bool recordFirst) {
    return std::visit([&](auto& search) { return search.Count(cap, recordFirst); }, search_);
}

void PathSearch::SetNodeLimit(std::int64_t limit) {
    std::visit([&](auto& search) { search.SetNodeLimit(limit); }, search_);
}

bool PathSearch::gaveUp() const {
    return std::visit([](const auto& search) { return search.gaveUp(); }, search_);
}

const std::optional<Solution>& PathSearch::first() const {
    // The spelled-out return type matters: a deduced one would return a copy, leaving this
    // function's reference dangling.
    return std::visit(
        [](const auto& search) -> const std::optional<Solution>& { return search.first(); },
        search_);
}

std::vector<Solution> PathSearch::Collect(std::int64_t cap) {
    return std::visit([&](auto& search) { return search.Collect(cap); }, search_);
}

const PathSearch::Stats& PathSearch::stats() const {
    return std::visit([](const auto& search) -> const Stats& { return search.stats(); }, search_);
}

}  // namespace levels::solver
