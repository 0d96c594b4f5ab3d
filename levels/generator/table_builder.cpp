/*
 * Assembles the level table from pools of generated candidates, band by band. Fixed rows go in
 * first and reduce both the free levels and the neighbour-pair budget, which is then planned per
 * band. Within a band the levels with several solutions are filled first, then the one-step level,
 * then the rest from the unique pool; all three draw on the same targets and the same set of seen
 * puzzles, so this order matters. A last pass shuffles colours and turns pairs round. A shortage
 * in any pool ends the build with a message in place of records.
 */
#include "levels/generator/table_builder.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "levels/generator/random.h"
#include "levels/generator/table_rules.h"

namespace levels::generator {

namespace {

constexpr int kMostNeighbourPairs = 3;  // more than this makes a dull puzzle
// Selects the random stream for the layout pass; another value would give a different table for
// the same seed.
constexpr std::uint64_t kLayoutTask = 0xC0105;

using PuzzleKey = std::vector<std::pair<int, int>>;
using NeighbourTargets = std::array<int, kMostNeighbourPairs + 1>;

// Makes puzzles equal whatever the order and sense of their pairs: {5, 2}, {1, 9} and {9, 1}, {2,
// 5} both become {1, 9}, {2, 5}.
PuzzleKey KeyOf(const std::vector<Pair>& pairs) {
    PuzzleKey key;
    for (const Pair& pair : pairs) {
        key.emplace_back(std::min(pair.first, pair.second), std::max(pair.first, pair.second));
    }
    std::sort(key.begin(), key.end());
    return key;
}

// A record has one pair per unit of board size, and only that many leading entries are meaningful.
std::vector<Pair> PairsOf(const LevelRecord& record) {
    return {record.pairs.begin(), record.pairs.begin() + record.size};
}

LevelRecord RecordOf(int level, const Candidate& candidate) {
    LevelRecord record{level, candidate.size, {}};
    std::copy(candidate.pairs.begin(), candidate.pairs.end(), record.pairs.begin());
    return record;
}

// Candidates of one pool not yet used and not a repeat of an earlier one, easiest first.
std::vector<const Candidate*> Usable(const std::vector<Candidate>& pool,
                                     std::set<PuzzleKey>& seen) {
    // The result points into the pool, so the pool must stay alive and unmoved while the list is
    // used.
    std::vector<const Candidate*> usable;
    for (const Candidate& candidate : pool) {
        // Also keeps neighbourPairs within the bounds of NeighbourTargets, which later code
        // indexes with it unchecked.
        if (candidate.neighbourPairs > kMostNeighbourPairs) continue;
        if (seen.insert(KeyOf(candidate.pairs)).second) usable.push_back(&candidate);
    }
    // Being stable, the sort leaves equally difficult candidates in pool order, so the same pools
    // give the same table.
    std::stable_sort(usable.begin(), usable.end(), [](const Candidate* a, const Candidate* b) {
        return a->difficulty < b->difficulty;
    });
    return usable;
}

// Splits `total` over the bands in proportion to `weights`, largest remainders first.
PerBand<int> Apportion(int total, const PerBand<int>& weights) {
    // Sharing 5 by weights 3, 2, 2 gives 2, 1, 1 with remainders 1, 3, 3; the unit left over goes
    // to the second band, as ties favour the earlier one. The weights must not sum to zero.
    const int weightSum = std::accumulate(weights.begin(), weights.end(), 0);
    PerBand<int> shares{};
    PerBand<int> remainders{};
    int given = 0;
    for (std::size_t band = 0; band < kStoredBands; ++band) {
        shares[band] = total * weights[band] / weightSum;
        remainders[band] = total * weights[band] % weightSum;
        given += shares[band];
    }
    PerBand<std::size_t> order{};
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
    for (std::size_t i = 0; given < total; ++i, ++given)
        ++shares[order[i % kStoredBands]];
    return shares;
}

// How many free levels of each band get 0, 1, 2 or 3 pairs on neighbouring cells.
PerBand<NeighbourTargets> PlanNeighbourPairs(const PerBand<int>& freeLevels) {
    int fixedPairs = 0, fixedLevels = 0;
    for (const LevelRecord& row : kFixedRows) {
        const int count = CountNeighbourPairs(row.size, PairsOf(row));
        fixedPairs += count;
        fixedLevels += count > 0 ? 1 : 0;
    }
    // What the fixed rows already contribute is taken off the totals for the whole table.
    const int pairs = kNeighbourPairs - fixedPairs;
    const int levels = kLevelsWithNeighbourPairs - fixedLevels;
    // Mostly one such pair per level, some with two, a few with three.
    const int beyondOne = pairs - levels;
    // Every such level holds one pair, and the surplus is spread on top. For 65 pairs on 40 levels
    // the surplus is 25: 2 levels get three, 21 get two and 17 get one, which adds up to 65 again.
    const int withThree = beyondOne / 10;
    const int withTwo = beyondOne - 2 * withThree;
    const NeighbourTargets perCount = {0, levels - withTwo - withThree, withTwo, withThree};
    PerBand<NeighbourTargets> plan{};
    for (int count = 1; count <= kMostNeighbourPairs; ++count) {
        const PerBand<int> shares =
            Apportion(perCount[static_cast<std::size_t>(count)], freeLevels);
        for (std::size_t band = 0; band < kStoredBands; ++band) {
            plan[band][static_cast<std::size_t>(count)] = shares[band];
        }
    }
    for (std::size_t band = 0; band < kStoredBands; ++band) {
        // Levels without neighbour pairs take the remainder, so the targets of a band add up to
        // exactly its free levels.
        plan[band][0] = freeLevels[band] - plan[band][1] - plan[band][2] - plan[band][3];
    }
    return plan;
}

// Takes the usable candidate nearest to rank `wanted` whose neighbour-pair count still has room.
const Candidate* TakeNear(std::vector<const Candidate*>& usable, double wanted,
                          NeighbourTargets& targets) {
    const int size = static_cast<int>(usable.size());
    // The inner max keeps the upper bound from falling below 0 for an empty list, which std::clamp
    // does not allow.
    const int centre = std::clamp(static_cast<int>(wanted + 0.5), 0, std::max(size - 1, 0));
    for (int distance = 0; distance < size; ++distance) {
        // Searches outwards, easier side first: from centre 4 the order is 4, 3, 5, 2, 6 and so
        // on.
        for (int index : {centre - distance, centre + distance}) {
            if (index < 0 || index >= size) continue;
            const Candidate* candidate = usable[static_cast<std::size_t>(index)];
            // A reference into the caller's targets, so a pick lowers the room left for later
            // picks in the band.
            int& room = targets[static_cast<std::size_t>(candidate->neighbourPairs)];
            if (room == 0) continue;
            --room;
            usable.erase(usable.begin() + index);
            return candidate;
        }
    }
    return nullptr;
}

bool HoldsOneStepPair(const Candidate& candidate) {
    // Compares the sense as well as the boxes, so both pairs must be written the same way round.
    return std::any_of(candidate.pairs.begin(), candidate.pairs.end(), [](const Pair& pair) {
        return pair.first == kOneStepPair.first && pair.second == kOneStepPair.second;
    });
}

void ShuffleColours(LevelRecord& record, Random& random) {
    // Fisher-Yates over the used entries only. MakeCandidate sorts pairs by first box, so without
    // the shuffle colours would follow board order.
    for (int i = record.size - 1; i > 0; --i) {
        std::swap(record.pairs[static_cast<std::size_t>(i)],
                  record.pairs[static_cast<std::size_t>(random.Below(i + 1))]);
    }
}

}  // namespace

BuiltTable BuildTable(const CandidatePools& pools, std::uint64_t seed) {
    BuiltTable built;
    std::vector<LevelRecord> records(kMaxLevel);
    std::vector<bool> placed(kMaxLevel, false);
    std::set<PuzzleKey> seen;
    PerBand<int> freeLevels{};
    freeLevels.fill(kBandLength);
    for (const LevelRecord& row : kFixedRows) {
        records[static_cast<std::size_t>(row.level - 1)] = row;
        placed[static_cast<std::size_t>(row.level - 1)] = true;
        // Entered before any pool is read, so no generated puzzle can repeat a fixed row.
        seen.insert(KeyOf(PairsOf(row)));
        --freeLevels[static_cast<std::size_t>(StoredBandIndex(row.size))];
    }
    PerBand<NeighbourTargets> plan = PlanNeighbourPairs(freeLevels);

    for (std::size_t band = 0; band < kStoredBands; ++band) {
        const int size = StoredBandSize(static_cast<int>(band));
        const int first = BandFirstLevel(size);
        const std::string where = std::to_string(size) + " x " + std::to_string(size) + ": ";
        NeighbourTargets& targets = plan[band];
        const auto place = [&](int level, const Candidate& candidate) {
            records[static_cast<std::size_t>(level - 1)] = RecordOf(level, candidate);
            placed[static_cast<std::size_t>(level - 1)] = true;
        };

        // Read before the unique pool: a puzzle found in both counts as seen here and is dropped
        // there.
        std::vector<const Candidate*> several = Usable(pools.several[band], seen);
        // Stretches level offsets 0 to kBandLength - 1 over ranks 0 to size - 1, so later levels
        // get harder puzzles. The empty case is split off because size() - 1 would wrap round.
        const double severalScale =
            several.empty() ? 0 : (several.size() - 1) / (kBandLength - 1.0);
        for (int level : kSeveralSolutionLevels) {
            if (BandSizeOf(level) != size) continue;
            const Candidate* pick = TakeNear(several, (level - first) * severalScale, targets);
            if (pick == nullptr) return {{}, where + "too few puzzles with several solutions"};
            place(level, *pick);
        }

        std::vector<const Candidate*> unique = Usable(pools.unique[band], seen);
        if (first <= kOneStepLevel && kOneStepLevel < first + kBandLength) {
            const Candidate* pick = nullptr;
            // The list is sorted, so this finds the easiest match that still has room in the
            // targets.
            for (std::size_t i = 0; i < unique.size() && pick == nullptr; ++i) {
                const Candidate* candidate = unique[i];
                if (!HoldsOneStepPair(*candidate)) continue;
                int& room = targets[static_cast<std::size_t>(candidate->neighbourPairs)];
                if (room == 0) continue;
                --room;
                pick = candidate;
                unique.erase(unique.begin() + static_cast<std::ptrdiff_t>(i));
            }
            if (pick == nullptr) return {{}, where + "no puzzle joins boxes 24 and 25"};
            place(kOneStepLevel, *pick);
        }

        // Even spread over the difficulty range within each neighbour-pair count.
        std::vector<const Candidate*> chosen;
        // Earlier picks have already lowered the targets, so what remains should match the band's
        // unplaced levels one for one. That holds as long as the levels placed above are not fixed
        // rows, since place does not check.
        for (std::size_t count = 0; count < targets.size(); ++count) {
            std::vector<const Candidate*> group;
            for (const Candidate* candidate : unique) {
                if (static_cast<std::size_t>(candidate->neighbourPairs) == count) {
                    group.push_back(candidate);
                }
            }
            const int wanted = targets[count];
            if (static_cast<int>(group.size()) < wanted) {
                return {{},
                        where + "too few unique puzzles with " + std::to_string(count) +
                            " pairs on neighbouring cells"};
            }
            for (int i = 0; i < wanted; ++i) {
                // A group of 11 with 4 wanted gives ranks 0, 3, 6 and 10. The group is at least as
                // large as wanted, so no rank comes twice. A single pick takes the middle, which
                // also avoids dividing by zero.
                const std::size_t at = wanted == 1
                                           ? group.size() / 2
                                           : static_cast<std::size_t>(i) * (group.size() - 1) /
                                                 static_cast<std::size_t>(wanted - 1);
                chosen.push_back(group[at]);
            }
        }
        // The picks were gathered by neighbour-pair count and must be merged by difficulty before
        // they are dealt out in level order.
        std::stable_sort(chosen.begin(), chosen.end(), [](const Candidate* a, const Candidate* b) {
            return a->difficulty < b->difficulty;
        });
        std::size_t next = 0;
        for (int level = first; level < first + kBandLength; ++level) {
            if (!placed[static_cast<std::size_t>(level - 1)]) place(level, *chosen[next++]);
        }
    }

    // Colour order and the sense of each pair are free outside the fixed rows.
    Random random = Random::ForTask(seed, kLayoutTask);
    std::vector<std::pair<std::size_t, std::size_t>> turnable;
    int largerFirst = 0;
    for (LevelRecord& record : records) {
        if (IsFixedLevel(record.level)) {
            for (const Pair& pair : PairsOf(record))
                largerFirst += pair.first > pair.second;
            continue;
        }
        // Has to precede the listing below, which remembers pairs by their position in the record.
        ShuffleColours(record, random);
        for (int p = 0; p < record.size; ++p) {
            const Pair& pair = record.pairs[static_cast<std::size_t>(p)];
            if (record.level == kOneStepLevel && pair == kOneStepPair) continue;
            turnable.emplace_back(static_cast<std::size_t>(record.level - 1),
                                  static_cast<std::size_t>(p));
        }
    }
    // Assumes candidate pairs arrive smaller box first, as MakeCandidate makes them, so each turn
    // adds exactly one larger-first pair to those in the fixed rows.
    const int turns = kLargerFirstPairs - largerFirst;
    for (int i = 0; i < turns; ++i) {
        // Draws from the part not yet used, so no pair is turned twice: with 10 entries and i = 3
        // the pick lies in 3 to 9. There must be at least as many turnable pairs as turns.
        const auto pick =
            static_cast<std::size_t>(i + random.Below(static_cast<int>(turnable.size()) - i));
        std::swap(turnable[static_cast<std::size_t>(i)], turnable[pick]);
        Pair& pair = records[turnable[static_cast<std::size_t>(i)].first]
                         .pairs[turnable[static_cast<std::size_t>(i)].second];
        std::swap(pair.first, pair.second);
    }
    built.records = std::move(records);
    return built;
}

}  // namespace levels::generator
