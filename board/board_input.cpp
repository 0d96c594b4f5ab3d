// The per-frame input step: press, drag and release of the primary pointer become strokes.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "board/BoardController.h"
#include "modes/LevelController.h"
#include "platform/core/runtime.h"
#include "services/AudioController.h"
#include "services/ObjectController.h"
#include "services/instance.h"
#include "services/pref_keys.h"

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

bool SameColor(Color a, Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

constexpr float kDotTolerance = 0.05f;  // world units

// Writes `value` at `slot`, growing the list when a stroke that backs up again and again has
// used up its slots (each back-up leaves one repeated box).
template <class T>
void PutSlot(std::vector<T>& list, int slot, const T& value) {
    if (slot < 0) return;
    if (slot >= static_cast<int>(list.size())) list.resize(slot + 1);
    list[slot] = value;
}

}  // namespace

void BoardController::Update() {
    shadow_.EndFrame();
    platform::Runtime& runtime = GetRuntime();
    FollowScreenSize();
    if (runtime.Input().backKey) runtime.Host().Quit();
    HandlePointer();
    ShowFeedback();
}

void BoardController::HandlePointer() {
    const platform::InputState& input = GetRuntime().Input();
    if (!InputBlocked()) {
        Vec3 p = GetMouseCameraPoint();
        const int box = PointerBox(p);
        const bool inBand = InBoardBand(p);
        boardhistory::Frame frame;
        if (input.pressedThisFrame) frame.Add({boardhistory::Phase::Press, box, inBand});
        if (input.held)
            frame.Add({boardhistory::Phase::Drag, box, inBand});
        else if (input.releasedThisFrame)
            frame.Add({boardhistory::Phase::Release, box, inBand});
        PlayFrame(frame);
    }
    if (!input.held) FinishStroke();
}

void BoardController::RunStep(const boardhistory::Step& step) {
    switch (step.phase) {
        case boardhistory::Phase::Press:
            shadow_.Press(step.box, step.inBand);
            break;
        case boardhistory::Phase::Drag:
            shadow_.Drag(step.box);
            break;
        case boardhistory::Phase::Release:
            shadow_.Release(step.box, step.inBand);
            break;
    }
    switch (step.phase) {
        case boardhistory::Phase::Press:
            HandlePress(step);
            break;
        case boardhistory::Phase::Drag:
            HandleDrag(step);
            break;
        case boardhistory::Phase::Release:
            HandleRelease(step);
            break;
    }
}

bool BoardController::InputBlocked() {
    const ObjectController& registry = Require(ObjectController::_Instance);
    if (!Require(registry.BoardObject).ActiveInHierarchy()) return true;
    if (PointerOnPrompt(registry)) return true;
    return Busy(registry);
}

bool BoardController::Busy(const ObjectController& registry) const {
    if (levelComplete) return true;
    // While the board slides to another level its boxes move under the pointer, and the level
    // it shows changes halfway: a stroke then would join boxes that were never neighbours.
    if (registry.BoardObject.GetAnimator().GetInteger("Level") != 0) return true;
    if (registry.WellPlayed && registry.WellPlayed.ActiveInHierarchy()) return true;
    const platform::PreferenceStore& prefs = GetRuntime().Prefs();
    return prefs.GetInt(prefkeys::kTimeTrack) == 1 && prefs.GetInt(prefkeys::kPause) == 1;
}

// The rating prompt lies over the board: a pointer that goes down while it is shown belongs to
// the prompt until it lifts, even when its button hid the prompt before the lift.
bool BoardController::PointerOnPrompt(const ObjectController& registry) {
    const platform::InputState& input = GetRuntime().Input();
    bool shown = registry.RateUsPopUp && registry.RateUsPopUp.ActiveInHierarchy();
    if (shown && input.pressedThisFrame) pointerOnPrompt_ = true;
    if (!pointerOnPrompt_) return shown;
    if (!input.held) pointerOnPrompt_ = false;
    return true;
}

