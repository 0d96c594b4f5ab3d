// The board's rules. Slot lists keep the places a path's boxes and segments had when they were
// drawn, so a back-up leaves a box twice in a row and a cut path keeps its gaps; saving drops
// repeats and absent segments, which keeps slot k of both lists on the same step of the path.

#include "board/board_state.h"

#include "board/box_numbers.h"

#include <algorithm>
#include <cstdlib>

namespace board {

namespace {

int SizeOf(const auto& list) {
    return static_cast<int>(list.size());
}

// Writes `value` at `slot`, growing the list when a stroke that backs up again and again has
// used up its slots (each back-up leaves one repeated box).
template <class T>
void PutSlot(std::vector<T>& list, int slot, const T& value) {
    if (slot < 0) return;
    if (slot >= SizeOf(list)) list.resize(static_cast<std::size_t>(slot) + 1);
    list[static_cast<std::size_t>(slot)] = value;
}

// The last slot holding `box`, searching from the end; -1 when none does.
int LastSlotOf(const std::vector<int>& boxes, int box) {
    int j = SizeOf(boxes) - 1;
    while (j >= 0 && boxes[static_cast<std::size_t>(j)] != box)
        --j;
    return j;
}

std::vector<int> WithoutRepeats(const std::vector<int>& slots) {
    std::vector<int> boxes;
    for (int box : slots)
        if (box >= 1 && (boxes.empty() || boxes.back() != box)) boxes.push_back(box);
    return boxes;
}

}  // namespace

void BoardState::NewLevel(int n, std::vector<Pair> pairs, Rules rules) {
    n_ = n;
    pairs_ = std::move(pairs);
    rules_ = rules;
    // A record per colour: a stored level has one pair per row, a made one as many as its band.
    // The last level's records leave their storage to this one's.
    for (auto* records : {&completed_, &unfinished_})
        for (std::optional<Record>& record : *records)
            Release(record);
    completed_.assign(pairs_.size(), std::nullopt);
    unfinished_.assign(pairs_.size(), std::nullopt);
    EmptyStroke();
    joints_.assign(static_cast<std::size_t>(StrokeSlotCount()), 0);
    shapes_.clear();
    pending_ = cursor_ = 0;
    moves_ = 0;
}

BoardState::Record BoardState::EmptyRecord() {
    const auto slots = static_cast<std::size_t>(StoreSlotCount());
    std::vector<int> boxes = SpareSlots(slots);
    return {std::move(boxes), SpareSlots(slots)};
}

void BoardState::EmptyStroke() {
    // The slot lists keep their storage from one stroke to the next.
    const auto slots = static_cast<std::size_t>(StrokeSlotCount());
    if (strokeBoxes_)
        strokeBoxes_->assign(slots, 0);
    else
        strokeBoxes_.emplace(SpareSlots(slots));
    if (strokeSegments_)
        strokeSegments_->assign(slots, 0);
    else
        strokeSegments_.emplace(SpareSlots(slots));
}

std::vector<int> BoardState::SpareSlots(std::size_t count) {
    std::vector<int> slots;
    if (!spares_.lists.empty()) {
        slots = std::move(spares_.lists.back());
        spares_.lists.pop_back();
    }
    slots.assign(count, 0);
    return slots;
}

void BoardState::Release(std::optional<std::vector<int>>& slots) {
    if (!slots) return;
    spares_.lists.push_back(std::move(*slots));
    slots.reset();
}

void BoardState::MatchStorage(std::vector<std::optional<Record>>& mine,
                              const std::vector<std::optional<Record>>& theirs) {
    for (std::size_t c = 0; c < mine.size() && c < theirs.size(); ++c) {
        if (!theirs[c])
            Release(mine[c]);
        else if (!mine[c])
            mine[c] = Record{SpareSlots(0), SpareSlots(0)};
    }
}

void BoardState::MatchStorage(std::optional<std::vector<int>>& mine,
                              const std::optional<std::vector<int>>& theirs) {
    if (!theirs)
        Release(mine);
    else if (!mine)
        mine.emplace(SpareSlots(0));
}

void BoardState::Assign(const BoardState& other) {
    if (this == &other) return;
    // Each list then exists on both sides, so the assignment copies into storage already held.
    MatchStorage(completed_, other.completed_);
    MatchStorage(unfinished_, other.unfinished_);
    MatchStorage(strokeBoxes_, other.strokeBoxes_);
    MatchStorage(strokeSegments_, other.strokeSegments_);
    *this = other;
}

void BoardState::Release(std::optional<Record>& record) {
    if (!record) return;
    spares_.lists.push_back(std::move(record->boxes));
    spares_.lists.push_back(std::move(record->segments));
    record.reset();
}

BoardState::Carried BoardState::Carry() const {
    return {head_,           headCentreBox_,      startBox_,    colour_,
            strokeBoxCount_, strokeSegmentCount_, strokeJoined_};
}

void BoardState::SetCarry(const Carried& c) {
    head_ = c.head;
    headCentreBox_ = c.headCentreBox;
    startBox_ = c.startBox;
    colour_ = c.colour;
    strokeBoxCount_ = c.strokeBoxCount;
    strokeSegmentCount_ = c.strokeSegmentCount;
    strokeJoined_ = c.strokeJoined;
}

// ---- shapes

ShapeId BoardState::Make(ShapeKind kind, int colour, int from) {
    Shape shape;
    shape.id = nextId_++;
    shape.kind = kind;
    shape.colour = colour;
    shape.from = from;
    shapes_.push_back(shape);
    return shape.id;
}

const Shape* BoardState::Find(ShapeId id) const {
    if (id == 0) return nullptr;
    auto at = std::lower_bound(shapes_.begin(), shapes_.end(), id,
                               [](const Shape& s, ShapeId wanted) { return s.id < wanted; });
    return at != shapes_.end() && at->id == id ? &*at : nullptr;
}

Shape* BoardState::FindMutable(ShapeId id) {
    return const_cast<Shape*>(Find(id));
}

void BoardState::Remove(ShapeId id) {
    if (Shape* shape = FindMutable(id)) shape->dying = true;
}

void BoardState::EndFrame() {
    std::erase_if(shapes_, [](const Shape& s) { return s.dying; });
}

void BoardState::RemoveJoint(int box) {
    if (!IsCell(box)) return;
    Remove(joints_[static_cast<std::size_t>(box)]);
    joints_[static_cast<std::size_t>(box)] = 0;
}

void BoardState::PutJoint(int box, int colour) {
    if (IsCell(box) && !Present(joints_[static_cast<std::size_t>(box)]))
        joints_[static_cast<std::size_t>(box)] = Make(ShapeKind::Joint, colour, box);
}

// A changed step size is a turn (1 is horizontal, n vertical); the joint dot fills the square
// notch where the two segments meet.
void BoardState::RoundTurn(int current, int previous, int beforePrevious) {
    if (previous == current || beforePrevious < 1 || previous < 1) return;
    if (std::abs(previous - current) == std::abs(beforePrevious - previous)) return;
    PutJoint(previous, colour_);
}

// ---- queries

// The colour's unfinished record; none for a colour the board does not have (the stroke's colour
// carries over from a level with more colours).
std::optional<BoardState::Record>* BoardState::UnfinishedOf(int colour) {
    if (colour < 0 || colour >= SizeOf(unfinished_)) return nullptr;
    return &unfinished_[static_cast<std::size_t>(colour)];
}
const std::optional<BoardState::Record>* BoardState::UnfinishedOf(int colour) const {
    return const_cast<BoardState*>(this)->UnfinishedOf(colour);
}

int BoardState::DotColour(int box) const {
    for (std::size_t p = 0; p < pairs_.size(); ++p)
        for (int dot : pairs_[p])
            if (dot == box) return static_cast<int>(p);
    return -1;
}

bool BoardState::HasStrokeToRelease() const {
    return !strokeJoined_ && strokeBoxes_ && !strokeBoxes_->empty() && (*strokeBoxes_)[0] >= 1;
}

// A completed path counts once its first segment is present: a path whose first step was cut
// away is no longer whole, whatever its box list says.
bool BoardState::AllJoined() const {
    for (const std::optional<Record>& record : completed_)
        if (!record || record->segments.empty() || !Present(record->segments[0])) return false;
    return true;
}

bool BoardState::Solved() const {
    return AllJoined() && (!rules_.fillBoard || Filled());
}

// A completed path holds its boxes from the first dot on; a colour joined by a release beside
// its dot does not hold that dot, so both dots of every completed colour count.
bool BoardState::Filled() const {
    std::vector<bool> covered(static_cast<std::size_t>(n_ * n_ + 1), false);
    auto cover = [&](int box) {
        if (box >= 1 && box <= n_ * n_) covered[static_cast<std::size_t>(box)] = true;
    };
    for (std::size_t c = 0; c < completed_.size(); ++c) {
        if (!completed_[c]) continue;
        for (int box : completed_[c]->boxes)
            cover(box);
        if (c < pairs_.size())
            for (int dot : pairs_[c])
                cover(dot);
    }
    return std::all_of(covered.begin() + 1, covered.end(), [](bool on) { return on; });
}

PathView BoardState::Path(int colour) const {
    PathView view;
    if (completed_[static_cast<std::size_t>(colour)]) {
        view.kind = PathView::Kind::Completed;
        view.boxes = WithoutRepeats(completed_[static_cast<std::size_t>(colour)]->boxes);
    } else if (unfinished_[static_cast<std::size_t>(colour)]) {
        view.kind = PathView::Kind::Unfinished;
        view.boxes = WithoutRepeats(unfinished_[static_cast<std::size_t>(colour)]->boxes);
    }
    return view;
}

std::vector<int> BoardState::StrokeBoxes() const {
    return StrokeInProgress() ? WithoutRepeats(*strokeBoxes_) : std::vector<int>{};
}

bool BoardState::LooksLike(const BoardState& other) const {
    if (moves_ != other.moves_ || ColourCount() != other.ColourCount()) return false;
    for (int c = 0; c < ColourCount(); ++c)
        if (!(Path(c) == other.Path(c))) return false;
    if (StrokeInProgress() != other.StrokeInProgress()) return false;
    return !StrokeInProgress() ||
           (colour_ == other.colour_ && StrokeBoxes() == other.StrokeBoxes());
}

bool BoardState::SameRowOrColumn(int a, int b) const {
    return boxnumbers::RowOf(a, n_) == boxnumbers::RowOf(b, n_) ||
           boxnumbers::ColumnOf(a, n_) == boxnumbers::ColumnOf(b, n_);
}

// Not a horizontal or vertical neighbour of the head.
bool BoardState::OffTheHead(int box) const {
    int d = std::abs(box - head_);
    return box == head_ || d > n_ || (d != 1 && d != n_) || !SameRowOrColumn(box, head_);
}

bool BoardState::IsOtherColourDot(int box) const {
    int p = DotColour(box);
    return p >= 0 && p != colour_;
}

// The dot opposite the one where the colour's path began, in this stroke or an earlier one.
bool BoardState::IsEndOfColour(int box) const {
    const std::optional<Record>* unfinished = UnfinishedOf(std::max(DotColour(box), 0));
    auto unfinishedStartsAt = [&](int dot) {
        return unfinished && *unfinished && !(*unfinished)->boxes.empty() &&
               (*unfinished)->boxes[0] == dot;
    };
    for (const Pair& pair : pairs_) {
        int a = pair[0], b = pair[1];
        if (box == a && (startBox_ == b || unfinishedStartsAt(b))) return true;
        if (box == b && (startBox_ == a || unfinishedStartsAt(a))) return true;
    }
    return false;
}

// ---- pointer steps

Outcome BoardState::Press(int box, bool inBand) {
    Outcome outcome;
    if (inBand) StartStroke(box, outcome);
    return outcome;
}

bool BoardState::StartStroke(int box, Outcome& outcome) {
    if (box == -1 || !CanStartOn(box)) return false;
    head_ = box;
    strokeJoined_ = false;
    headCentreBox_ = box;
    EmptyStroke();
    (*strokeBoxes_)[0] = box;
    strokeBoxCount_ = 1;
    pending_ = Make(ShapeKind::Segment, -1, 0);
    (*strokeSegments_)[0] = pending_;
    strokeSegmentCount_ = 1;
    Remove(cursor_);
    cursor_ = Make(ShapeKind::Cursor, colour_, box);
    ++moves_;
    outcome.started = true;
    return true;
}

// Whether a stroke may start on `box`, taking its colour: a dot starts its colour afresh; a box
// of an unfinished path cuts the path there; a box of a completed path leaves the colour
// unfinished up to the box before it. The stroke then re-adds `box`.
bool BoardState::CanStartOn(int box) {
    if (StartOnDot(box)) return true;
    const int K = ColourCount();

    for (int i = 0; i < K && i < SizeOf(unfinished_); ++i) {
        std::optional<Record>& record = unfinished_[static_cast<std::size_t>(i)];
        if (!record) continue;
        std::vector<int>& boxes = record->boxes;
        int j = LastSlotOf(boxes, box);
        if (j < 0) continue;
        startBox_ = box;
        colour_ = i;
        for (int k = SizeOf(boxes) - 1; k >= j; --k) {
            int& slot = boxes[static_cast<std::size_t>(k)];
            if (slot < 1) continue;
            if (k < SizeOf(record->segments)) {
                Remove(record->segments[static_cast<std::size_t>(k)]);
                record->segments[static_cast<std::size_t>(k)] = 0;
            }
            RemoveJoint(slot);
            slot = 0;
        }
        return true;
    }

    for (int i = 0; i < K && i < SizeOf(completed_); ++i) {
        std::optional<Record>& record = completed_[static_cast<std::size_t>(i)];
        if (!record) continue;
        const std::vector<int>& boxes = record->boxes;
        const std::vector<ShapeId>& segments = record->segments;
        int j = LastSlotOf(boxes, box);
        if (j < 0) continue;
        startBox_ = box;
        colour_ = i;
        for (int k = SizeOf(boxes) - 1; k >= j; --k) {
            if (boxes[static_cast<std::size_t>(k)] < 1) continue;
            if (k < SizeOf(segments)) Remove(segments[static_cast<std::size_t>(k)]);
            RemoveJoint(boxes[static_cast<std::size_t>(k)]);
        }
        if (j >= 1) {
            std::optional<Record>& kept = unfinished_[static_cast<std::size_t>(i)];
            if (!kept) kept = EmptyRecord();
            for (int k = j - 1; k >= 0; --k) {
                PutSlot(kept->boxes, k, boxes[static_cast<std::size_t>(k)]);
                if (k < SizeOf(segments))
                    PutSlot(kept->segments, k, segments[static_cast<std::size_t>(k)]);
            }
        }
        Release(record);
        return true;
    }
    return false;
}

// Touching either dot of a colour always starts that colour afresh.
bool BoardState::StartOnDot(int box) {
    int p = DotColour(box);
    if (p < 0) return false;
    startBox_ = box;
    colour_ = p;
    ClearColour(p);
    return true;
}

Outcome BoardState::Drag(int box) {
    Outcome outcome;
    if (strokeJoined_ || box == -1) return outcome;
    if (OffTheHead(box)) return outcome;
    if (IsOtherColourDot(box)) return outcome;
    if (strokeSegmentCount_ < 1) return outcome;

    const Crossing crossing = CheckCrossing(box);
    outcome.backedUp = crossing == Crossing::BackUp;
    outcome.cut = crossing == Crossing::Cut;

    // A slot count left over from a larger board lies beyond the list: no stroke is there.
    bool strokeGoesOn =
        strokeSegments_ && strokeBoxes_ && strokeSegmentCount_ >= 1 &&
        strokeSegmentCount_ - 1 < SizeOf(*strokeSegments_) &&
        Present((*strokeSegments_)[static_cast<std::size_t>(strokeSegmentCount_ - 1)]);
    if (!strokeGoesOn) {
        StartStroke(box, outcome);
        return outcome;
    }

    // The pending segment becomes the segment into the box.
    if (Shape* laid = FindMutable(pending_)) {
        laid->from = headCentreBox_;
        laid->to = box;
        laid->colour = colour_;
    }
    pending_ = Make(ShapeKind::Segment, -1, 0);
    headCentreBox_ = box;
    PutSlot(*strokeSegments_, strokeSegmentCount_, pending_);
    ++strokeSegmentCount_;
    PutSlot(*strokeBoxes_, strokeBoxCount_, box);
    ++strokeBoxCount_;
    if (Shape* cursor = FindMutable(cursor_)) cursor->from = box;

    // Round the turn just made; the first step of a stroke that continues an unfinished path
    // rounds the joint with that path.
    const std::vector<int>& s = *strokeBoxes_;
    const int n = strokeBoxCount_;
    auto at = [&](int k) { return s[static_cast<std::size_t>(k)]; };
    if (n >= 3) RoundTurn(at(n - 1), at(n - 2), at(n - 3));
    const std::optional<Record>* unfinished = UnfinishedOf(colour_);
    if (n == 2 && unfinished && *unfinished) {
        const std::vector<int>& path = (*unfinished)->boxes;
        auto last = std::find_if(path.rbegin(), path.rend(), [](int b) { return b >= 1; });
        if (last != path.rend()) RoundTurn(at(1), at(0), *last);
    }

    if (IsEndOfColour(box)) {
        Remove(cursor_);
        SaveCompleted(box);
        strokeJoined_ = true;
        outcome.joined = true;
        outcome.solved = Solved();
    }
    head_ = box;
    return outcome;
}

Outcome BoardState::Release(int box, bool inBand) {
    Outcome outcome;
    if (!HasStrokeToRelease()) return outcome;
    Remove(cursor_);
    bool off = OffTheHead(box) || !inBand;

    // Releasing next to the opposite dot completes the colour without a segment into it; a dot
    // of another colour completes nothing. The pending segment stays as the record's last
    // segment, as when the colour is completed by dragging: removed, it would leave a one-box
    // stroke's record without a first segment, and the colour would stop counting as complete
    // once the frame ends.
    if (!off && box >= 1 && IsEndOfColour(box) && !IsOtherColourDot(box)) {
        SaveCompleted(box);
        outcome.joined = true;
        outcome.solved = Solved();
        return outcome;
    }
    Remove(pending_);
    SaveUnfinished();

    // The end cap goes on the path's last box; the released box itself is not part of the path.
    int cap = !off && box < 1 ? box : head_;
    PutJoint(cap, colour_);
    return outcome;
}

// ---- the store

void BoardState::SaveCompleted(int box) {
    int c = DotColour(box);
    if (c < 0) c = 0;
    if (c >= SizeOf(completed_)) return;
    std::optional<Record>& record = completed_[static_cast<std::size_t>(c)];
    if (!record) record = EmptyRecord();
    std::vector<int>& boxes = record->boxes;
    std::vector<ShapeId>& segments = record->segments;
    std::optional<Record>& unfinished = unfinished_[static_cast<std::size_t>(c)];

    int i = 0;
    auto append = [&](int b) {
        if (b < 1 || (i > 0 && b == boxes[static_cast<std::size_t>(i - 1)]) || i >= SizeOf(boxes))
            return;
        boxes[static_cast<std::size_t>(i++)] = b;
    };
    if (unfinished)
        for (int b : unfinished->boxes)
            append(b);
    if (strokeBoxes_)
        for (int b : *strokeBoxes_)
            append(b);

    int j = 0;
    auto take = [&](ShapeId segment) {
        if (Present(segment) && j < SizeOf(segments))
            segments[static_cast<std::size_t>(j++)] = segment;
    };
    if (unfinished)
        for (ShapeId segment : unfinished->segments)
            take(segment);
    if (strokeSegments_)
        for (ShapeId segment : *strokeSegments_)
            take(segment);
    Release(unfinished);
    EmptyStroke();
}

void BoardState::SaveUnfinished() {
    int c = colour_;
    if (c < 0 || c >= SizeOf(unfinished_)) return;
    std::optional<Record>& record = unfinished_[static_cast<std::size_t>(c)];
    if (!record) record = EmptyRecord();
    std::vector<int>& boxes = record->boxes;
    std::vector<ShapeId>& segments = record->segments;

    int i =
        static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [](int b) { return b >= 1; }));
    if (strokeBoxes_)
        for (int b : *strokeBoxes_)
            if (b >= 1 && i < SizeOf(boxes) &&
                (i == 0 || b != boxes[static_cast<std::size_t>(i - 1)]))
                boxes[static_cast<std::size_t>(i++)] = b;

    int a = static_cast<int>(
        std::count_if(segments.begin(), segments.end(), [&](ShapeId s) { return Present(s); }));
    if (strokeSegments_)
        for (ShapeId segment : *strokeSegments_)
            if (Present(segment) && a < SizeOf(segments))
                segments[static_cast<std::size_t>(a++)] = segment;
    EmptyStroke();
}

