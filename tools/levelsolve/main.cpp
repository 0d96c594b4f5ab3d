// Reads the lines dotlink-sim's `print board` writes ("board N a-b c-d ...") and writes, for each,
// one dotlink-sim `drag` line per pair that draws the board's covering solution, in pair order.
// Scripts use it to play generated levels, whose pairs are only known once the game shows them.

#include <iostream>
#include <sstream>
#include <string>

#include "levels/solver/board_bits.h"
#include "levels/solver/solver.h"

namespace {

// The puzzle a board line describes; an empty error when it is well formed.
std::string ParseBoard(const std::string& line, levels::solver::Puzzle& puzzle) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word != "board") return "does not start with 'board'";
    if (!(in >> puzzle.size) || puzzle.size < 1 || puzzle.size > levels::solver::kMaxBoardSize)
        return "has no board size 1 ... " + std::to_string(levels::solver::kMaxBoardSize);
    puzzle.pairs.clear();
    while (in >> word) {
        levels::Pair pair{};
        char dash = 0;
        std::istringstream pairText(word);
        if (!(pairText >> pair.first >> dash >> pair.second) || dash != '-' || !pairText.eof())
            return "pair '" + word + "' is not two box numbers joined by '-'";
        puzzle.pairs.push_back(pair);
    }
    return puzzle.pairs.empty() ? "has no pairs" : "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        std::cerr << "usage: levelsolve < BOARD-LINES\n"
                     "  each line 'board N a-b c-d ...' becomes the drag lines of its solution\n";
        return std::string(argv[1]) == "--help" ? 0 : 2;
    }
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        levels::solver::Puzzle puzzle;
        if (const std::string error = ParseBoard(line, puzzle); !error.empty()) {
            std::cerr << "levelsolve: line " << number << ": " << error << "\n";
            return 2;
        }
        const auto solution = levels::solver::FindSolution(puzzle);
        if (!solution) {
            std::cerr << "levelsolve: line " << number << ": the board has no covering solution\n";
            return 1;
        }
        for (const auto& path : *solution) {
            std::cout << "drag";
            for (int box : path)
                std::cout << " " << box;
            std::cout << "\n";
        }
    }
    return 0;
}
