#include "board/result_dialog.h"

#include <initializer_list>
#include <vector>

#include "services/instance.h"

using platform::GameObject;

namespace board {

namespace {

// Which children each layout shows, a column per DialogLayout. The home and invite buttons
// are in every layout; the next button, the full board and the ending are the solve's to hide.
// No layout shows the new best or the share button on its own: ShowTimeUp and ShowSolve show
// them where they belong, so no other way into a layout leaves a stale one in view.
struct Shown {
    const char* child;
    bool solved, paused, timeUp;
};
constexpr Shown kLayouts[] = {
    {"X", true, false, false},
    {kSolveMark, true, false, false},
    {"Play again", true, false, true},
    {"Resume", false, true, false},
    {"NextLevelWellPlayed", true, false, false},
    {kMovesSentence, true, false, true},
    {kMovesAndBest, true, false, false},
    {kBoardFilled, true, false, false},
    {kPackEnd, true, false, false},
    {kNewBest, false, false, false},
    {kShare, false, false, false},
};

// The veil over the board: light enough for a solved board to read through it, all but opaque
// over a paused one.
constexpr float kVeilAlpha[] = {0.3f, 0.94f, 0.4f};

bool ShownIn(const Shown& row, DialogLayout layout) {
    switch (layout) {
        case DialogLayout::Solved:
            return row.solved;
        case DialogLayout::Paused:
            return row.paused;
        case DialogLayout::TimeUp:
            return row.timeUp;
    }
    return false;
}

// The card's bands from its top edge down: each band's shown children side by side, centred,
// kButtonStep apart; a band with none shown takes no room.
struct Band {
    std::initializer_list<const char*> children;
    float height;
};
constexpr float kButtonStep = 400;
constexpr float kCardTop = 940;  // just under the top of a 9:16 screen
constexpr float kCardPadding = 30;
const Band kBands[] = {
    {{"Well played"}, 110},
    {{kSolveMark}, 160},
    {{kMovesAndBest}, 50},
    {{kBoardFilled}, 46},
    {{kPackEnd}, 46},
    {{kNewBest}, 60},
    {{kMovesSentence}, 50},
    {{kShare}, 150},
    {{"Play again", "NextLevelWellPlayed", "Resume"}, 150},
    {{"Home", "Invite"}, 150},
};

void Stack(const GameObject& dialog) {
    float y = kCardTop - kCardPadding;
    for (const Band& band : kBands) {
        std::vector<GameObject> shown;
        for (const char* name : band.children) {
            GameObject child = RequireChild(dialog, name);
            if (child.ActiveSelf()) shown.push_back(child);
        }
        if (shown.empty()) continue;
        float x = -kButtonStep * (static_cast<float>(shown.size()) - 1) / 2;
        for (const GameObject& child : shown) {
            child.SetLocalPosition({x, y - band.height / 2, 0});
            x += kButtonStep;
        }
        y -= band.height;
    }
    GameObject card = RequireChild(dialog, "Card");
    const float height = kCardTop - y + kCardPadding;
    card.SetLocalPosition({0, kCardTop - height / 2, 0});
    card.SetSize({card.Size().x, height});
    // The close button sits in the card's top corner, over the first band.
    RequireChild(dialog, "X").SetLocalPosition({430, kCardTop - 75, 0});
}

}  // namespace

int StarsFor(int moves, int best, bool hinted) {
    if (hinted) return 1;
    return moves <= best ? 3 : 2;
}

void ShowLayout(const GameObject& dialog, DialogLayout layout) {
    for (const Shown& row : kLayouts)
        RequireChild(dialog, row.child).SetActive(ShownIn(row, layout));
    dialog.GetImage().color.a = kVeilAlpha[static_cast<int>(layout)];
    Stack(dialog);
}

void ShowTimeUp(const GameObject& dialog, bool newBest) {
    ShowLayout(dialog, DialogLayout::TimeUp);
    RequireChild(dialog, kNewBest).SetActive(newBest);
    Stack(dialog);
}

void ShowSolve(const GameObject& dialog, const SolveResult& result) {
    ShowLayout(dialog, DialogLayout::Solved);
    const int stars = StarsFor(result.moves, result.best, result.hinted);
    GameObject mark = RequireChild(dialog, kSolveMark);
    for (int i = 0; i < kMaxStars; ++i) {
        GameObject star = RequireChild(mark, StarName(i));
        RequireChild(star, kStarLit).SetActive(i < stars);
        RequireChild(star, kStarUnlit).SetActive(i >= stars);
    }
    RequireChild(dialog, kMovesAndBest).Text().text =
        "Moves " + std::to_string(result.moves) + " \u00b7 Best " + std::to_string(result.best);
    GameObject filled = RequireChild(dialog, kBoardFilled);
    filled.Text().text = "Filled: " + std::to_string(result.filledPercent) + "%";
    // A full board is worth saying; a share below it is on the board screen already.
    filled.SetActive(result.filledPercent == 100);
    GameObject ending = RequireChild(dialog, kPackEnd);
    ending.Text().text = result.ending;
    ending.SetActive(!result.ending.empty());
    RequireChild(dialog, "NextLevelWellPlayed").SetActive(result.nextLevel);
    RequireChild(dialog, kShare).SetActive(result.shareable);
    Stack(dialog);
}

}  // namespace board