// Backing onto the stroke cuts it back; backing onto the colour's own unfinished path erases
// the stroke so that drawing restarts there; entering another colour's path cuts that path just
// before the box, the completed paths tried before the unfinished ones.
BoardState::Crossing BoardState::CheckCrossing(int box) {
    if (strokeBoxes_ && strokeBoxCount_ >= 1) {
        if (BackOntoStroke(box) || BackOntoOwnUnfinished(box)) return Crossing::BackUp;
    }
    if (CrossOtherPath(box, true) || CrossOtherPath(box, false)) return Crossing::Cut;
    return Crossing::None;
}

// Cuts the stroke back to the box it returns to. The drag step then extends the stroke from
// there through the slot cut here (present until the frame ends), so that box appears twice in
// a row.
bool BoardState::BackOntoStroke(int box) {
    std::vector<int>& s = *strokeBoxes_;
    const int n = strokeBoxCount_;
    const int L = strokeSegmentCount_;
    // The count survives a change to a smaller board; the search stays inside the list.
    int m = std::min(n, SizeOf(s)) - 1;
    while (m >= 0 && s[static_cast<std::size_t>(m)] != box)
        --m;
    if (m < 0) return false;
    const int r = n - 1 - m;

    if (strokeSegments_)
        for (int k = std::min(L - 1, SizeOf(*strokeSegments_) - 1); k >= std::max(L - 1 - r, 0);
             --k)
            Remove((*strokeSegments_)[static_cast<std::size_t>(k)]);
    // An empty first slot (left by an earlier back-up onto the first box) makes the drag step
    // start the stroke afresh on the box. That only works on a dot or a stored path's box; on
    // any other box the stroke would freeze until release, so it goes on from the box instead.
    bool firstSegment =
        strokeSegments_ && !strokeSegments_->empty() && Present((*strokeSegments_)[0]);
    strokeSegmentCount_ = firstSegment || !CanStrokeStartOn(box) ? L - r : 0;
    for (int k = std::min(n, SizeOf(s)) - 1; k >= m + 1; --k) {
        RemoveJoint(s[static_cast<std::size_t>(k)]);
        s[static_cast<std::size_t>(k)] = -1;
    }
    strokeBoxCount_ = m + 1;
    if (s[static_cast<std::size_t>(m)] >= 1)
        if (Shape* cursor = FindMutable(cursor_)) cursor->from = s[static_cast<std::size_t>(m)];
    head_ = box;
    return true;
}