// A press outside the board's band does nothing (and ends the frame's steps: see PlayFrame).
void BoardController::HandlePress(const boardhistory::Step& at) {
    if (!at.inBand) return;
    int b = at.box;
    startPoint = b != -1 ? GetPosition(b) : Vec2{0, 0};
    SetStartPosition(b);
}

void BoardController::SetStartPosition(int BoxNo) {
    if (BoxNo == -1 || !ValidBox(BoxNo)) {
        startPoint = {0, 0};
        return;
    }
    PrevBoxNo = BoxNo;
    LineObjectsIndex = 0;
    CurrentLineBoxNoIndex = 0;
    isLineCompleted = false;
    PrevPosition = startPoint;

    LineObjects.emplace(StrokeSlots());
    CurrentLineBoxNo.emplace(StrokeSlots(), 0);
    (*CurrentLineBoxNo)[0] = BoxNo;
    CurrentLineBoxNoIndex = 1;

    Line = NewPendingSegment();
    (*LineObjects)[0] = Line;
    LineObjectsIndex = 1;

    platform::Destroy(CurrentBoxDotObject);
    Vec2 at = GetPosition(BoxNo);
    CurrentBoxDotObject = DrawDot({at.x, at.y, 0}, LineColor, CirlceRadius * 1.3f, "");

    movesCount += 1;
    if (GetRuntime().Prefs().GetInt(prefkeys::kTimeTrack) != 1) {
        // Kept between strokes: found again only once it is gone or hidden.
        if (!moveLabel_ || !moveLabel_.ActiveInHierarchy())
            moveLabel_ = GetRuntime().GetScene().Find("Move");
        Require(moveLabel_, "the label 'Move'").Text().text =
            "Moves: " + std::to_string(movesCount);
    }
}

GameObject BoardController::NewPendingSegment() {
    GameObject segment = GetRuntime().GetScene().CreatePrimitive(platform::PrimitiveShape::Cube);
    segment.SetParent(BoardParent());
    segment.SetLocalScale({0, 0, 0});
    return segment;
}

// The last slot holding BoxNo, searching from the end; -1 when none does.
int BoardController::LastSlotOf(const std::vector<int>& boxes, int BoxNo) {
    int j = static_cast<int>(boxes.size()) - 1;
    while (j >= 0 && boxes[j] != BoxNo)
        --j;
    return j;
}

bool BoardController::ValidBox(int BoxNo) {
    if (IsValidDotBox(BoxNo, true)) return true;
    const auto& colors = Require(LevelController::_Instance).GetColorMapping();
    int K = ColorCount();

    // A box of an unfinished path: the path keeps the boxes before it, the stroke re-adds it.
    for (int i = 0; i < K && i < static_cast<int>(TmpBoxOfLine.size()); ++i) {
        if (!TmpBoxOfLine[i]) continue;
        std::vector<int>& boxes = *TmpBoxOfLine[i];
        int j = LastSlotOf(boxes, BoxNo);
        if (j < 0) continue;
        StartBox = BoxNo;
        LineColor = colors[i];
        MaybeList<GameObject>& segments = TmpLineObjets[i];
        for (int k = static_cast<int>(boxes.size()) - 1; k >= j; --k) {
            if (boxes[k] < 1) continue;
            if (segments && k < static_cast<int>(segments->size())) {
                platform::Destroy((*segments)[k]);
                (*segments)[k] = {};
            }
            DestroyJointDot(boxes[k]);
            boxes[k] = 0;
        }
        return true;
    }

    // A box of a completed path: the colour becomes unfinished up to the box before it.
    for (int i = 0; i < K && i < static_cast<int>(PermanantBoxOfLine.size()); ++i) {
        if (!PermanantBoxOfLine[i]) continue;
        std::vector<int>& boxes = *PermanantBoxOfLine[i];
        int j = LastSlotOf(boxes, BoxNo);
        if (j < 0) continue;
        StartBox = BoxNo;
        LineColor = colors[i];
        MaybeList<GameObject>& segments = PermanantLineObjets[i];
        for (int k = static_cast<int>(boxes.size()) - 1; k >= j; --k) {
            if (boxes[k] < 1) continue;
            if (segments && k < static_cast<int>(segments->size()))
                platform::Destroy((*segments)[k]);
            DestroyJointDot(boxes[k]);
        }
        if (j >= 1) {
            if (!TmpBoxOfLine[i]) TmpBoxOfLine[i].emplace(StoreSlots(), 0);
            if (!TmpLineObjets[i]) TmpLineObjets[i].emplace(StoreSlots());
            for (int k = j - 1; k >= 0; --k) {
                PutSlot(*TmpBoxOfLine[i], k, boxes[k]);
                if (segments && k < static_cast<int>(segments->size()))
                    PutSlot(*TmpLineObjets[i], k, (*segments)[k]);
            }
        }
        if (segments) {
            segments.reset();
            PermanantBoxOfLine[i].reset();
        }
        return true;
    }
    return false;
}

