// Reads a "board N a-b c-d …" line (dotlink-sim's `print board`) and the drag lines of its
// covering solution (levelsolve's), and writes the drag lines of a way to join every pair that
// leaves cells empty: what a player draws who joins the colours without filling the board. Two
// neighbouring paths of the solution, then three, then all of them, are drawn again within the
// cells they cover, each but the last by every way in turn and the last by its shortest, until
// they take fewer cells than before. Exits 1 when none can be drawn so within the search's
// budget.
// usage: join_with_gaps < BOARD-AND-DRAGS

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Path = std::vector<int>;

struct Region {
    int n = 0;
    std::vector<bool> open;  // by box: a cell either path may use

    std::vector<int> Neighbours(int box) const {
        std::vector<int> out;
        if (box > n) out.push_back(box - n);
        if (box + n <= n * n) out.push_back(box + n);
        if ((box - 1) % n != 0) out.push_back(box - 1);
        if (box % n != 0) out.push_back(box + 1);
        return out;
    }

    // The shortest way from `from` to `to` through open cells that `taken` leaves free (`to`
    // itself may be taken: it is a dot).
    std::optional<Path> Shortest(int from, int to, const std::vector<bool>& taken) const {
        std::vector<int> previous(open.size(), 0);
        std::vector<int> queue{from};
        previous[from] = from;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const int box = queue[i];
            if (box == to) break;
            for (int next : Neighbours(box)) {
                if (previous[next] != 0 || !open[next] || (taken[next] && next != to)) continue;
                previous[next] = box;
                queue.push_back(next);
            }
        }
        if (previous[to] == 0) return std::nullopt;
        Path path{to};
        while (path.back() != from)
            path.push_back(previous[path.back()]);
        std::reverse(path.begin(), path.end());
        return path;
    }

    // Every simple way from the head of `path` to the dot `to` through open cells `taken` leaves
    // free; `visit` is called with each until it returns true.
    template <class Visit>
    bool EveryWay(Path& path, int to, std::vector<bool>& taken, const Visit& visit) const {
        for (int next : Neighbours(path.back())) {
            if (!open[next] || (taken[next] && next != to)) continue;
            path.push_back(next);
            if (next == to) {
                const bool done = visit(path);
                path.pop_back();
                if (done) return true;
                continue;
            }
            taken[next] = true;
            const bool done = EveryWay(path, to, taken, visit);
            taken[next] = false;
            path.pop_back();
            if (done) return true;
        }
        return false;
    }
};

bool Touch(const Region& region, const Path& a, const Path& b) {
    for (int box : a)
        for (int next : region.Neighbours(box))
            if (std::find(b.begin(), b.end(), next) != b.end()) return true;
    return false;
}

// The pairs of `paths` drawn again within the cells they cover, together taking fewer of them:
// each pair in turn by every simple way, the last by its shortest, with the others kept
// reachable. Nothing when they cannot be, or the search runs past its budget.
class RegionSearch {
public:
    RegionSearch(int n, const std::vector<Path>& paths)
        : region_{n, std::vector<bool>(static_cast<std::size_t>(n * n + 1), false)},
          paths_(paths),
          taken_(region_.open.size(), false) {
        for (const Path& path : paths)
            for (int box : path) {
                region_.open[box] = true;
                ++cells_;
            }
        for (const Path& path : paths)
            taken_[path.front()] = taken_[path.back()] = true;
    }

    std::optional<std::vector<Path>> Run() {
        if (Route(0)) return paths_;
        return std::nullopt;
    }

private:
    static constexpr long kBudget = 200'000;

    bool Route(std::size_t k) {
        const int from = paths_[k].front(), to = paths_[k].back();
        if (k + 1 == paths_.size()) {
            const std::optional<Path> way = region_.Shortest(from, to, taken_);
            if (!way || used_ + static_cast<int>(way->size()) >= cells_) return false;
            paths_[k] = *way;
            return true;
        }
        Path way{from};
        return region_.EveryWay(way, to, taken_, [&](const Path& found) {
            if (++steps_ > kBudget) return true;
            for (std::size_t later = k + 1; later < paths_.size(); ++later)
                if (!region_.Shortest(paths_[later].front(), paths_[later].back(), taken_))
                    return false;
            // Its cells are taken while the way is being walked.
            paths_[k] = found;
            used_ += static_cast<int>(found.size());
            if (Route(k + 1)) return true;
            used_ -= static_cast<int>(found.size());
            return steps_ > kBudget;
        }) && steps_ <= kBudget;
    }