// What CanStartOn accepts, without its effects.
bool BoardState::CanStrokeStartOn(int box) const {
    if (DotColour(box) >= 0) return true;
    for (const auto* store : {&unfinished_, &completed_})
        for (const std::optional<Record>& record : *store)
            if (record && box >= 1 &&
                std::find(record->boxes.begin(), record->boxes.end(), box) != record->boxes.end())
                return true;
    return false;
}

// Erases the stroke; the drag step then starts a new one on the path's box, which cuts the
// unfinished path there.
bool BoardState::BackOntoOwnUnfinished(int box) {
    std::optional<Record>* found = UnfinishedOf(colour_);
    if (!found || !*found || (*found)->boxes.empty()) return false;
    std::optional<Record>& record = *found;
    std::vector<int>& boxes = record->boxes;
    int j = LastSlotOf(boxes, box);
    if (j < 0) return false;

    for (int k = SizeOf(record->segments) - 1; k >= j; --k)
        Remove(record->segments[static_cast<std::size_t>(k)]);
    for (int k = SizeOf(boxes) - 1; k >= j + 1; --k) {
        int& slot = boxes[static_cast<std::size_t>(k)];
        if (slot >= 1) RemoveJoint(slot);
        slot = -1;
    }
    if (strokeSegments_)
        for (ShapeId segment : *strokeSegments_)
            Remove(segment);
    if (strokeBoxes_)
        for (int b : *strokeBoxes_)
            if (b != -1) RemoveJoint(b);
    strokeSegmentCount_ = 0;
    Release(strokeSegments_);
    strokeBoxCount_ = 0;
    Release(strokeBoxes_);
    return true;
}

