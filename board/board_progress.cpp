// The board in progress, kept in preference entries so that a quit, a reload or a discarded tab
// loses nothing. It is the level's pointer steps, stroke by stroke, as the undo keeps them: played
// again onto the level loaded fresh, they rebuild the board, its moves and its undo exactly.

#include <cstdint>
#include <iostream>
#include <string>

#include "board/BoardController.h"
#include "platform/core/runtime.h"
#include "services/instance.h"
#include "services/pref_keys.h"

using board::PointerPhase;
using board::PointerStep;
using Saved = LevelController::LevelOnBoard;

namespace {

constexpr float kSaveEverySeconds = 1.0f;
// More steps than any stroke log a player draws; a count beyond it is a damaged entry.
constexpr int kMostSteps = 100000;
constexpr int kCarried = 7;

// A step in one entry: its box (from -1), whether it ends its frame and its stroke, its phase
// and whether it was within the board's rows.
int Encode(const PointerStep& step, bool endsFrame, bool endsStroke) {
    return ((step.box + 1) << 5) | (endsStroke ? 16 : 0) | (static_cast<int>(step.phase) << 2) |
           (step.inBand ? 2 : 0) | (endsFrame ? 1 : 0);
}

struct Decoded {
    PointerStep step;
    bool endsFrame, endsStroke;
};

std::optional<Decoded> Decode(int value, int boxes) {
    const int phase = (value >> 2) & 3;
    const int box = (value >> 5) - 1;
    if (value < 0 || phase > 2 || box < -1 || box > boxes) return std::nullopt;
    return Decoded{{static_cast<PointerPhase>(phase), box, (value & 2) != 0},
                   (value & 1) != 0,
                   (value & 16) != 0};
}

// The level's dots, folded into one number: a stored level whose table changed, or a generated
// one its maker now makes otherwise, no longer fits the saved steps.
int DotsCheck(const std::vector<LevelController::Pair>& pairs) {
    std::uint32_t hash = 2166136261u;
    for (const auto& pair : pairs)
        for (int box : pair)
            hash = (hash ^ static_cast<std::uint32_t>(box)) * 16777619u;
    return static_cast<int>(hash & 0x7fffffffu);
}

}  // namespace

// The level the strokes are drawn on, taken as its first stroke begins: by the time another
// level loads, the level controller already names that one.
void BoardController::NoteProgressLevel() {
    if (progressLevel_) return;
    const LevelController& levels = Require(LevelController::_Instance);
    progressLevel_ = levels.OnBoard();
    progressDots_ = DotsCheck(levels.GetDotPosition());
}

void BoardController::SaveProgressWhenDue() {
    const float now = GetRuntime().Time();
    if (!progressDue_ || (progressSavedAt_ >= 0 && now - progressSavedAt_ < kSaveEverySeconds))
        return;
    SaveProgressNow();
}

void BoardController::SaveProgressNow() {
    if (!progressDue_) return;
    progressDue_ = false;
    progressSavedAt_ = GetRuntime().Time();
    if (!progressLevel_ || progressLevel_->kind == Saved::kNone || !resumable_ || solved_) return;
    const Saved& level = *progressLevel_;
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    const int oldSteps = prefs.GetInt(prefkeys::kResumeSteps);

    prefs.SetInt(prefkeys::kResumeKind, level.kind);
    prefs.SetInt(prefkeys::kResumePack, level.pack);
    prefs.SetInt(prefkeys::kResumeLevel, level.displayLevel);
    prefs.SetInt(prefkeys::kResumeSize, level.size);
    prefs.SetInt(prefkeys::kResumeBand, level.band);
    prefs.SetInt(prefkeys::kResumeSeed, level.seed);
    prefs.SetInt(prefkeys::kResumeDate, level.date);
    prefs.SetInt(prefkeys::kResumeDots, progressDots_);
    prefs.SetInt(prefkeys::kResumeHinted, hintUsed_ ? 1 : 0);
    const board::BoardState::Carried c = (levelStart_ ? *levelStart_ : state_).Carry();
    const int carried[kCarried] = {c.head,
                                   c.headCentreBox,
                                   c.startBox,
                                   c.colour,
                                   c.strokeBoxCount,
                                   c.strokeSegmentCount,
                                   c.strokeJoined ? 1 : 0};
    for (int i = 0; i < kCarried; ++i)
        prefs.SetInt(prefkeys::ResumeCarry(i), carried[i]);

    // A stroke still held is saved as lifted where its head is: it comes back unfinished.
    const bool liftHeld = strokeOpen_ && state_.HasStrokeToRelease();
    int n = 0;
    for (const StrokeEntry& stroke : strokes_) {
        const bool last = &stroke == &strokes_.back();
        std::size_t frame = 0;
        for (std::size_t i = 0; i < stroke.steps.size(); ++i) {
            const bool endsFrame = frame < stroke.frameEnds.size() &&
                                   stroke.frameEnds[frame] == static_cast<int>(i + 1);
            if (endsFrame) ++frame;
            const bool endsStroke = i + 1 == stroke.steps.size() && !(last && liftHeld);
            prefs.SetInt(stepKeys_(n++), Encode(stroke.steps[i], endsFrame, endsStroke));
        }
    }
    if (liftHeld)
        prefs.SetInt(stepKeys_(n++),
                     Encode({PointerPhase::Release, state_.Head(), true}, true, true));
    prefs.SetInt(prefkeys::kResumeSteps, n);
    for (int i = n; i < oldSteps && i < kMostSteps; ++i)
        prefs.SetInt(stepKeys_(i), 0);
}