    Region region_;
    std::vector<Path> paths_;
    std::vector<bool> taken_;  // by box: a dot, or a cell of a path drawn again
    int cells_ = 0;
    int used_ = 0;
    long steps_ = 0;
};

std::optional<std::vector<int>> Numbers(const std::string& text, char separator) {
    std::vector<int> numbers;
    std::istringstream in(text);
    std::string token;
    while (std::getline(in, token, separator)) {
        if (token.empty()) continue;
        char* end = nullptr;
        const long value = std::strtol(token.c_str(), &end, 10);
        if (*end != '\0' || value < 1) return std::nullopt;
        numbers.push_back(static_cast<int>(value));
    }
    return numbers;
}

}  // namespace

int main() {
    std::string line;
    int n = 0;
    std::vector<Path> paths;
    while (std::getline(std::cin, line)) {
        if (line.rfind("board ", 0) == 0) {
            std::istringstream in(line.substr(6));
            if (!(in >> n) || n < 2) {
                std::fprintf(stderr, "join_with_gaps: not a board line: %s\n", line.c_str());
                return 2;
            }
        } else if (line.rfind("drag ", 0) == 0) {
            const std::optional<Path> boxes = Numbers(line.substr(5), ' ');
            if (!boxes || boxes->size() < 2 ||
                std::any_of(boxes->begin(), boxes->end(), [&](int box) { return box > n * n; })) {
                std::fprintf(stderr, "join_with_gaps: not a drag on this board: %s\n",
                             line.c_str());
                return 2;
            }
            paths.push_back(*boxes);
        } else if (!line.empty()) {
            std::fprintf(stderr, "join_with_gaps: neither a board nor a drag: %s\n", line.c_str());
            return 2;
        }
    }
    if (n == 0) {
        std::fprintf(stderr, "join_with_gaps: no board line\n");
        return 2;
    }
    const Region board{n, {}};
    auto write = [&](const std::vector<std::size_t>& chosen, const std::vector<Path>& drawn) {
        std::vector<Path> all = paths;
        for (std::size_t i = 0; i < chosen.size(); ++i)
            all[chosen[i]] = drawn[i];
        for (const Path& path : all) {
            std::cout << "drag";
            for (int box : path)
                std::cout << ' ' << box;
            std::cout << '\n';
        }
    };
    // Two neighbouring paths, then three in a chain.
    const std::size_t count = paths.size();
    for (std::size_t p = 0; p < count; ++p)
        for (std::size_t q = p + 1; q < count; ++q) {
            if (!Touch(board, paths[p], paths[q])) continue;
            if (auto drawn = RegionSearch(n, {paths[p], paths[q]}).Run()) {
                write({p, q}, *drawn);
                return 0;
            }
        }
    for (std::size_t p = 0; p < count; ++p)
        for (std::size_t q = 0; q < count; ++q)
            for (std::size_t r = q + 1; r < count; ++r) {
                if (p == q || p == r || !Touch(board, paths[p], paths[q]) ||
                    !Touch(board, paths[p], paths[r]))
                    continue;
                if (auto drawn = RegionSearch(n, {paths[p], paths[q], paths[r]}).Run()) {
                    write({p, q, r}, *drawn);
                    return 0;
                }
            }
    // Every path drawn again.
    std::vector<std::size_t> every(count);
    for (std::size_t i = 0; i < count; ++i)
        every[i] = i;
    if (auto drawn = RegionSearch(n, paths).Run()) {
        write(every, *drawn);
        return 0;
    }
    std::fprintf(stderr,
                 "join_with_gaps: no paths of the solution can be drawn again in fewer cells\n");
    return 1;
}