// Touching either dot of a colour always starts that colour afresh.
int BoardController::PairOfDot(int BoxNo) const {
    const auto& pairs = Require(LevelController::_Instance).GetDotPosition();
    for (std::size_t p = 0; p < pairs.size(); ++p)
        for (int box : pairs[p])
            if (box == BoxNo) return static_cast<int>(p);
    return -1;
}

bool BoardController::IsValidDotBox(int BoxNo, bool isLinecolorChange) {
    int p = PairOfDot(BoxNo);
    if (p < 0) return false;
    if (isLinecolorChange) {
        StartBox = BoxNo;
        LineColor = Require(LevelController::_Instance).GetColorMapping()[p];
        DestroyLine(p);
    }
    return true;
}

// Keeps a stroke out of a dot of another colour.
bool BoardController::IsDotPosition(Vec2 Position, int BoxNo) const {
    for (const GameObject& dot : Dots) {
        if (!dot) continue;
        Vec3 at = dot.Position();
        if (std::fabs(at.x - Position.x) <= kDotTolerance &&
            std::fabs(at.y - Position.y) <= kDotTolerance)
            return !SameColor(GetBoxColor(BoxNo), LineColor);
    }
    return false;
}

// The dot opposite the one where the colour's path began, in this stroke or an earlier one.
bool BoardController::ValidEndBox(int BoxNo) const {
    const auto& pairs = Require(LevelController::_Instance).GetDotPosition();
    const MaybeList<int>* unfinished = TmpBoxes(GetBoxColorIndex(BoxNo));
    auto unfinishedStartsAt = [&](int box) {
        return unfinished && *unfinished && !(*unfinished)->empty() && (**unfinished)[0] == box;
    };
    for (const auto& pair : pairs) {
        int A = pair[0], B = pair[1];
        if (BoxNo == A && (StartBox == B || unfinishedStartsAt(B))) return true;
        if (BoxNo == B && (StartBox == A || unfinishedStartsAt(A))) return true;
    }
    return false;
}

bool BoardController::IsOtherColourDot(int BoxNo) const {
    const auto& pairs = Require(LevelController::_Instance).GetDotPosition();
    for (std::size_t p = 0; p < pairs.size(); ++p)
        if (pairs[p][0] == BoxNo || pairs[p][1] == BoxNo)
            return static_cast<int>(p) != GetColorIndex(LineColor);
    return false;
}