void BoardController::ClearProgress() {
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    if (prefs.GetInt(prefkeys::kResumeKind) == Saved::kNone) return;
    const int steps = prefs.GetInt(prefkeys::kResumeSteps);
    prefs.SetInt(prefkeys::kResumeKind, Saved::kNone);
    prefs.SetInt(prefkeys::kResumeSteps, 0);
    for (int i = 0; i < steps && i < kMostSteps; ++i)
        prefs.SetInt(stepKeys_(i), 0);
}

std::optional<Saved> BoardController::SavedLevel() {
    // Steps not yet saved belong to the level left last, which is then the one in progress.
    SaveProgressNow();
    const platform::PreferenceStore& prefs = GetRuntime().Prefs();
    Saved level;
    level.kind = prefs.GetInt(prefkeys::kResumeKind);
    if (level.kind == Saved::kNone) return std::nullopt;
    level.pack = prefs.GetInt(prefkeys::kResumePack);
    level.displayLevel = prefs.GetInt(prefkeys::kResumeLevel);
    level.size = prefs.GetInt(prefkeys::kResumeSize);
    level.band = prefs.GetInt(prefkeys::kResumeBand);
    level.seed = prefs.GetInt(prefkeys::kResumeSeed);
    level.date = prefs.GetInt(prefkeys::kResumeDate);
    return level;
}

bool BoardController::RestoreProgress() {
    platform::Runtime& runtime = GetRuntime();
    platform::PreferenceStore& prefs = runtime.Prefs();
    const LevelController& levels = Require(LevelController::_Instance);
    const std::optional<Saved> saved = SavedLevel();
    const int count = prefs.GetInt(prefkeys::kResumeSteps);
    auto drop = [&](const char* why) {
        std::cerr << "dotlink: the board saved in progress " << why << "; the level opens fresh\n";
        ClearProgress();
        return false;
    };
    if (!saved) return false;
    if (!(levels.OnBoard() == *saved)) return drop("belongs to another level");
    if (prefs.GetInt(prefkeys::kResumeDots) != DotsCheck(levels.GetDotPosition()))
        return drop("was drawn on other dots");
    if (count < 0 || count > kMostSteps) return drop("has a damaged step count");
    std::vector<Decoded> steps;
    for (int i = 0; i < count; ++i) {
        const auto step = Decode(prefs.GetInt(stepKeys_(i)), TotalRow * TotalColomn);
        if (!step) return drop("has a damaged step");
        steps.push_back(*step);
    }
    if (!steps.empty() && !steps.back().endsStroke) return drop("ends inside a stroke");

    board::BoardState::Carried c;
    const int at = TotalRow * TotalColomn + 1;
    c.head = prefs.GetInt(prefkeys::ResumeCarry(0));
    c.headCentreBox = prefs.GetInt(prefkeys::ResumeCarry(1));
    c.startBox = prefs.GetInt(prefkeys::ResumeCarry(2));
    c.colour = prefs.GetInt(prefkeys::ResumeCarry(3));
    c.strokeBoxCount = prefs.GetInt(prefkeys::ResumeCarry(4));
    c.strokeSegmentCount = prefs.GetInt(prefkeys::ResumeCarry(5));
    c.strokeJoined = prefs.GetInt(prefkeys::ResumeCarry(6)) != 0;
    // Counts from a larger board are kept as they were; anything past any board is damage.
    if (c.head < -1 || c.head > 4 * at || c.colour < 0 || c.strokeBoxCount < 0 ||
        c.strokeSegmentCount < 0 || c.strokeBoxCount > kMostSteps ||
        c.strokeSegmentCount > kMostSteps)
        return drop("has a damaged stroke head");

    platform::Scene& scene = runtime.GetScene();
    silent_ = true;
    state_.SetCarry(c);
    board::PointerFrame frame;
    for (const Decoded& step : steps) {
        frame.Add(step.step);
        if (!step.endsFrame && !step.endsStroke && frame.count < board::PointerFrame::kMaxSteps)
            continue;
        PlayFrame(frame);
        frame = {};
        scene.ApplyDestructions();
        state_.EndFrame();
        ShowShapes();
        if (step.endsStroke) FinishStroke();
    }
    silent_ = false;
    hintUsed_ = prefs.GetInt(prefkeys::kResumeHinted) == 1;
    progressDue_ = false;
    if (prefs.GetInt(prefkeys::kTimeTrack) != 1)
        RequireVisible(scene, "Move").Text().text = "Moves: " + std::to_string(state_.Moves());
    ShowFeedback();
    return true;
}
