// The store of completed and unfinished paths, and the crossings resolved while a stroke is
// drawn. Destruction takes effect at the end of the frame, and the copying below relies on it:
// a segment destroyed this frame still counts as present, so it keeps its slot aligned with its
// box; empty handles are skipped and repeated boxes dropped.

#include <algorithm>

#include "board/BoardController.h"
#include "modes/LevelController.h"
#include "platform/core/runtime.h"
#include "services/instance.h"

using platform::GameObject;
using platform::Vec2;

namespace {

template <class T>
std::vector<T>& Ensure(std::optional<std::vector<T>>& list, int slots, T fill = T{}) {
    if (!list) list.emplace(slots, fill);
    return *list;
}

int SizeOf(const auto& list) {
    return static_cast<int>(list.size());
}

void DestroyAll(const std::vector<GameObject>& objects) {
    for (const GameObject& object : objects)
        platform::Destroy(object);
}

}  // namespace

void BoardController::SavePermanantLine(int BoxNo) {
    int c = GetBoxColorIndex(BoxNo);
    if (c < 0 || c >= SizeOf(PermanantBoxOfLine)) return;
    std::vector<int>& boxes = Ensure(PermanantBoxOfLine[c], StoreSlots(), 0);
    std::vector<GameObject>& segments = Ensure(PermanantLineObjets[c], StoreSlots());

    int i = 0;
    auto append = [&](int box) {
        if (box < 1 || (i > 0 && box == boxes[i - 1]) || i >= SizeOf(boxes)) return;
        boxes[i++] = box;
    };
    if (TmpBoxOfLine[c]) {
        for (int box : *TmpBoxOfLine[c])
            append(box);
        TmpBoxOfLine[c].reset();
    }
    if (CurrentLineBoxNo)
        for (int box : *CurrentLineBoxNo)
            append(box);
    CurrentLineBoxNo.emplace(TotalRow * TotalColomn + 1, 0);

    int j = 0;
    auto take = [&](const GameObject& segment) {
        if (segment && j < SizeOf(segments)) segments[j++] = segment;
    };
    if (TmpLineObjets[c]) {
        for (const GameObject& segment : *TmpLineObjets[c])
            take(segment);
        TmpLineObjets[c].reset();
    }
    if (LineObjects)
        for (const GameObject& segment : *LineObjects)
            take(segment);
    LineObjects.emplace(TotalRow * TotalColomn + 1);
}

void BoardController::SaveTmpLine(int BoxNo) {
    (void)BoxNo;
    int c = GetColorIndex(LineColor);
    if (c < 0 || c >= SizeOf(TmpBoxOfLine)) return;
    std::vector<int>& boxes = Ensure(TmpBoxOfLine[c], StoreSlots(), 0);
    std::vector<GameObject>& segments = Ensure(TmpLineObjets[c], StoreSlots());

    int i =
        static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [](int b) { return b >= 1; }));
    if (CurrentLineBoxNo)
        for (int box : *CurrentLineBoxNo)
            if (box >= 1 && i < SizeOf(boxes) && (i == 0 || box != boxes[i - 1])) boxes[i++] = box;
    CurrentLineBoxNo.emplace(TotalRow * TotalColomn + 1, 0);

    int a = static_cast<int>(std::count_if(segments.begin(), segments.end(),
                                           [](const GameObject& s) { return s.IsPresent(); }));
    if (LineObjects)
        for (const GameObject& segment : *LineObjects)
            if (segment && a < SizeOf(segments)) segments[a++] = segment;
    LineObjects.emplace(TotalRow * TotalColomn + 1);
}

void BoardController::CheckIntersection(int BoxNo) {
    if (CurrentLineBoxNo && CurrentLineBoxNoIndex >= 1) {
        if (BackOntoStroke(BoxNo)) return;
        if (BackOntoOwnUnfinished(BoxNo)) return;
    }
    if (CrossOtherPath(BoxNo, true)) return;
    CrossOtherPath(BoxNo, false);
}

