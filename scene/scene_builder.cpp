#include "scene/scene_builder.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/nudge.h"
#include "board/result_dialog.h"
#include "levels/table/board_sizes.h"
#include "levels/table/pack_levels.h"
#include "levels/table/packs.h"
#include "menus/settings_switches.h"
#include "scene/animations.h"
#include "scene/bindings.h"
#include "scene/help_icons.h"
#include "scene/result_stars.h"
#include "scene/sound_clips.h"
#include "services/inks.h"

namespace scene {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

constexpr Color kBackground{0.07f, 0.08f, 0.11f, 1};
constexpr Color kPanel{0.13f, 0.15f, 0.2f, 1};
constexpr Color kTile{0.18f, 0.21f, 0.28f, 1};
constexpr Color kAccent{0.16f, 0.62f, 0.86f, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kChoiceIdle{0.196f, 0.196f, 0.196f, 1};
constexpr Color kEndlessTile{0.42f, 0.3f, 0.78f, 1};
constexpr Color kDailyTile{0.85f, 0.42f, 0.2f, 1};
constexpr Color kGold{1.0f, 0.79f, 0.2f, 1};
constexpr Color kFilledLine{0.45f, 0.85f, 0.55f, 1};
// The smaller side of every button: a 390-pixel-wide phone shows the reference canvas at 0.36 of
// its size, so this is 47 CSS pixels there, above the 44 a fingertip needs.
constexpr float kTapSide = 130;

// The inks of the text on each fill that needs its own: dark ink on the bright fills, where
// white would fade. Every other fill is dark and takes the light inks.
struct Inks {
    Color main;
    Color quiet;  // second lines
};
constexpr Inks kInksOnDark{inks::kLight, inks::kQuiet};
constexpr struct {
    Color fill;
    Inks inks;
} kInksOnFills[] = {
    {kAccent, {inks::kDark, inks::kDark}},
    {kDailyTile, {inks::kDark, inks::kDark}},
    // Light enough for its name, too light for the quiet ink's second line.
    {kEndlessTile, {inks::kLight, inks::kLight}},
};

Inks InksOn(Color fill) {
    for (const auto& entry : kInksOnFills)
        if (entry.fill == fill) return entry.inks;
    return kInksOnDark;
}

// The x of choice `index` of `count` in a row of choice buttons centred on the screen.
float RowX(int index, int count) {
    constexpr float kPitch = 250;
    return kPitch * (static_cast<float>(index) - static_cast<float>(count - 1) / 2);
}

// Small layout vocabulary: every UI object is a rectangle centred on its position.
class Ui {
public:
    explicit Ui(platform::Runtime& runtime) : scene_(runtime.GetScene()) {}

    GameObject Node(GameObject parent, std::string name, Vec2 at = {}, Vec2 size = {}) {
        GameObject object = scene_.Create(std::move(name), parent ? parent : scene_.CanvasRoot());
        object.SetLocalPosition({at.x, at.y, 0});
        object.SetSize(size);
        return object;
    }

    GameObject Panel(GameObject parent, std::string name, Vec2 at, Vec2 size, Color color) {
        GameObject object = Node(parent, std::move(name), at, size);
        object.AddImage({"", color, true});
        return object;
    }

    GameObject Decoration(GameObject parent, std::string name, Vec2 at, Vec2 size, Color color) {
        GameObject object = Node(parent, std::move(name), at, size);
        object.AddImage({"", color, false});
        return object;
    }

    GameObject Label(GameObject parent, std::string name, Vec2 at, Vec2 size, std::string text,
                     float fontSize, Color color = inks::kLight) {
        GameObject object = Node(parent, std::move(name), at, size);
        object.AddText({std::move(text), color, platform::TextAlign::Centre, fontSize});
        return object;
    }

    // A button: a coloured image that takes clicks, with an optional caption on itself.
    GameObject Button(GameObject parent, std::string name, Vec2 at, Vec2 size, Color color,
                      std::string caption = {}, float fontSize = 44) {
        GameObject object = Panel(parent, std::move(name), at, size, color);
        object.AddButton({});
        if (!caption.empty())
            object.AddText(
                {std::move(caption), InksOn(color).main, platform::TextAlign::Centre, fontSize});
        return object;
    }

    // A button whose caption is its first child (the timed-mode choices).
    GameObject ChoiceButton(GameObject parent, std::string name, Vec2 at, std::string caption) {
        GameObject object = Panel(parent, std::move(name), at, {220, kTapSide}, kChoiceIdle);
        object.AddButton({});
        Label(object, "Caption", {}, {220, kTapSide}, std::move(caption), 44);
        return object;
    }

    platform::Scene& scene_;
};

// A page of 30 level buttons; its animator's parameter drives its slide.
struct PageSpec {
    GameObject ObjectController::*field;
    const char* name;
    const char* parameter;
    int offset;  // display level of the page's first button, minus one
};

struct LevelScreenSpec {
    GameObject ObjectController::*field;
    const char* name;
    std::vector<PageSpec> pages;
    GameObject ObjectController::*previous;
    const char* previousName;
    GameObject ObjectController::*next;
    const char* nextName;
};

GameObject BuildLevelPage(Ui& ui, GameObject screen, const PageSpec& spec) {
    GameObject page = ui.Node(screen, spec.name);
    page.AddAnimator().AddParameter(spec.parameter);
    for (int n = 1; n <= 30; ++n) {
        int column = (n - 1) % 5, row = (n - 1) / 5;
        Vec2 at{-360.0f + 180.0f * column, 470.0f - 180.0f * row};
        ui.Button(page, "Button" + std::to_string(n), at, {160, 160}, kGrey,
                  std::to_string(spec.offset + n), 56);
    }
    return page;
}

void BuildLevelSelect(Ui& ui, ObjectController& registry) {
    using R = ObjectController;
    const LevelScreenSpec screens[] = {
        {&R::Level60,
         "Level60",
         {{&R::CurrentLevelNo, "CurrentLevelNo", "Curr", 0},
          {&R::NextLevelNo, "NextLevelNo", "Next", 30}},
         &R::PrevButtonHome60,
         "PrevButtonHome60",
         &R::NextButtonHome60,
         "NextButtonHome60"},
        {&R::Level90,
         "Level90",
         {{&R::PrevLevelNo1, "PrevLevelNo1", "Prev", 0},
          {&R::CurrentLevelNo1, "CurrentLevelNo1", "Curr", 30},
          {&R::NextLevelNo1, "NextLevelNo1", "Next", 60}},
         &R::PrevButtonHome90,
         "PrevButtonHome90",
         &R::NextButtonHome90,
         "NextButtonHome90"},
    };
    for (const LevelScreenSpec& spec : screens) {
        GameObject screen = registry.*spec.field =
                                ui.Panel({}, spec.name, {}, {1080, 1920}, kBackground);
        // The pack's name, its sizes and difficulty, and the page in view; the menus fill them in.
        ui.Label(screen, "Heading", {0, 735}, {900, 100}, "Choose a level", 64);
        ui.Label(screen, "About", {0, 660}, {900, 50}, "", 40, inks::kQuiet);
        ui.Label(screen, "Page", {0, 600}, {900, 50}, "", 34, inks::kQuiet);
        for (const PageSpec& page : spec.pages)
            registry.*page.field = BuildLevelPage(ui, screen, page);
        registry.*spec.previous =
            ui.Button(screen, spec.previousName, {-360, -700}, {200, kTapSide}, kTile, "<", 64);
        registry.*spec.next =
            ui.Button(screen, spec.nextName, {360, -700}, {200, kTapSide}, kTile, ">", 64);
        ui.Button(screen, "Home", {0, -700}, {240, kTapSide}, kAccent, "Home");
    }
}

void BuildHome(Ui& ui, ObjectController& registry) {
    registry.HomeScene = ui.Panel({}, "HomeScene", {}, {1080, 1920}, kBackground);
    // The drifting lines lie under the tiles, in a frame whose origin is the bottom-left corner;
    // each pair moves with its own carrier.
    GameObject lines = ui.Node(registry.HomeScene, "Animation Lines", {-540, -960});
    GameObject falling = ui.Node(lines, "Falling Lines");
    GameObject crossing = ui.Node(lines, "Crossing Lines");
    registry.AL1 = ui.Decoration(falling, "AL1", {240, 1200}, {12, 700}, kAccent);
    registry.AL2 = ui.Decoration(falling, "AL2", {840, 1200}, {12, 700}, kAccent);
    registry.AL3 = ui.Decoration(crossing, "AL3", {-1300, 100}, {700, 12}, kAccent);
    registry.AL4 = ui.Decoration(crossing, "AL4", {-1300, 1700}, {700, 12}, kAccent);
    for (int i = 0; i < static_cast<int>(levels::kPacks.size()); ++i) {
        const std::string name(levels::kPacks[i].name);
        int column = i % 2, row = i / 2;
        Vec2 at{-250.0f + 500.0f * column, 590.0f - 220.0f * row};
        GameObject tile = ui.Button(registry.HomeScene, name, at, {460, 200}, kTile);
        ui.Label(tile, "Name", {0, 50}, {440, 64}, name, 48, InksOn(kTile).main);
        ui.Label(tile, "About", {0, -8}, {440, 48}, levels::AboutPack(i + 1), 34,
                 InksOn(kTile).quiet);
        ui.Label(tile, "Level", {0, -60}, {440, 48}, "0/" + std::to_string(levels::kPacks[i].size),
                 36, InksOn(kTile).quiet);
    }
    // Continue first: one tap back to the board left in progress, or the next level to play.
    GameObject resume =
        ui.Button(registry.HomeScene, "Continue", {-250, -300}, {460, 160}, kAccent);
    ui.Label(resume, "Name", {0, 25}, {440, 80}, "Continue", 56, InksOn(kAccent).main);
    ui.Label(resume, "Hint", {0, -45}, {440, 50}, "", 34, InksOn(kAccent).quiet);
    GameObject timed = ui.Button(registry.HomeScene, "Time Track", {250, -300}, {460, 160}, kTile);
    ui.Label(timed, "Name", {0, 25}, {440, 80}, "Time Track", 56, InksOn(kTile).main);
    ui.Label(timed, "Hint", {0, -45}, {440, 50}, "Beat the clock", 34, InksOn(kTile).quiet);
    // Generated levels: a fresh level at any time, and the day's levels.
    const struct {
        const char* name;
        const char* hint;
        float x;
        Color color;
    } kGeneratedTiles[] = {{"Endless", "New levels, no end", -250, kEndlessTile},
                           {"Daily", "Today's levels", 250, kDailyTile}};
    for (const auto& spec : kGeneratedTiles) {
        GameObject tile =
            ui.Button(registry.HomeScene, spec.name, {spec.x, -500}, {460, 180}, spec.color);
        ui.Label(tile, "Name", {0, 25}, {440, 70}, spec.name, 52, InksOn(spec.color).main);
        ui.Label(tile, "Hint", {0, -45}, {440, 50}, spec.hint, 36, InksOn(spec.color).quiet);
    }
    // The bottom row: more games, the statistics, the settings and the sound setting, which
    // keeps its place at the right-hand end.
    ui.Button(registry.HomeScene, "More Games", {-340, -730}, {290, kTapSide}, kTile, "More Games",
              40);
    ui.Button(registry.HomeScene, "Stats", {-45, -730}, {260, kTapSide}, kTile, "Statistics", 40);
    ui.Button(registry.HomeScene, "Settings", {225, -730}, {240, kTapSide}, kTile, "Settings", 40);
    registry.Sound =
        ui.Button(registry.HomeScene, "Sound", {420, -730}, {kTapSide, kTapSide}, kTile);
    registry.Sound.GetImage().sprite = kSoundOnSprite;
}

void BuildTimeTrack(Ui& ui, ObjectController& registry) {
    registry.TimeTrack = ui.Panel({}, "TimeTrack", {}, {1080, 1920}, kBackground);
    ui.Label(registry.TimeTrack, "Heading", {0, 640}, {900, 100}, "Time Track", 72);
    ui.Label(registry.TimeTrack, "Board size", {0, 430}, {900, 70}, "Board size", 48, inks::kQuiet);
    const int choices = levels::CountRows(levels::IsTimedChoice);
    for (const levels::BoardSize& row : levels::kBoardSizes) {
        if (!levels::IsTimedChoice(row)) continue;
        const std::string name(row.timedButton);
        GameObject* field = registry.Field(name);
        if (!field) throw std::logic_error("the registry has no field " + name);
        *field =
            ui.ChoiceButton(registry.TimeTrack, name, {RowX(row.timedChoice - 1, choices), 300},
                            std::string(row.caption));
    }
    ui.Label(registry.TimeTrack, "Duration", {0, 80}, {900, 70}, "Time", 48, inks::kQuiet);
    registry.thirtyS = ui.ChoiceButton(registry.TimeTrack, "thirtyS", {-250, -50}, "30 s");
    registry.onem = ui.ChoiceButton(registry.TimeTrack, "onem", {0, -50}, "1 min");
    registry.twom = ui.ChoiceButton(registry.TimeTrack, "twom", {250, -50}, "2 min");
    ui.Button(registry.TimeTrack, "Start", {0, -350}, {520, 150}, kAccent, "Start", 64);
    ui.Button(registry.TimeTrack, "Home", {0, -700}, {240, kTapSide}, kTile, "Home");
}

// Endless play: a size, a band and the counts of that choice, then Play. The choices are drawn
// like the timed mode's, so the two setup pages read alike; the sizes take as many rows of four
// as the table gives them, and what follows moves down by the rows added.
void BuildEndless(Ui& ui, ObjectController& registry) {
    constexpr int kSizesPerRow = 4;
    constexpr float kSizeRowPitch = 150;
    GameObject screen = registry.Endless = ui.Panel({}, "Endless", {}, {1080, 1920}, kBackground);
    ui.Label(screen, "Heading", {0, 660}, {900, 100}, "Endless", 72);
    ui.Label(screen, "Subtitle", {0, 570}, {900, 60}, "A new level every time", 40, inks::kQuiet);
    ui.Label(screen, "Board size", {0, 440}, {900, 70}, "Board size", 48, inks::kQuiet);
    const int sizes = levels::CountRows(levels::OffersEndless);
    int i = 0;
    float y = 320;
    for (const levels::BoardSize& row : levels::kBoardSizes) {
        if (!levels::OffersEndless(row)) continue;
        const int column = i % kSizesPerRow, firstOfRow = i - column;
        const int inRow = std::min(kSizesPerRow, sizes - firstOfRow);
        if (column == 0 && i > 0) y -= kSizeRowPitch;
        ui.ChoiceButton(screen, std::string(row.name), {RowX(column, inRow), y},
                        std::string(row.caption));
        ++i;
    }
    y -= 140;
    ui.Label(screen, "Difficulty", {0, y}, {900, 70}, "Difficulty", 48, inks::kQuiet);
    y -= 120;
    const char* const kBands[] = {"Easy", "Medium", "Hard"};
    for (int i = 0; i < 3; ++i) {
        GameObject band =
            ui.Panel(screen, kBands[i], {-300.0f + 300.0f * i, y}, {270, kTapSide}, kChoiceIdle);
        band.AddButton({});
        ui.Label(band, "Caption", {}, {270, kTapSide}, kBands[i], 44);
    }
    y -= 180;
    ui.Panel(screen, "Record", {0, y}, {860, 130}, kPanel);
    ui.Label(screen, "Stats", {0, y}, {840, 70}, "Solved: 0   Excellent: 0", 44, inks::kQuiet);
    y -= 190;
    ui.Button(screen, "Play", {0, y}, {520, 150}, kAccent, "Play", 64);
    ui.Button(screen, "Home", {0, -700}, {240, kTapSide}, kTile, "Home");
}

// The day's levels, a row per size with its mark on the right, under the streak of days played.
void BuildDaily(Ui& ui, ObjectController& registry) {
    constexpr float kRowPitch = 158;
    GameObject screen = registry.Daily = ui.Panel({}, "Daily", {}, {1080, 1920}, kBackground);
    ui.Label(screen, "Heading", {0, 660}, {900, 100}, "Daily", 72);
    ui.Label(screen, "Date", {0, 570}, {900, 60}, "", 40, inks::kQuiet);
    ui.Panel(screen, "Flame", {0, 400}, {600, 150}, kPanel);
    ui.Label(screen, "Streak", {0, 400}, {580, 90}, "Streak: 0", 60);
    float y = 205;
    for (const levels::BoardSize& size : levels::kBoardSizes) {
        if (!levels::OffersDaily(size)) continue;
        GameObject tile = ui.Button(screen, std::string(size.name), {0, y}, {960, 140}, kTile);
        GameObject name = ui.Label(tile, "Name", {-190, 0}, {520, 80}, std::string(size.caption),
                                   60, InksOn(kTile).main);
        name.Text().align = platform::TextAlign::Left;
        GameObject mark =
            ui.Label(tile, "Mark", {220, 0}, {440, 60}, "Play", 44, InksOn(kTile).quiet);
        mark.Text().align = platform::TextAlign::Right;
        y -= kRowPitch;
    }
    ui.Label(screen, "Note", {0, y + 30}, {900, 60}, "Everyone gets the same levels today", 36,
             inks::kQuiet);
    ui.Button(screen, "Home", {0, -700}, {240, kTapSide}, kTile, "Home");
}

// The statistics screen: a table per mode, every figure a label the menus fill in when it opens
// (menus/button_stats.cpp). Pack rows are the screen's children, named by pack ("Stats/Easy/
// Solved"); the other tables are children of their section ("Stats/Endless/5x5/Easy",
// "Stats/Daily/Streak", "Stats/Timed/5x5/30s").
namespace statslayout {

constexpr float kMostPitch = 48;    // one table row, when the tables leave room for it
constexpr float kGap = 24;          // between sections
constexpr float kRowFont = 40;      // names and figures, at the most pitch
constexpr float kCaptionFont = 34;  // column captions
constexpr float kHeadingFont = 44;  // section names
constexpr float kLeft = -480;       // the tables' left edge; they are 960 wide
// The tables run from the heading down to above the home button.
constexpr float kTop = 585, kLowest = -570;

// The pitch that fits every row: more board sizes give more rows, each a little lower.
float RowPitch(int steps) {
    return std::min(kMostPitch, (kTop - kLowest - 3 * kGap) / static_cast<float>(steps));
}

struct Column {
    const char* name;
    const char* caption;
};

// Column `i` of the figure columns right of a name column of width `nameWidth`.
float ColumnX(int i, int count, float nameWidth) {
    const float width = (960 - nameWidth) / static_cast<float>(count);
    return kLeft + nameWidth + width * (static_cast<float>(i) + 0.5f);
}

}  // namespace statslayout

void BuildStats(Ui& ui, ObjectController& registry) {
    using namespace statslayout;
    GameObject screen = registry.Stats = ui.Panel({}, "Stats", {}, {1080, 1920}, kBackground);
    ui.Label(screen, "Heading", {0, 670}, {900, 100}, "Statistics", 72);
    // A row per pack, per endless size and per timed size, two of daily figures, the endless
    // note and a heading's row before each following section.
    const int endlessSizes = levels::CountRows(levels::OffersEndless);
    const int timedSizes = levels::CountRows(levels::IsTimedChoice);
    const float pitch =
        RowPitch(static_cast<int>(levels::kPacks.size()) + endlessSizes + timedSizes + 2 + 1 + 3);
    const float rowFont = kRowFont * pitch / kMostPitch;
    float y = kTop;
    // A section's backing, from its heading row at `top` to its last row at `bottom`.
    auto backing = [&](GameObject parent, float top, float bottom) {
        const float high = top + pitch / 2 + 4, low = bottom - pitch / 2 - 4;
        ui.Decoration(parent, "Backing", {0, (high + low) / 2}, {1000, high - low}, kPanel);
    };
    auto heading = [&](GameObject parent, const char* text, float width) {
        GameObject label = ui.Label(parent, "Section", {kLeft + width / 2, y}, {width, pitch}, text,
                                    kHeadingFont, inks::kAccent);
        label.Text().align = platform::TextAlign::Left;
    };
    auto name = [&](GameObject parent, std::string text, float width) {
        GameObject label = ui.Label(parent, "Name", {kLeft + width / 2, y}, {width, pitch},
                                    std::move(text), rowFont);
        label.Text().align = platform::TextAlign::Left;
    };
    // A table of a name column and figure columns, its column captions on the heading's row.
    auto table = [&](GameObject parent, const char* title, float nameWidth,
                     const std::vector<Column>& columns) {
        const int count = static_cast<int>(columns.size());
        const float width = (960 - nameWidth) / static_cast<float>(count);
        heading(parent, title, nameWidth);
        for (int i = 0; i < count; ++i)
            ui.Label(parent, std::string(columns[i].name) + " caption",
                     {ColumnX(i, count, nameWidth), y}, {width, pitch}, columns[i].caption,
                     kCaptionFont, inks::kQuiet);
    };
    auto figures = [&](GameObject row, float nameWidth, const std::vector<Column>& columns) {
        const int count = static_cast<int>(columns.size());
        const float width = (960 - nameWidth) / static_cast<float>(count);
        for (int i = 0; i < count; ++i)
            ui.Label(row, columns[i].name, {ColumnX(i, count, nameWidth), y}, {width, pitch}, "0",
                     rowFont);
    };

    // Packs: levels with a mark out of the pack's, and those in the best count.
    {
        const std::vector<Column> columns = {{"Solved", "Solved"}, {"Excellent", "Excellent"}};
        constexpr float kNameWidth = 480;
        GameObject section = ui.Node(screen, "Packs");
        backing(section, y, y - pitch * static_cast<float>(levels::kPacks.size()));
        table(section, "Packs", kNameWidth, columns);
        for (const levels::Pack& pack : levels::kPacks) {
            y -= pitch;
            GameObject row = ui.Node(screen, std::string(pack.name));
            name(row, std::string(pack.name), kNameWidth);
            figures(row, kNameWidth, columns);
        }
        y -= pitch + kGap;
    }
    // Endless: per size and band, levels solved and those in the best count.
    {
        const std::vector<Column> columns = {
            {"Easy", "Easy"}, {"Medium", "Medium"}, {"Hard", "Hard"}};
        constexpr float kNameWidth = 260;
        GameObject section = ui.Node(screen, "Endless");
        backing(section, y, y - pitch * static_cast<float>(endlessSizes + 1));
        table(section, "Endless", kNameWidth, columns);
        for (const levels::BoardSize& size : levels::kBoardSizes) {
            if (!levels::OffersEndless(size)) continue;
            y -= pitch;
            GameObject row = ui.Node(section, std::string(size.name));
            name(row, std::string(size.caption), kNameWidth);
            figures(row, kNameWidth, columns);
        }
        y -= pitch;
        ui.Label(section, "Note", {0, y}, {960, pitch}, "Each: solved / excellent", kCaptionFont,
                 inks::kQuiet);
        y -= pitch + kGap;
    }
    // Daily: two figures a row, each after its caption.
    {
        GameObject section = ui.Node(screen, "Daily");
        backing(section, y, y - 2 * pitch);
        heading(section, "Daily", 960);
        const struct {
            const char* name;
            const char* caption;
        } kFigures[] = {{"Levels", "Levels solved"},
                        {"Streak", "Current streak"},
                        {"Days", "Days played"},
                        {"BestStreak", "Best streak"}};
        for (int i = 0; i < 4; ++i) {
            if (i % 2 == 0) y -= pitch;
            const float left = kLeft + 490.0f * static_cast<float>(i % 2);
            GameObject caption =
                ui.Label(section, std::string(kFigures[i].name) + " caption", {left + 170, y},
                         {340, pitch}, kFigures[i].caption, rowFont, inks::kQuiet);
            caption.Text().align = platform::TextAlign::Left;
            ui.Label(section, kFigures[i].name, {left + 400, y}, {120, pitch}, "0", rowFont);
        }
        y -= pitch + kGap;
    }
    // Timed mode: the best score per size and length.
    {
        const std::vector<Column> columns = {{"30s", "30 s"}, {"1min", "1 min"}, {"2min", "2 min"}};
        constexpr float kNameWidth = 260;
        GameObject section = ui.Node(screen, "Timed");
        backing(section, y, y - pitch * static_cast<float>(timedSizes));
        table(section, "Time Track", kNameWidth, columns);
        for (const levels::BoardSize& size : levels::kBoardSizes) {
            if (!levels::IsTimedChoice(size)) continue;
            y -= pitch;
            GameObject row = ui.Node(section, std::string(size.name));
            name(row, std::string(size.caption), kNameWidth);
            figures(row, kNameWidth, columns);
        }
    }
    ui.Button(screen, "Home", {0, -700}, {240, kTapSide}, kTile, "Home");
}

// The settings screen: a row per switch (menus/settings_switches.h), the whole row a button,
// with its caption and hint on the left and its toggle ("Settings/Sound/State" says "On" or
// "Off") on the right. The menus show every toggle's state as the screen opens.
void BuildSettings(Ui& ui, ObjectController& registry) {
    constexpr float kTop = 470, kPitch = 170;
    GameObject screen = registry.Settings = ui.Panel({}, "Settings", {}, {1080, 1920}, kBackground);
    ui.Label(screen, "Heading", {0, 670}, {900, 100}, "Settings", 72);
    float y = kTop;
    for (const menus::SettingSwitch& entry : menus::kSettingSwitches) {
        GameObject row = ui.Button(screen, entry.name, {0, y}, {960, 150}, kTile);
        GameObject caption =
            ui.Label(row, "Caption", {-110, 28}, {680, 60}, entry.caption, 46, InksOn(kTile).main);
        caption.Text().align = platform::TextAlign::Left;
        GameObject hint =
            ui.Label(row, "Hint", {-110, -32}, {680, 46}, entry.hint, 32, InksOn(kTile).quiet);
        hint.Text().align = platform::TextAlign::Left;
        const menus::ToggleLook& look = menus::kToggleOff;
        ui.Decoration(row, "Toggle", {345, 0}, {180, 90}, look.fill);
        ui.Label(row, "State", {345, 0}, {180, 90}, look.text, 44, look.ink);
        y -= kPitch;
    }
    ui.Button(screen, "Home", {0, -700}, {240, kTapSide}, kTile, "Home");
}

// The board screen's interface sits above and below the board, which fills the middle
// 1080 x 1080 of the reference canvas.
void BuildBoardScreen(Ui& ui, ObjectController& registry) {
    registry.BoardScene = ui.Node({}, "BoardScene", {}, {1080, 1920});
    registry.LevelText =
        ui.Label(registry.BoardScene, "LevelText", {0, 740}, {700, 90}, "Level 1", 64);
    ui.Label(registry.BoardScene, "Move", {-280, 610}, {480, 70}, "Moves: 0", 46, inks::kQuiet);
    ui.Label(registry.BoardScene, "Best", {280, 610}, {480, 70}, "Best: 5", 46, inks::kQuiet);
    // Between the moves and the best, on their row: the row of < and > keeps the buttons.
    ui.Label(registry.BoardScene, "Filled", {0, 610}, {300, 70}, "Filled: 0%", 40, inks::kQuiet);
    // Over that row while every colour is joined but cells are empty: nothing on the board is
    // hidden, and the counts it covers are not what the player needs then.
    GameObject nudge =
        ui.Decoration(registry.BoardScene, board::kNudge, {0, 610}, {1000, 96}, kGold);
    nudge.AddText({board::kNudgeText, inks::kDark, platform::TextAlign::Centre, 52});
    nudge.SetActive(false);
    registry.PrevButtonBoard = ui.Button(registry.BoardScene, "PrevButtonBoard", {-390, -640},
                                         {220, kTapSide}, kTile, "<", 64);
    registry.NextButtonBoard = ui.Button(registry.BoardScene, "NextButtonBoard", {390, -640},
                                         {220, kTapSide}, kTile, ">", 64);
    registry.PlayPause =
        ui.Button(registry.BoardScene, "PlayPause", {0, -640}, {220, kTapSide}, kTile);
    ui.Label(registry.PlayPause, "Text", {}, {220, kTapSide}, "||", 56);
    // Undo, restart and hint, between < and >; the menus place them for each mode.
    for (const char* name : {kUndoButton, kRestartButton, kHintButton})
        AddHelpIcon(ui.scene_,
                    ui.Button(registry.BoardScene, name, {0, -640}, {160, kTapSide}, kTile));
    ui.Button(registry.BoardScene, "Home", {-390, -820}, {200, kTapSide}, kTile, "Home", 40);
    ui.Button(registry.BoardScene, "Invite", {-130, -820}, {200, kTapSide}, kTile, "Invite", 40);
    registry.ColorLabel =
        ui.Button(registry.BoardScene, "ColorLabel", {130, -820}, {200, kTapSide}, kTile);
    ui.Label(registry.ColorLabel, "Caption", {0, 18}, {200, 50}, "123", 36, inks::kQuiet);
    ui.Label(registry.ColorLabel, "Indicator", {0, -30}, {200, 50}, "", 36, inks::kAccent);
    registry.SoundBoard =
        ui.Button(registry.BoardScene, "SoundBoard", {390, -820}, {200, kTapSide}, kTile);
    registry.SoundBoard.GetImage().sprite = kSoundOnSprite;
}

void BuildDialogs(Ui& ui, ObjectController& registry) {
    // The veil dims the board but lets clicks through to the board screen's buttons below the
    // card; the card itself takes the clicks that miss its buttons. The card hangs from the top
    // and covers the labels above the board and the board's top rows only, so most of a solved
    // board stays in view.
    registry.WellPlayed = ui.Decoration({}, "WellPlayed", {}, {1080, 1920}, {0, 0, 0, 0.55f});
    const GameObject dialog = registry.WellPlayed;
    // board::ShowLayout places everything on the card and sizes it for each layout.
    ui.Panel(dialog, "Card", {}, {1000, 0}, kPanel);
    ui.Button(dialog, "X", {}, {kTapSide, kTapSide}, kTile, "X", 44);
    ui.Label(dialog, "Well played", {}, {760, 100}, "Well Played !", 72);
    AddResultStars(ui.scene_, ui.Node(dialog, board::kSolveMark));
    // The lines a result fills in start empty; the new best says the same thing every time.
    const struct {
        const char* name;
        float fontSize;
        Color color;
        const char* text;
    } kLines[] = {{board::kMovesAndBest, 48, inks::kLight, ""},
                  {board::kBoardFilled, 40, kFilledLine, ""},
                  {board::kPackEnd, 44, kGold, ""},
                  {board::kNewBest, 56, kGold, "New best!"},
                  {board::kMovesSentence, 34, inks::kQuiet, ""}};
    for (const auto& line : kLines)
        ui.Label(dialog, line.name, {}, {900, 50}, line.text, line.fontSize, line.color);
    ui.Button(dialog, "Resume", {}, {420, kTapSide}, kAccent, "Resume", 52);
    ui.Button(dialog, "Play again", {}, {360, kTapSide}, kTile, "Play again", 46);
    registry.NextLevelWellPlayed =
        ui.Button(dialog, "NextLevelWellPlayed", {}, {360, kTapSide}, kAccent, "Next", 46);
    ui.Button(dialog, "Home", {}, {360, kTapSide}, kTile, "Home", 44);
    ui.Button(dialog, "Invite", {}, {360, kTapSide}, kTile, "Invite", 44);
    // In the daily tiles' colour: the result belongs with the day's levels.
    ui.Button(dialog, board::kShare, {}, {760, kTapSide}, kDailyTile, "Share today's result", 46);
    board::ShowLayout(dialog, board::DialogLayout::Solved);
    dialog.SetActive(false);

    registry.RateUsPopUp = ui.Panel({}, "RateUsPopUp", {}, {1080, 1920}, {0, 0, 0, 0.55f});
    ui.Panel(registry.RateUsPopUp, "Card", {0, 0}, {860, 620}, kPanel);
    ui.Label(registry.RateUsPopUp, "Message", {0, 150}, {800, 160}, "Enjoying the game? Rate it!",
             52);
    ui.Button(registry.RateUsPopUp, "Rate", {-190, -160}, {340, kTapSide}, kAccent, "Rate", 48);
    ui.Button(registry.RateUsPopUp, "Close", {190, -160}, {340, kTapSide}, kTile, "Later", 48);
    registry.RateUsPopUp.SetActive(false);
}

void BuildSounds(platform::Runtime& runtime, ObjectController& registry) {
    platform::Scene& scene = runtime.GetScene();
    auto source = [&](const char* name, platform::AudioClip clip) {
        GameObject object = scene.Create(name);
        object.AddAudio({clip.name});
        runtime.AddClip(std::move(clip));
        return object;
    };
    registry.ButtonClick = source("ButtonClick", MakeButtonClickClip());
    registry.ShortClick = source("ShortClick", MakeShortClickClip());
    registry.LineIntersection = source("LineIntersection", MakeLineIntersectionClip());
}

}  // namespace

void BuildScene(platform::Runtime& runtime, ObjectController& registry) {
    Ui ui(runtime);
    registry.SoundOn = kSoundOnSprite;
    registry.SoundOff = kSoundOffSprite;

    // The board lives in the world, in front of the camera; the slide moves this object.
    registry.BoardObject = runtime.GetScene().Create("Board Object");
    registry.BoardObject.AddAnimator().AddParameter("Level");

    // Canvas objects are drawn in creation order: later ones lie on top.
    BuildHome(ui, registry);
    BuildLevelSelect(ui, registry);
    BuildTimeTrack(ui, registry);
    BuildEndless(ui, registry);
    BuildDaily(ui, registry);
    BuildStats(ui, registry);
    BuildSettings(ui, registry);
    BuildBoardScreen(ui, registry);
    // Under the dialogs, whose veils cover everything else.
    registry.Title = ui.Label({}, "Title", {0, 870}, {1000, 120}, "dotlink", 84, kAccent);
    BuildDialogs(ui, registry);
    BuildSounds(runtime, registry);
    AddAnimations(runtime, registry);
    BindMenus(runtime, registry);
    BindTimeTrack(runtime, registry);
    BindSocial(runtime, registry);
    BindGenerated(runtime, registry);
    BindStats(runtime, registry);
    BindSettings(runtime, registry);
}

}  // namespace scene
