// The solved test and the result dialog of the normal modes.

#include <string>

#include "board/BoardController.h"
#include "levels/LevelController.h"
#include "platform/core/runtime.h"
#include "services/ObjectController.h"
#include "services/instance.h"
#include "services/pref_keys.h"

using platform::Color;
using platform::GameObject;

namespace {
constexpr Color kBestColor{0, 1, 0, 1};
constexpr Color kMoreMovesColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
constexpr int kMarkBest = 1;
constexpr int kMarkMoreMoves = 2;
constexpr float kResultDelay = 0.5f;

GameObject Named(platform::Scene& scene, const char* name) {
    GameObject object = scene.Find(name);
    if (!object)
        throw platform::MissingObjectError(std::string("no visible object named '") + name + "'");
    return object;
}

GameObject ChildOf(const GameObject& parent, const char* name) {
    GameObject child = parent.FindChild(name);
    if (!child)
        throw platform::MissingObjectError("'" + parent.Name() + "' has no child '" + name + "'");
    return child;
}
}  // namespace

// A level is solved when every colour has a completed path, whatever cells stay empty.
void BoardController::CheckLevelComplete() {
    for (const MaybeList<GameObject>& segments : PermanantLineObjets)
        if (!segments || segments->empty() || !(*segments)[0]) return;

    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    levelComplete = true;
    const ObjectController& registry = Require(ObjectController::_Instance);
    const LevelController& levels = Require(LevelController::_Instance);
    bool lastOfPack = levels.GetMaxPackLevel(prefs.GetInt(prefkeys::kPackNo)) ==
                      prefs.GetInt(prefkeys::kDisplayLevelNo);
    Require(registry.NextLevelWellPlayed, "NextLevelWellPlayed").SetActive(!lastOfPack);
    Invoke("LevelComplete", kResultDelay);
}

void BoardController::LevelComplete() {
    const ObjectController& registry = Require(ObjectController::_Instance);
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    platform::Scene& scene = GetRuntime().GetScene();
    const GameObject& dialog = Require(registry.WellPlayed, "WellPlayed");
    dialog.SetActive(true);
    for (const char* shown : {"X", "Dot", "Play again"})
        ChildOf(dialog, shown).SetActive(true);
    ChildOf(dialog, "Resume").SetActive(false);

    Named(scene, "Moves").Text().text =
        "You have competed level in " + std::to_string(movesCount) + " moves.";

    // The best label ends with the board size, the least number of strokes that can solve it.
    const std::string& bestText = Named(scene, "Best").Text().text;
    int best = !bestText.empty() && bestText.back() >= '0' && bestText.back() <= '9'
                   ? bestText.back() - '0'
                   : -1;
    bool excellent = best == movesCount;
    ChildOf(dialog, "Well played").Text().text = excellent ? "Excellent !" : "Well Played !";
    Require(registry.LevelText, "LevelText").Text().color =
        excellent ? kBestColor : kMoreMovesColor;
    prefs.SetInt(prefkeys::LevelMark(prefs.GetInt(prefkeys::kPackNo),
                                     prefs.GetInt(prefkeys::kDisplayLevelNo)),
                 excellent ? kMarkBest : kMarkMoreMoves);
}