// Cuts the stroke back to the box it returns to. The drag step then extends the stroke from
// there in the same frame, through the slot destroyed here (still present until the frame
// ends), so that box appears twice in a row.
bool BoardController::BackOntoStroke(int BoxNo) {
    std::vector<int>& s = *CurrentLineBoxNo;
    int n = CurrentLineBoxNoIndex;
    int L = LineObjectsIndex;
    // The count survives a change to a smaller board; the search stays inside the list.
    int m = std::min(n, SizeOf(s)) - 1;
    while (m >= 0 && s[m] != BoxNo)
        --m;
    if (m < 0) return false;
    int r = n - 1 - m;

    PlayCut();
    if (LineObjects)
        for (int k = std::min(L - 1, SizeOf(*LineObjects) - 1); k >= std::max(L - 1 - r, 0); --k)
            platform::Destroy((*LineObjects)[k]);
    // An empty first slot (left by an earlier back-up onto the first box) makes the drag step
    // start the stroke afresh on BoxNo. That only works on a dot or a stored path's box; on any
    // other box the stroke would freeze until release, so it goes on from BoxNo instead.
    bool firstSegment = LineObjects && !LineObjects->empty() && (*LineObjects)[0];
    LineObjectsIndex = firstSegment || !CanStartStrokeOn(BoxNo) ? L - r : 0;
    for (int k = std::min(n, SizeOf(s)) - 1; k >= m + 1; --k) {
        DestroyJointDot(s[k]);
        s[k] = -1;
    }
    CurrentLineBoxNoIndex = m + 1;
    if (s[m] >= 1) {
        Vec2 at = GetPosition(s[m]);
        CurrentBoxDotObject.SetPosition({at.x, at.y, 0});
    }
    PrevBoxNo = BoxNo;
    return true;
}

// Whether a stroke can start on BoxNo: a dot, or a box of a stored path (what ValidBox accepts,
// without its side effects).
bool BoardController::CanStartStrokeOn(int BoxNo) const {
    if (PairOfDot(BoxNo) >= 0) return true;
    for (const auto* store : {&TmpBoxOfLine, &PermanantBoxOfLine})
        for (const MaybeList<int>& boxes : *store)
            if (boxes && BoxNo >= 1 &&
                std::find(boxes->begin(), boxes->end(), BoxNo) != boxes->end())
                return true;
    return false;
}

// Erases the stroke; the drag step then starts a new one on the path's box, which cuts the
// unfinished path there.
bool BoardController::BackOntoOwnUnfinished(int BoxNo) {
    int c = GetColorIndex(LineColor);
    MaybeList<int>* unfinished = TmpBoxes(c);
    if (!unfinished || !*unfinished || (*unfinished)->empty()) return false;
    std::vector<int>& boxes = **unfinished;
    int j = LastSlotOf(boxes, BoxNo);
    if (j < 0) return false;

    PlayCut();
    if (MaybeList<GameObject>& segments = TmpLineObjets[c])
        for (int k = SizeOf(*segments) - 1; k >= j; --k)
            platform::Destroy((*segments)[k]);
    for (int k = SizeOf(boxes) - 1; k >= j + 1; --k) {
        if (boxes[k] >= 1) DestroyJointDot(boxes[k]);
        boxes[k] = -1;
    }
    if (LineObjects) DestroyAll(*LineObjects);
    if (CurrentLineBoxNo)
        for (int box : *CurrentLineBoxNo)
            if (box != -1) DestroyJointDot(box);
    LineObjectsIndex = 0;
    LineObjects.reset();
    CurrentLineBoxNoIndex = 0;
    CurrentLineBoxNo.reset();
    return true;
}

