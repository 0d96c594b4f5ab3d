// The level-select screens name their pack, what it offers (its sizes and how hard it plays),
// and the page in view ("Page 2 of 3"), so a player
// who turned pages knows where they are. Read afresh every frame from what is on screen, so it
// follows every turn, slide and return without being told.
#include <cmath>
#include <limits>
#include <string>

#include "menus/ButtonController.h"
#include "menus/button_support.h"
#include "platform/core/runtime.h"
#include "services/ObjectController.h"
#include "services/pref_keys.h"

namespace {

void SetText(const platform::GameObject& screen, const char* child, const std::string& text) {
    platform::GameObject label = screen.FindChild(child);
    if (label && label.HasText() && label.Text().text != text) label.Text().text = text;
}

}  // namespace

void ButtonController::ShowPageCaptions() {
    const ObjectController* registry = ObjectController::_Instance;
    if (!registry) return;
    platform::Runtime& runtime = GetRuntime();
    struct Screen {
        const platform::GameObject& screen;
        std::initializer_list<const platform::GameObject*> pages;
    };
    const Screen screens[] = {
        {registry->Level60, {&registry->CurrentLevelNo, &registry->NextLevelNo}},
        {registry->Level90,
         {&registry->PrevLevelNo1, &registry->CurrentLevelNo1, &registry->NextLevelNo1}},
    };
    float middle = static_cast<float>(runtime.GetScreen().width) * 0.5f;
    for (const Screen& s : screens) {
        if (!s.screen || !s.screen.ActiveInHierarchy()) continue;
        int pack = runtime.Prefs().GetInt(prefkeys::kPackNo);
        if (pack >= 1 && pack <= static_cast<int>(HomePackName.size())) {
            SetText(s.screen, "Heading", HomePackName[pack - 1]);
            SetText(s.screen, "About", HomePackAbout[pack - 1]);
        }
        // The page whose buttons lie nearest the middle of the screen is the one in view.
        int inView = 0, number = 0;
        float nearest = std::numeric_limits<float>::max();
        for (const platform::GameObject* page : s.pages) {
            ++number;
            if (!*page || !page->ActiveInHierarchy()) continue;
            platform::GameObject first = page->FindChild("Button1");
            if (!first) continue;
            float away = std::fabs(runtime.ScreenRectOf(first).Centre().x - middle);
            if (away < nearest) nearest = away, inView = number;
        }
        if (inView)
            SetText(s.screen, "Page",
                    "Page " + std::to_string(inView) + " of " + std::to_string(s.pages.size()));
    }
}