void BoardController::HandleDrag(const boardhistory::Step& at) {
    if (isLineCompleted) return;
    int b = at.box;
    if (b == -1) return;
    Vec2 pos = GetPosition(b);
    int d = std::abs(b - PrevBoxNo);
    if (b == PrevBoxNo) return;
    if (d > ColorCount()) return;
    if (d != 1 && d != TotalRow) return;
    if (!ValidDrawBox(b, PrevBoxNo)) return;
    if (IsDotPosition(pos, b)) return;
    if (LineObjectsIndex < 1) return;

    CheckIntersection(b);

    // A slot index left over from a larger board lies beyond the list: no stroke is there.
    bool strokeGoesOn = LineObjects && CurrentLineBoxNo && LineObjectsIndex >= 1 &&
                        LineObjectsIndex - 1 < static_cast<int>(LineObjects->size()) &&
                        (*LineObjects)[LineObjectsIndex - 1];
    if (!strokeGoesOn) {
        startPoint = pos;
        SetStartPosition(b);
        return;
    }

    // The pending segment becomes the segment into b.
    platform::Primitive& look = Line.GetPrimitive();
    look.material = Material;
    look.color = LineColor;
    if (PrevPosition.x - pos.x != 0) {
        Line.SetPosition({PrevPosition.x + (PrevPosition.x - pos.x) * -0.5f, PrevPosition.y, 0});
        Line.SetLocalScale({std::fabs(PrevPosition.x - pos.x), lineWidth, 0});
    } else {
        Line.SetPosition({PrevPosition.x, PrevPosition.y + (PrevPosition.y - pos.y) * -0.5f, 0});
        Line.SetLocalScale({lineWidth, std::fabs(PrevPosition.y - pos.y), 0});
    }

    Line = NewPendingSegment();
    PrevPosition = pos;
    PutSlot(*LineObjects, LineObjectsIndex, Line);
    ++LineObjectsIndex;

    PutSlot(*CurrentLineBoxNo, CurrentLineBoxNoIndex, b);
    ++CurrentLineBoxNoIndex;
    CurrentBoxDotObject.SetPosition({pos.x, pos.y, 0});

    // Round the turn just made; the first step of a stroke that continues an unfinished path
    // rounds the joint with that path.
    const std::vector<int>& s = *CurrentLineBoxNo;
    int n = CurrentLineBoxNoIndex;
    if (n >= 3) DrawTmpDots(s[n - 1], s[n - 2], s[n - 3]);
    const MaybeList<int>* unfinished = TmpBoxes(GetColorIndex(LineColor));
    if (n == 2 && unfinished && *unfinished) {
        const std::vector<int>& path = **unfinished;
        auto last = std::find_if(path.rbegin(), path.rend(), [](int box) { return box >= 1; });
        if (last != path.rend()) DrawTmpDots(s[1], s[0], *last);
    }

    if (ValidEndBox(b)) {
        platform::Destroy(CurrentBoxDotObject);
        SavePermanantLine(b);
        CheckLevelComplete();
        PlayJoin();
        isLineCompleted = true;
    }
    PrevBoxNo = b;
}

bool BoardController::StrokeToRelease() const {
    return !isLineCompleted && CurrentLineBoxNo && !CurrentLineBoxNo->empty() &&
           (*CurrentLineBoxNo)[0] >= 1;
}

void BoardController::HandleRelease(const boardhistory::Step& at) {
    if (!StrokeToRelease()) return;
    platform::Destroy(CurrentBoxDotObject);

    int b = at.box;
    int d = std::abs(b - PrevBoxNo);
    bool off = b == PrevBoxNo || d > ColorCount() || (d != 1 && d != TotalRow) || !at.inBand ||
               !ValidDrawBox(b, PrevBoxNo);

    // Releasing next to the opposite dot completes the colour without a segment into it; a dot
    // of another colour completes nothing.
    // The pending segment stays alive as the record's last segment, as when the colour is
    // completed by dragging: destroyed, it would leave a one-box stroke's record without a
    // first segment, and the colour would stop counting as complete from the next frame on.
    if (!off && b >= 1 && ValidEndBox(b) && !IsOtherColourDot(b)) {
        SavePermanantLine(b);
        CheckLevelComplete();
        return;
    }
    platform::Destroy(Line);
    SaveTmpLine(b);

    // The end cap goes on the path's last box; b itself is not part of the saved path.
    int cap = !off && b < 1 ? b : PrevBoxNo;
    if (IsCellBox(cap) && !tmpDots[cap]) {
        Vec2 at = GetPosition(cap);
        tmpDots[cap] = DrawDot({at.x, at.y, 0}, LineColor, lineWidth, "");
    }
}