// Entering a box of another colour's path cuts that path just before the box: it keeps the
// boxes before the crossing as an unfinished path, with an end cap on its new last box. The
// completed records are tried before the unfinished ones.
bool BoardController::CrossOtherPath(int BoxNo, bool completed) {
    auto& boxLists = completed ? PermanantBoxOfLine : TmpBoxOfLine;
    auto& segmentLists = completed ? PermanantLineObjets : TmpLineObjets;
    const auto& colors = Require(LevelController::_Instance).GetColorMapping();
    int K = std::min({ColorCount(), SizeOf(boxLists), SizeOf(segmentLists)});
    for (int i = 0; i < K; ++i) {
        if (!boxLists[i] || !segmentLists[i] || boxLists[i]->empty()) continue;
        const std::vector<int>& boxes = *boxLists[i];
        const std::vector<GameObject>& segments = *segmentLists[i];
        auto present = [&](int k) { return k < SizeOf(segments) && segments[k]; };
        auto segmentAt = [&](int k) { return k < SizeOf(segments) ? segments[k] : GameObject{}; };
        std::vector<int> keptBoxes(boxes.size(), 0);
        std::vector<GameObject> keptSegments(segments.size());

        for (int k = 0; k < SizeOf(boxes); ++k) {
            if (boxes[k] != BoxNo) {
                if (completed && !present(k)) continue;
                keptBoxes[k] = boxes[k];
                if (k < SizeOf(keptSegments)) keptSegments[k] = segments[k];
                continue;
            }
            PlayCut();
            platform::Destroy(segmentAt(k));
            DestroyJointDot(boxes[k]);
            if (k >= 1) {
                platform::Destroy(segmentAt(k - 1));
                int end = boxes[k - 1];
                if (IsCellBox(end) && !tmpDots[end]) {
                    Vec2 at = GetPosition(end);
                    tmpDots[end] = DrawDot({at.x, at.y, 0}, colors[i], lineWidth, "");
                }
            }
            // Every box after the crossing loses its joint dot, also the last box of a path
            // completed by a release, which has no segment: a dot left there would belong to
            // no path and outlive the level.
            for (int t = k + 1; t < SizeOf(boxes); ++t) {
                if (!completed || present(t)) platform::Destroy(segmentAt(t));
                DestroyJointDot(boxes[t]);
            }
            if (k >= 1 && k - 1 < SizeOf(keptSegments)) keptSegments[k - 1] = {};
            TmpBoxOfLine[i] = std::move(keptBoxes);
            TmpLineObjets[i] = std::move(keptSegments);
            if (completed) {
                PermanantBoxOfLine[i].reset();
                PermanantLineObjets[i].reset();
            }
            return true;
        }
    }
    return false;
}

// Destroys a record's segments and the joint dots on its boxes, and removes both lists.
void BoardController::DestroyRecord(MaybeList<GameObject>& segments, MaybeList<int>* boxes) {
    if (segments) {
        DestroyAll(*segments);
        if (boxes && *boxes)
            for (int box : **boxes)
                if (box >= 1) DestroyJointDot(box);
        segments.reset();
    }
    if (boxes) boxes->reset();
}

void BoardController::DestroyPermanantLine(int ColorIndex) {
    if (ColorIndex < 0 || ColorIndex >= SizeOf(PermanantLineObjets)) return;
    MaybeList<int>* boxes =
        ColorIndex < SizeOf(PermanantBoxOfLine) ? &PermanantBoxOfLine[ColorIndex] : nullptr;
    DestroyRecord(PermanantLineObjets[ColorIndex], boxes);
}

void BoardController::DestroyTmpLine(int ColorIndex) {
    if (ColorIndex < 0 || ColorIndex >= SizeOf(TmpLineObjets)) return;
    DestroyRecord(TmpLineObjets[ColorIndex], TmpBoxes(ColorIndex));
}

void BoardController::DestroyCurrentLine() {
    if (LineObjects) {
        DestroyAll(*LineObjects);
        if (CurrentLineBoxNo)
            for (int box : *CurrentLineBoxNo)
                if (box >= 1 && box < SizeOf(tmpDots)) DestroyJointDot(box);
        LineObjects.reset();
    }
    CurrentLineBoxNo.reset();
}

void BoardController::DestroyLine(int ColorIndex) {
    DestroyPermanantLine(ColorIndex);
    DestroyTmpLine(ColorIndex);
    DestroyCurrentLine();
    platform::Destroy(CurrentBoxDotObject);
}