// The crossed path keeps the boxes before the crossing as an unfinished path, with an end cap
// on its new last box.
bool BoardState::CrossOtherPath(int box, bool completed) {
    auto& records = completed ? completed_ : unfinished_;
    const int K = SizeOf(records);
    for (int i = 0; i < K; ++i) {
        const std::optional<Record>& record = records[static_cast<std::size_t>(i)];
        if (!record || record->boxes.empty()) continue;
        const std::vector<int>& boxes = record->boxes;
        const std::vector<ShapeId>& segments = record->segments;
        auto segmentAt = [&](int k) {
            return k < SizeOf(segments) ? segments[static_cast<std::size_t>(k)] : 0;
        };
        auto present = [&](int k) { return Present(segmentAt(k)); };
        // Most steps cross no path: the record of what is kept is made only for a cut.
        const auto hit = std::find(boxes.begin(), boxes.end(), box);
        if (hit == boxes.end()) continue;
        Record kept;
        kept.boxes = SpareSlots(boxes.size());
        kept.segments = SpareSlots(segments.size());

        for (int k = 0; k < SizeOf(boxes); ++k) {
            const int at = boxes[static_cast<std::size_t>(k)];
            if (at != box) {
                if (completed && !present(k)) continue;
                kept.boxes[static_cast<std::size_t>(k)] = at;
                if (k < SizeOf(kept.segments))
                    kept.segments[static_cast<std::size_t>(k)] = segmentAt(k);
                continue;
            }
            Remove(segmentAt(k));
            RemoveJoint(at);
            if (k >= 1) {
                Remove(segmentAt(k - 1));
                PutJoint(boxes[static_cast<std::size_t>(k - 1)], i);
            }
            // Every box after the crossing loses its joint dot, also the last box of a path
            // completed by a release, which has no segment: a dot left there would belong to
            // no path and outlive the level.
            for (int t = k + 1; t < SizeOf(boxes); ++t) {
                if (!completed || present(t)) Remove(segmentAt(t));
                RemoveJoint(boxes[static_cast<std::size_t>(t)]);
            }
            if (k >= 1 && k - 1 < SizeOf(kept.segments))
                kept.segments[static_cast<std::size_t>(k - 1)] = 0;
            // What the crossed record held is read no more: its storage is kept for the next.
            Release(unfinished_[static_cast<std::size_t>(i)]);
            unfinished_[static_cast<std::size_t>(i)] = std::move(kept);
            if (completed) Release(completed_[static_cast<std::size_t>(i)]);
            return true;
        }
    }
    return false;
}

// Removes a record's segments and the joint dots on its boxes.
void BoardState::RemoveRecord(std::optional<Record>& record) {
    if (!record) return;
    for (ShapeId segment : record->segments)
        Remove(segment);
    for (int b : record->boxes)
        if (b >= 1) RemoveJoint(b);
    Release(record);
}

void BoardState::RemoveStroke() {
    if (strokeSegments_) {
        for (ShapeId segment : *strokeSegments_)
            Remove(segment);
        if (strokeBoxes_)
            for (int b : *strokeBoxes_)
                if (b >= 1) RemoveJoint(b);
        Release(strokeSegments_);
    }
    Release(strokeBoxes_);
}

void BoardState::ClearColour(int colour) {
    if (colour >= 0 && colour < SizeOf(completed_)) {
        RemoveRecord(completed_[static_cast<std::size_t>(colour)]);
        RemoveRecord(unfinished_[static_cast<std::size_t>(colour)]);
    }
    RemoveStroke();
    Remove(cursor_);
}

}  // namespace board
