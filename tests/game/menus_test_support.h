/*
 * Lets menu tests drive a whole game without a window: levels open through the button controller,
 * time passes in fixed steps of a sixtieth of a second, and the host and game are public so a test
 * can inspect both.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "scene/game.h"

namespace menus_test {

// The whole game on a headless host, started and one frame in.
struct Started {
    explicit Started(platform::Screen screen = {1080, 1920}) : host(1), game(host, {screen, {}}) {
        game.Start();
        Frame();
        // Drops the sounds of starting up, so a test hears only what it causes itself.
        host.TakeSounds();
    }
    void Frame() { game.RunFrame(kDt); }
    void Seconds(float s) {
        for (float t = 0; t < s; t += kDt)
            Frame();
    }
    // Opens display level `level` of `pack` by its level button.
    void Open(int pack, int level) {
        game.buttons.SetLevelPack(pack);
        ObjectController& r = game.objects;
        bool sixty = game.levels.GetMaxPackLevel(pack) == 60;
        platform::GameObject pages60[] = {r.CurrentLevelNo, r.NextLevelNo};
        platform::GameObject pages90[] = {r.PrevLevelNo1, r.CurrentLevelNo1, r.NextLevelNo1};
        // A page holds 30 levels and numbers its buttons from 1: level 31 gives page 1 and
        // Button1, level 90 gives page 2 and Button30.
        int page = (level - 1) / 30;
        platform::GameObject p = sixty ? pages60[page] : pages90[page];
        game.buttons.LoadLevel(p.FindChild("Button" + std::to_string(level - 30 * page)));
        Frame();
        host.TakeSounds();
    }
    int Pref(const char* key) { return game.Prefs().GetInt(key); }

    static constexpr float kDt = 1.0f / 60;
    platform::headless::HeadlessHost host;
    game::Game game;
};

}  // namespace menus_test
