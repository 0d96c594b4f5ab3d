// The browser game: the page (site/page.js) starts it, calls a frame per animation frame and
// passes on the pointer; these are the functions it calls.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "board/hint_choice.h"
#include "levels/table/level_table.h"
#include "platform/core/storage_preferences.h"
#include "platform/draw/sprite_art.h"
#include "platform/web/web_host.h"
#include "platform/web/web_storage.h"
#include "scene/game.h"
#include "scene/object_lookup.h"
#include "services/pref_keys.h"

namespace {

// The browser's in-memory file system: screenshots live here until they are shared.
constexpr const char* kDataFolder = "/dotlink";
constexpr const char* kPreferencesKey = "dotlink.preferences";

struct App {
    platform::web::WebHost host;
    platform::web::LocalStorage storage;
    platform::StoragePreferenceStore* prefs = nullptr;  // owned by the game
    std::unique_ptr<game::Game> game;
};

App* app = nullptr;
std::string lastError;

// The named object, or an empty handle with the reason in `lastError`.
platform::GameObject Named(const char* name) {
    lastError.clear();
    return scene::FindNamedObject(app->game->objects, app->game->Runtime().GetScene(), name,
                                  lastError);
}

// Game screen pixels (origin bottom-left) to the canvas's pixels (origin top-left).
void ToCanvas(float x, float y, float width, float height, float* out) {
    const float screenHeight = static_cast<float>(app->host.GameScreen().height);
    out[0] = x;
    out[1] = screenHeight - (y + height);
    out[2] = width;
    out[3] = height;
}

}  // namespace

extern "C" {

// Builds the game for a canvas of this many pixels and runs its start steps; 0 on success.
EMSCRIPTEN_KEEPALIVE int dotlink_start(int width, int height) {
    if (app) return 0;
    try {
        app = new App;
        app->host.SetScreen({width, height});
        std::filesystem::create_directories(kDataFolder);
        auto prefs = std::make_unique<platform::StoragePreferenceStore>(app->storage,
                                                                        kPreferencesKey, std::cerr);
        app->prefs = prefs.get();
        app->game = std::make_unique<game::Game>(
            app->host, game::GameOptions{{width, height}, kDataFolder}, std::move(prefs));
        app->game->Start();
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << "dotlink: cannot start: " << failure.what() << "\n";
        // Nothing half-built stays behind for the other calls to use.
        delete app;
        app = nullptr;
        return 1;
    }
}

EMSCRIPTEN_KEEPALIVE void dotlink_resize(int width, int height) {
    if (app) app->host.SetScreen({width, height});
}

// kind: 0 down, 1 move, 2 up; a point in canvas pixels with y up from the bottom edge; touch 1
// for a finger or a pen, 0 for a mouse (a page that passes nothing passes 0).
EMSCRIPTEN_KEEPALIVE void dotlink_pointer(int kind, float x, float y, int touch) {
    if (!app || kind < 0 || kind > 2) return;
    app->host.PushPointer(static_cast<platform::PointerEvent::Kind>(kind), {x, y}, touch != 0);
}

// A key pressed on the page, by its name: a letter, ctrl+LETTER, left, right, up, down, space,
// enter, tab or shift+tab. 1 when the game knows the name (and takes the key), 0 otherwise.
EMSCRIPTEN_KEEPALIVE int dotlink_key(const char* name) {
    return app && name && app->host.PushKey(name) ? 1 : 0;
}

// Runs one frame: 1 when it solved a level (the page asks the browser to keep its storage once
// there is progress worth keeping), 0 otherwise.
EMSCRIPTEN_KEEPALIVE int dotlink_frame(float seconds) {
    if (!app) return 0;
    game::Game& game = *app->game;
    const bool wasComplete = game.board.levelComplete;
    const int timedSolves = game.Prefs().GetInt(prefkeys::kTimeTrackSolved);
    app->host.BeginFrame(game.Runtime());
    game.RunFrame(seconds);
    const bool solved = (!wasComplete && game.board.levelComplete) ||
                        game.Prefs().GetInt(prefkeys::kTimeTrackSolved) > timedSolves;
    return solved ? 1 : 0;
}

// The page is being hidden or left: the board in progress is saved now, and stored at once, as
// the page may not run another frame.
EMSCRIPTEN_KEEPALIVE void dotlink_hidden() {
    if (!app) return;
    app->game->board.SaveProgressNow();
    app->game->Prefs().EndOfFrame();
}

// Another tab of the game changed the stored preferences: their entries are taken in now, so
// this tab shows the other's marks and its next save keeps them.
EMSCRIPTEN_KEEPALIVE void dotlink_storage_changed() {
    if (app) app->prefs->StorageChanged();
}

EMSCRIPTEN_KEEPALIVE void dotlink_share_refused() {
    if (app) app->host.ShareRefused();
}

// The test interface. Each writes canvas pixels (origin top-left) to `out` and returns null,
// or returns why it cannot.
EMSCRIPTEN_KEEPALIVE const char* dotlink_rect(const char* name, float* out) {
    if (!app) return "the game has not started";
    platform::GameObject object = Named(name);
    if (!object) return lastError.c_str();
    platform::Rect r = app->game->Runtime().ScreenRectOf(object);
    if (r.width < 0) r.x += r.width, r.width = -r.width;
    if (r.height < 0) r.y += r.height, r.height = -r.height;
    ToCanvas(r.x, r.y, r.width, r.height, out);
    return nullptr;
}

EMSCRIPTEN_KEEPALIVE const char* dotlink_box(int box, float* out) {
    if (!app) return "the game has not started";
    auto centre = scene::BoxCentreOnScreen(app->game->board, app->game->Runtime(), box);
    if (!centre) {
        lastError = "box " + std::to_string(box) + " is not on the board";
        return lastError.c_str();
    }
    ToCanvas(centre->x, centre->y, 0, 0, out);
    return nullptr;
}

// The object's text (`*status` 1), or why it has none (`*status` 0).
EMSCRIPTEN_KEEPALIVE const char* dotlink_label(const char* name, int* status) {
    *status = 0;
    if (!app) return "the game has not started";
    platform::GameObject object = Named(name);
    if (!object) return lastError.c_str();
    if (!object.HasText()) {
        lastError = std::string("'") + name + "' has no text";
        return lastError.c_str();
    }
    *status = 1;
    lastError = object.Text().text;
    return lastError.c_str();
}

// 1 when the object is shown (it and every parent), 0 when hidden, -1 when there is no such
// single object.
EMSCRIPTEN_KEEPALIVE int dotlink_visible(const char* name) {
    if (!app) return -1;
    platform::GameObject object = Named(name);
    if (!object) return -1;
    return object.ActiveInHierarchy() ? 1 : 0;
}

// The level on the board, numbered as in levels/levels.tsv.
EMSCRIPTEN_KEEPALIVE int dotlink_level() {
    return app ? app->game->levels.GetLevelNo() : 0;
}

EMSCRIPTEN_KEEPALIVE int dotlink_pref(const char* key) {
    return app ? app->game->Prefs().GetInt(key) : 0;
}

// The work of a first hint on stored level `level` (the solver's solutions, then the choice on
// an empty board), `repeats` times over: the mean milliseconds, or -1 for a bad request.
EMSCRIPTEN_KEEPALIVE double dotlink_time_hint(int level, int repeats) {
    if (level < 1 || level > levels::kMaxLevel || repeats < 1) return -1;
    const levels::LevelRecord& record = levels::AllLevels()[static_cast<std::size_t>(level - 1)];
    const levels::solver::Puzzle puzzle{record.size,
                                        {record.pairs.begin(), record.pairs.begin() + record.size}};
    const boardhint::BoardRecords empty{
        std::vector<std::vector<int>>(static_cast<std::size_t>(record.size)),
        std::vector<int>(static_cast<std::size_t>(record.size * record.size + 1), -1)};
    int hints = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        if (boardhint::NextHint(boardhint::SolutionsOf(puzzle), empty)) ++hints;
    const std::chrono::duration<double, std::milli> took =
        std::chrono::steady_clock::now() - started;
    return hints == repeats ? took.count() / repeats : -1;
}

// The sprites' shapes as JSON (platform/draw/sprite_art.h), read once by the page.
EMSCRIPTEN_KEEPALIVE const char* dotlink_sprites() {
    static const std::string json = platform::render::SpriteArtJson();
    return json.c_str();
}
}
