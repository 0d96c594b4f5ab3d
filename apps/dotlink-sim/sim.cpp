/*
 * Runs the whole game under a script, writing results to `out` and complaints to `err`. Main
 * parses the command line and opens the script, RunScript builds a Session, and the Session starts
 * the game and then reads and executes one command at a time. Pointer and key commands set the
 * input state and run a frame; print and expect read the game as the last frame left it. A run
 * ends early by throwing Stop, which Session::Run turns into the exit status, so helpers deep
 * inside a command need no error returns.
 */
#include "apps/dotlink-sim/sim.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "apps/dotlink-sim/script.h"
#include "board/board_paths.h"
#include "platform/core/key_names.h"
#include "platform/core/quoted.h"
#include "platform/draw/draw_list.h"
#include "platform/headless/headless_host.h"
#include "scene/game.h"
#include "scene/object_lookup.h"
#if DOTLINK_HAVE_RENDERER
#include "platform/render/screenshot.h"
#endif

namespace sim {

namespace {

using platform::GameObject;
using platform::Quoted;

// Longest a page turn may take before `open` gives up, and the wait for the page buttons to
// come back after it (the game's own delay, plus a frame).
constexpr double kTurnSeconds = 10;
constexpr double kButtonsBackSeconds = 0.52;

// Ends the run with an exit status (after a failed expect, a bad line, or the game quitting).
struct Stop {
    int status;
};

std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

// A name as the script wrote it, quoted again when it needs to be.
std::string NameToken(const std::string& name) {
    return name.find_first_of(" \"\\") == std::string::npos && !name.empty() ? name : Quoted(name);
}

// Uses the stream's default of six significant digits, so a third shows as 0.333333. The result
// goes into messages only; comparisons use the float itself.
std::string Format(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// A folder the run cannot do without could not be made: the run ends with this one line.
struct NoDataFolder {
    std::string message;
};

// Owns a fresh folder for as long as the object lives. The constructor either makes the folder or
// throws NoDataFolder. The destructor deletes it with everything in it and ignores errors, since a
// destructor must not throw.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        const char* tmpdir = std::getenv("TMPDIR");
        // On failure temp_directory_path returns an empty path, so the message falls back on what
        // TMPDIR holds, or on an empty name when it is unset.
        std::string where = base.empty() ? (tmpdir ? tmpdir : "") : base.string();
        if (error) throw NoDataFolder{Unusable(where, error.message())};
        std::string pattern = (base / "dotlink-sim-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, which is why it gets the string's
        // own buffer and why `pattern` is the path afterwards.
        if (!mkdtemp(pattern.data())) throw NoDataFolder{Unusable(where, std::strerror(errno))};
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    static std::string Unusable(const std::string& where, const std::string& reason) {
        return "cannot create a temporary data folder in '" + Printable(where) + "' (" + reason +
               "): set TMPDIR to a writable folder, or use --data-dir";
    }

    std::filesystem::path path_;
};

// One run of the game: its host, its data folder, the game itself and the number of the current
// script line. The command methods index and convert tokens without testing them, so a line must
// have passed ScriptReader before it gets here. Callbacks given to the host hold `this`, so a
// Session must stay where it was built.
class Session {
public:
    Session(const Options& options, std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err), host_(options.seed) {
#if DOTLINK_HAVE_RENDERER
        // A failed capture asked for through the host is reported and answered with false, and the
        // run goes on. The screenshot command, by contrast, ends the run.
        host_.SetCapture([this](const platform::Runtime& runtime, const std::string& path) {
            std::string error;
            if (platform::render::WriteScreenshot(runtime, path, error)) return true;
            err_ << "dotlink-sim: " << Printable(error) << "\n";
            return false;
        });
#endif
        if (options.date) {
            // Noon keeps the day the same for the twelve hours of game time either side of it,
            // whatever the time zone's daylight-saving step.
            const int date = *options.date;
            host_.SetLocalClock([this, date] {
                std::tm local{};
                // The last two digits of the number are the day, the two before them the month,
                // the rest the year. tm counts years from 1900 and months from 0, so month 04 is
                // stored as 3.
                local.tm_year = date / 10000 - 1900;
                local.tm_mon = date / 100 % 100 - 1;
                local.tm_mday = date % 100;
                local.tm_hour = 12;
                // The clock may be read while the game is still being constructed and game_ is
                // null; it then stands at noon. Game time goes in as plain seconds, far past 59 if
                // need be, and mktime carries the excess over: 3700 seconds become 13:01:40.
                local.tm_sec = game_ ? static_cast<int>(game_->Runtime().Time()) : 0;
                // A negative value lets mktime work out whether daylight-saving time applies.
                local.tm_isdst = -1;
                std::mktime(&local);
                return local;
            });
        }
        if (!options.dataDir) temporary_ = std::make_unique<TemporaryFolder>();
        std::filesystem::path data = options.dataDir ? *options.dataDir : temporary_->Path();
        // Built last: the clock and the data folder must be in place before the game's constructor
        // can use them.
        game_ = std::make_unique<game::Game>(host_, game::GameOptions{options.screen, data});
    }

    // Starts the game and runs one frame before the first command is read. Each command finishes
    // before the next line is fetched, so whoever feeds the script through a pipe can react to the
    // output. Stop is caught here and nowhere else; a quit during the very first frame ends the
    // run the same way.
    int Run(ScriptReader& script) {
        try {
            game_->Start();
            Frame();
            ScriptLine line;
            ScriptError error;
            while (true) {
                ScriptReader::Result result = script.Next(line, error);
                if (result == ScriptReader::Result::End) break;
                if (result == ScriptReader::Result::Bad) {
                    // Bad prints line_, so it has to hold the faulty line's number before the
                    // call.
                    line_ = error.line;
                    if (line_ == 0) {
                        err_ << "dotlink-sim: " << Printable(error.message) << "\n";
                        throw Stop{kBadScript};
                    }
                    // Bad throws, so a refused line never reaches Execute with the previous line's
                    // tokens.
                    Bad(error.message);
                }
                line_ = line.number;
                Execute(line.tokens);
            }
        } catch (const Stop& stop) {
            return stop.status;
        }
        return kOk;
    }

private:
    // Being noreturn, it lets callers use a value right after their check, as Resolve and
    // BoxCentre do. The message may quote script text, hence Printable.
    [[noreturn]] void Bad(const std::string& message) {
        err_ << "dotlink-sim: line " << line_ << ": " << Printable(message) << "\n";
        throw Stop{kBadScript};
    }

    // A mismatch has its own exit status, so a failed expectation can be told from a line that
    // could not be carried out.
    void Expect(bool ok, const std::string& expected, const std::string& got) {
        if (ok) return;
        err_ << "dotlink-sim: line " << line_ << ": expected " << Printable(expected) << ", got "
             << Printable(got) << "\n";
        throw Stop{kExpectFailed};
    }

    platform::Runtime& Runtime() {
        return game_->Runtime();
    }
    platform::InputState& Input() {
        return Runtime().Input();
    }

    // The one place that calls RunFrame, so a quit is noticed after the frame that asked for it,
    // even halfway through a drag or a wait. The rest of the script is then dropped and the run
    // counts as a success.
    void Frame() {
        game_->RunFrame(static_cast<float>(options_.dt));
        if (host_.QuitRequested()) {
            out_ << "quit\n";
            throw Stop{kOk};
        }
    }

    // Each pointer step runs its own frame, so the game sees the press before a following Move or
    // Release overwrites the position.
    void Press(platform::Vec2 at) {
        Input().position = at;
        Input().touch = options_.touch;
        Input().pressedThisFrame = true;
        Input().held = true;
        Frame();
    }
    // Leaves `held` alone: after Press this is a drag, otherwise a pointer moving with nothing
    // pressed.
    void Move(platform::Vec2 at) {
        Input().position = at;
        Frame();
    }
    void Release(platform::Vec2 at) {
        Input().position = at;
        Input().held = false;
        Input().releasedThisFrame = true;
        Frame();
    }

    // The parse result is ignored because ScriptReader has already refused tokens that are not
    // numbers in range. Tokens from anywhere else would need their own check.
    static long long Int(const std::string& t) {
        long long v = 0;
        ParseInt(t, v);
        return v;
    }
    static float Float(const std::string& t) {
        double v = 0;
        ParseFloat(t, v);
        return static_cast<float>(v);
    }

    // Returns only objects that were found; an unknown name ends the run as a bad line with the
    // lookup's own message.
    GameObject Resolve(const std::string& name) {
        std::string error;
        GameObject found =
            scene::FindNamedObject(game_->objects, Runtime().GetScene(), name, error);
        if (!found) Bad(error);
        return found;
    }

    platform::Vec2 BoxCentre(int box) {
        auto centre = scene::BoxCentreOnScreen(game_->board, Runtime(), box);
        if (!centre) Bad("box " + std::to_string(box) + " is not on the board");
        return OnScreen(*centre, "box " + std::to_string(box));
    }

    // A player can only touch the screen: points off it are refused.
    platform::Vec2 OnScreen(platform::Vec2 at, const std::string& what) {
        // The edges count as on the screen: x equal to the width passes.
        const platform::Screen& screen = Runtime().GetScreen();
        if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(screen.width) ||
            at.y > static_cast<float>(screen.height))
            Bad(what + " is off the screen (at " + Format(at.x) + ", " + Format(at.y) + ")");
        return at;
    }

    // The tap goes through the pointer, as a player's would. The centre is worked out once, so the
    // release lands where the press did even if the object moves in the frame between them.
    void Tap(const GameObject& object) {
        platform::Vec2 at =
            OnScreen(Runtime().ScreenRectOf(object).Centre(), "'" + object.Name() + "'");
        Press(at);
        Release(at);
    }

    // Runs frames until `done` holds, for at most `seconds` of game time.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        // The extra frame leaves room for rounding: 10 seconds at a step of 0.25 allow 40 + 1
        // frames. `done` is asked before each frame, so a condition that already holds costs none,
        // and once more after the last.
        long long limit = static_cast<long long>(std::ceil(seconds / FrameStep())) + 1;
        for (long long i = 0; i < limit && !done(); ++i)
            Frame();
        return done();
    }

    // Back to the home screen as a player gets there: the home button of whatever is in view.
    void GoHome() {
        // The home screen with the rating pop-up over it does not count as home, so the pop-up is
        // closed before a home button is looked for.
        ObjectController& registry = game_->objects;
        if (registry.HomeScene.ActiveInHierarchy() && !registry.RateUsPopUp.ActiveInHierarchy())
            return;
        if (registry.RateUsPopUp.ActiveInHierarchy()) Tap(Resolve("RateUsPopUp/Close"));
        if (registry.WellPlayed.ActiveInHierarchy()) {
            Tap(Resolve("WellPlayed/Home"));
        } else {
            for (const char* home :
                 {"Level60/Home", "Level90/Home", "TimeTrack/Home", "Endless/Home", "Daily/Home",
                  "Stats/Home", "Settings/Home", "BoardScene/Home"}) {
                GameObject button = Resolve(home);
                // Only the first active button is tapped. The tap changes the screen, so the loop
                // must not go on to the others.
                if (!button.ActiveInHierarchy()) continue;
                Tap(button);
                break;
            }
        }
        // Checked right after the tap's two frames, with no further waiting.
        if (!registry.HomeScene.ActiveInHierarchy() || registry.RateUsPopUp.ActiveInHierarchy())
            Bad("open: no home button brought the home screen back");
    }

    // Presses a page button and waits until page `to` has slid in, `from` has gone, and the
    // page buttons are back.
    void TurnPage(const std::string& button, const GameObject& from, const GameObject& to,
                  const char* parameter) {
        // `parameter` names the integer on the incoming page's animator that reads 0 again when
        // the slide is over. The active flags alone say nothing about the animation, and a tap
        // during it could aim at a button still on the move.
        Tap(Resolve(button));
        bool settled = RunUntil(
            [&] {
                return to.ActiveInHierarchy() && !from.ActiveInHierarchy() &&
                       to.GetAnimator().GetInteger(parameter) == 0;
            },
            kTurnSeconds);
        if (!settled) Bad("open: the page did not turn after " + button);
        Wait(kButtonsBackSeconds);
    }

    // Gets to a level by the taps a player would make: home, the pack's tile, as many page turns
    // as needed, then the level's button. `level` counts from 1 within the pack. Each stage is
    // confirmed before the next, so a failure names the step that went wrong.
    void Open(int pack, int level) {
        LevelController& levels = game_->levels;
        // The tests run left to right, so GetMaxPackLevel is asked only about packs 1 to 8, and
        // the HomePackName index below stays within 0 to 7.
        if (pack < 1 || pack > 8 || level < 1 || level > levels.GetMaxPackLevel(pack))
            Bad("pack " + std::to_string(pack) + " has no level " + std::to_string(level));
        ObjectController& registry = game_->objects;
        GoHome();
        Tap(Resolve("HomeScene/" + game_->buttons.HomePackName[pack - 1]));
        // A pack of 60 levels has a screen of two pages; the others use the screen with three.
        bool sixty = levels.GetMaxPackLevel(pack) == 60;
        if (!(sixty ? registry.Level60 : registry.Level90).ActiveInHierarchy())
            Bad("open: the tile of pack " + std::to_string(pack) + " did not open its screen");
        // A page holds 30 levels. Level 30 gives 29 / 30 = page 0, and level 61 gives page 2,
        // where it is button 61 - 60 = 1.
        int page = (level - 1) / 30;
        std::string pageName;
        if (sixty) {
            pageName = page == 0 ? "CurrentLevelNo" : "NextLevelNo";
            if (page == 1)
                TurnPage("NextButtonHome60", registry.CurrentLevelNo, registry.NextLevelNo, "Next");
        } else {
            const char* pages[] = {"PrevLevelNo1", "CurrentLevelNo1", "NextLevelNo1"};
            const GameObject* objects[] = {&registry.PrevLevelNo1, &registry.CurrentLevelNo1,
                                           &registry.NextLevelNo1};
            const char* parameters[] = {"Prev", "Curr", "Next"};
            // Pages turn one at a time, since the button leads only to the next one. Level 75 is
            // on page 2, so page 0 gives way to 1 and then 1 to 2, each turn watched through the
            // incoming page's parameter.
            for (int p = 1; p <= page; ++p)
                TurnPage("NextButtonHome90", *objects[p - 1], *objects[p], parameters[p]);
            pageName = pages[page];
        }
        Tap(Resolve(pageName + "/Button" + std::to_string(level - page * 30)));
        if (!registry.BoardObject.ActiveInHierarchy())
            Bad("open: the level button did not open the board");
        RunUntil([&] { return registry.BoardObject.GetAnimator().GetInteger("Level") == 0; },
                 kTurnSeconds);
    }

    // The runtime adds up frame times as floats, so frames are counted with the same step.
    double FrameStep() const {
        return static_cast<float>(options_.dt);
    }

    void Wait(double seconds) {
        // The small subtraction absorbs rounding in the division: a quotient of 2.0000000001 would
        // otherwise cost a third frame. A real remainder still rounds up, so 0.52 seconds at a
        // step of 0.25 take 3 frames, and 0 seconds take none.
        long long n = static_cast<long long>(std::ceil(seconds / FrameStep() - 1e-9));
        for (long long i = 0; i < n; ++i)
            Frame();
    }

    std::string SoundsText(const std::vector<std::string>& sounds) {
        return sounds.empty() ? "none" : Join(sounds);
    }

    // Carries out one checked line. The names here must match the table in script.cpp; a name
    // without a branch would be passed over silently.
    void Execute(const std::vector<std::string>& t) {
        const std::string& command = t[0];
        if (command == "frames") {
            for (long long i = 0, n = Int(t[1]); i < n; ++i)
                Frame();
        } else if (command == "wait") {
            Wait(Float(t[1]));
        } else if (command == "press") {
            Press({Float(t[1]), Float(t[2])});
        } else if (command == "move") {
            Move({Float(t[1]), Float(t[2])});
        } else if (command == "release") {
            Release({Float(t[1]), Float(t[2])});
        } else if (command == "drag" || command == "swipe") {
            // A swipe moves as a drag does, one frame a box; its boxes are simply far apart.
            std::vector<platform::Vec2> points;
            // Every box is turned into a point before the press, so a box that is not on the board
            // ends the run before the stroke begins.
            for (std::size_t i = 1; i < t.size(); ++i)
                points.push_back(BoxCentre(static_cast<int>(Int(t[i]))));
            // The pointer is held in the last box for a frame before it lifts there.
            Press(points.front());
            // The first box already has its frame from Press. `drag 1 2 3` takes four frames: the
            // press, two moves and the release. `drag 5` presses and lifts in box 5.
            for (std::size_t i = 1; i < points.size(); ++i)
                Move(points[i]);
            Release(points.back());
        } else if (command == "tap") {
            Tap(Resolve(t[1]));
        } else if (command == "key") {
            if (t[1] == "back")
                Input().backKey = true;
            else
                platform::AddNamedKey(t[1], Input());
            Frame();
        } else if (command == "open") {
            Open(static_cast<int>(Int(t[1])), static_cast<int>(Int(t[2])));
        } else if (command == "set") {
            game_->Prefs().SetInt(t[2], static_cast<int>(Int(t[3])));
            // This command runs no frame, so EndOfFrame is called directly.
            game_->Prefs().EndOfFrame();
        } else if (command == "print") {
            Print(t);
        } else if (command == "expect") {
            ExpectCommand(t);
        } else if (command == "screenshot") {
            Screenshot(t[1]);
        }
    }

    // The frame as it stands after the last command, drawn off screen.
    void Screenshot(const std::string& file) {
#if DOTLINK_HAVE_RENDERER
        // A mistyped folder is an error, not a folder made on the way.
        std::filesystem::path folder = std::filesystem::path(file).parent_path();
        std::error_code ec;
        // An empty folder means a bare file name, which goes to the current folder. The error_code
        // form answers false for a path that cannot be examined, where the other form would throw.
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
            Bad("screenshot " + file + ": there is no folder '" + folder.string() + "'");
        std::string error;
        if (!platform::render::WriteScreenshot(Runtime(), file, error)) Bad(error);
#else
        // The command table accepts `screenshot` in every build, so a build without the renderer
        // refuses it only when the line runs.
        Bad("screenshot " + file + ": this build has no renderer (FreeType and libpng)");
#endif
    }

    // The focused button as a path of names below the canvas, or "none".
    std::string FocusText() {
        GameObject focused = Runtime().FocusedButton();
        if (!focused) return "none";
        std::string path;
        const GameObject root = Runtime().GetScene().CanvasRoot();
        // Walks up from the button and puts each parent's name in front, stopping before the
        // canvas root. A button `Home` whose parent `Level60` sits on the canvas gives
        // `Level60/Home`.
        for (GameObject o = focused; o && !(o == root); o = o.Parent())
            path = path.empty() ? o.Name() : o.Name() + "/" + path;
        return NameToken(path);
    }

    std::string LabelText(const GameObject& object) {
        return object.Text().text;
    }

    // Runs `read` and turns a MissingObjectError into a bad script line that names the object. Bad
    // does not return, so the result type comes from `read` alone.
    template <class F>
    auto Guard(const std::string& name, F&& read) {
        try {
            return read();
        } catch (const platform::MissingObjectError& e) {
            Bad("'" + name + "': " + e.what());
        }
    }

    // For pref, level, moves, count and sounds the line printed has the form that `expect` takes,
    // so output can be turned into a check by putting that word in front.
    void Print(const std::vector<std::string>& t) {
        const std::string& what = t[1];
        if (what == "label") {
            GameObject o = Resolve(t[2]);
            out_ << "label " << NameToken(t[2]) << " "
                 << Quoted(Guard(t[2], [&] { return LabelText(o); })) << "\n";
        } else if (what == "pref") {
            out_ << "pref " << t[2] << " " << game_->Prefs().GetInt(t[2]) << "\n";
        } else if (what == "level") {
            out_ << "level " << game_->levels.GetLevelNo() << "\n";
        } else if (what == "moves") {
            out_ << "moves " << game_->board.MoveCount() << "\n";
        } else if (what == "focus") {
            out_ << "focus " << FocusText() << "\n";
        } else if (what == "paths") {
            for (const std::string& line : PathLines(game_->board))
                out_ << line << "\n";
        } else if (what == "count") {
            GameObject o = Resolve(t[2]);
            out_ << "count " << NameToken(t[2]) << " " << Runtime().GetScene().CountDescendants(o)
                 << "\n";
        } else if (what == "sounds") {
            out_ << "sounds " << SoundsText(host_.TakeSounds()) << "\n";
        } else if (what == "host") {
            for (const std::string& request : host_.TakeRequests())
                out_ << request << "\n";
        } else if (what == "board") {
            out_ << BoardLine() << "\n";
        } else if (what == "palette") {
            out_ << PaletteLine() << "\n";
        }
    }

    // The colour the board draws each pair of the level on it with, as the preferences choose
    // it now, then the background behind the cells, all #RRGGBB.
    std::string PaletteLine() {
        auto hex = [](platform::Color c) {
            auto byte = [](float v) {
                // Clamping keeps a channel to two hex digits, and rounding picks the nearest step:
                // 0.5 gives 127.5, then 128, shown as 80.
                return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            // Room for `#`, six digits and the terminator.
            char text[8];
            std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
            return std::string(text);
        };
        std::string line = "palette";
        const std::size_t pairs = game_->levels.GetDotPosition().size();
        for (std::size_t p = 0; p < pairs; ++p)
            line += " " + hex(game_->board.ColourOf(static_cast<int>(p)));
        return line + " background " + hex(platform::render::kClearColor);
    }

    // The size and pairs of the level description the board is drawn from.
    std::string BoardLine() {
        const LevelController& levels = game_->levels;
        // Five rows with one pair in boxes 1 and 25 read `board 5 1-25`.
        std::string line = "board " + std::to_string(levels.GetTotalRow());
        for (const LevelController::Pair& pair : levels.GetDotPosition())
            line += " " + std::to_string(pair[0]) + "-" + std::to_string(pair[1]);
        return line;
    }

    // Each branch reads the current value, then gives Expect the comparison along with both sides
    // as text. The number of tokens for each target was settled by the command table.
    void ExpectCommand(const std::vector<std::string>& t) {
        const std::string& what = t[1];
        if (what == "label") {
            GameObject o = Resolve(t[2]);
            std::string text = Guard(t[2], [&] { return LabelText(o); });
            Expect(text == t[3], "label " + NameToken(t[2]) + " " + Quoted(t[3]), Quoted(text));
        } else if (what == "pref") {
            int value = game_->Prefs().GetInt(t[2]);
            Expect(value == Int(t[3]), "pref " + t[2] + " " + t[3], std::to_string(value));
        } else if (what == "level") {
            int level = game_->levels.GetLevelNo();
            Expect(level == Int(t[2]), "level " + t[2], std::to_string(level));
        } else if (what == "moves") {
            int moves = game_->board.MoveCount();
            Expect(moves == Int(t[2]), "moves " + t[2], std::to_string(moves));
        } else if (what == "visible") {
            // A name that cannot be found is a bad line, not an object that is not visible.
            bool visible = Resolve(t[2]).ActiveInHierarchy();
            Expect(visible == (t[3] == "true"), "visible " + NameToken(t[2]) + " " + t[3],
                   visible ? "true" : "false");
        } else if (what == "enabled") {
            GameObject o = Resolve(t[2]);
            bool enabled = Guard(t[2], [&] { return o.GetButton().enabled; });
            Expect(enabled == (t[3] == "true"), "enabled " + NameToken(t[2]) + " " + t[3],
                   enabled ? "true" : "false");
        } else if (what == "colour") {
            GameObject o = Resolve(t[2]);
            // Where an object has an image, its colour is the one compared, and the text colour is
            // used only without one.
            platform::Color c =
                Guard(t[2], [&] { return o.HasImage() ? o.GetImage().color : o.Text().color; });
            double want[4];
            for (int i = 0; i < 4; ++i)
                ParseFloat(t[3 + i], want[i]);
            float got[4] = {c.r, c.g, c.b, c.a};
            bool ok = true;
            // 0.002 is just over half a step of an 8-bit channel (1/255 is about 0.0039), and the
            // 1e-6 covers float rounding. For a wanted 0.5, 0.502 passes and 0.503 fails.
            for (int i = 0; i < 4; ++i)
                ok = ok && std::fabs(want[i] - double(got[i])) <= 0.002 + 1e-6;
            Expect(ok,
                   "colour " + NameToken(t[2]) + " " + t[3] + " " + t[4] + " " + t[5] + " " + t[6],
                   Format(c.r) + " " + Format(c.g) + " " + Format(c.b) + " " + Format(c.a));
        } else if (what == "sprite") {
            GameObject o = Resolve(t[2]);
            std::string sprite = Guard(t[2], [&] { return o.GetImage().sprite; });
            Expect(sprite == t[3], "sprite " + NameToken(t[2]) + " " + t[3], sprite);
        } else if (what == "sounds") {
            std::vector<std::string> wanted(t.begin() + 2, t.end());
            // `none` becomes the empty list, so it matches only when no sound is reported.
            if (wanted.size() == 1 && wanted[0] == "none") wanted.clear();
            std::vector<std::string> heard = host_.TakeSounds();
            // The whole lists are compared, so order and repeats count.
            Expect(heard == wanted, "sounds " + SoundsText(wanted), "sounds " + SoundsText(heard));
        } else if (what == "count") {
            int count = Runtime().GetScene().CountDescendants(Resolve(t[2]));
            Expect(count == Int(t[3]), "count " + NameToken(t[2]) + " " + t[3],
                   std::to_string(count));
        }
    }

    Options options_;
    std::ostream& out_;
    std::ostream& err_;
    platform::headless::HeadlessHost host_;
    // Members are destroyed in reverse order, so the game goes first and its folder is removed
    // only afterwards. Declaring this below game_ would delete the folder under a live game. It
    // stays null when the options name a data folder.
    std::unique_ptr<TemporaryFolder> temporary_;
    std::unique_ptr<game::Game> game_;
    int line_ = 0;
};

// Written by hand, unlike the options' part of the help, so a change to the command table or to
// Execute has to be repeated here.
const char* const kCommands =
    "\n"
    "Commands, one per line (a line starting with # is a comment; \"quoted tokens\" may\n"
    "hold spaces):\n"
    "  frames N | wait S | press X Y | move X Y | release X Y | drag B1 B2 ... Bk\n"
    "  swipe B1 B2 ... Bk  (as drag, the boxes however far apart: a fast finger)\n"
    "  tap NAME | key back | key LETTER | key ctrl+LETTER | open PACK LEVEL\n"
    "  key left|right|up|down  (the board's cursor; it draws while a stroke is held)\n"
    "  key space|enter  (pick up or put down at the cursor, or press the focused button)\n"
    "  key tab|shift+tab  (the focus to the next or previous button)\n"
    "  set pref KEY V\n"
    "  print label NAME | print pref KEY | print level | print moves | print paths\n"
    "  print count NAME | print sounds | print host | print board | print palette\n"
    "  print focus  (the button Tab moved to, as a path of names, or none)\n"
    "  expect label NAME \"TEXT\" | expect pref KEY V | expect level L | expect moves M\n"
    "  expect visible NAME true|false | expect enabled NAME true|false\n"
    "  expect colour NAME R G B A | expect sprite NAME SPRITE | expect count NAME C\n"
    "  expect sounds S1 S2 ... | expect sounds none\n"
    "  screenshot FILE  (the frame as a PNG file; FILE's folder must exist)\n"
    "NAME is a registry field or a scene object's name, with '/' between child names.\n"
    "Screen points are pixels from the bottom-left corner, y up.\n"
    "\n"
    "Exit status: 0 the script ran to its end (or the game quit), 1 an expect failed,\n"
    "2 bad usage, a bad script line, or a script or data folder that cannot be used.\n";

// The synopsis and the option list come from the same table that Main parses with; only the prose
// between and after them is fixed text.
std::string Usage() {
    return cli::Synopsis("dotlink-sim", cli::Specs(CommandLineOptions()), "[SCRIPT]") +
           "\n"
           "Runs the whole game headless, frame by frame, driven by a script (a file, or - for\n"
           "standard input, the default). The game starts (every start step, then one frame)\n"
           "before the first command runs.\n"
           "\n" +
           cli::Describe(cli::Specs(CommandLineOptions())) + kCommands;
}

}  // namespace

// A reader made this way has no `readFailed` test, so only the stream's own bad state can report a
// read error.
int RunScript(std::istream& script, const Options& options, std::ostream& out, std::ostream& err) {
    ScriptReader reader(script);
    return RunScript(reader, options, out, err);
}

// NoDataFolder comes from the Session's constructor, before any command is read. It is reported
// without a line number, and its message has already had the folder name made printable.
int RunScript(ScriptReader& reader, const Options& options, std::ostream& out, std::ostream& err) {
    try {
        Session session(options, out, err);
        return session.Run(reader);
    } catch (const NoDataFolder& failure) {
        err << "dotlink-sim: " << failure.message << "\n";
        return kBadScript;
    }
}

// Bad usage is reported with a pointer to --help; errors inside the script are left to RunScript.
// The operand count is looked at after --help and --version, so those work whatever operands come
// with them.
int Main(int argc, char** argv) {
    auto fail = [](const std::string& message) {
        std::cerr << "dotlink-sim: " << Printable(message) << "\n"
                  << "try 'dotlink-sim --help'\n";
        return kBadScript;
    };
    CommandLine line;
    std::vector<std::string> operands;
    std::string error;
    if (!cli::ParseInto(CommandLineOptions(), argc, argv, line, operands, error))
        return fail(error);
    if (line.help || line.version) {
        // When both are given, help wins.
        std::cout << (line.help ? Usage() : std::string("dotlink-sim ") + cli::Version() + "\n");
        return kOk;
    }
    if (operands.size() > 1) return fail("only one SCRIPT may be given");
    const Options& options = line.options;
    // No operand and `-` mean the same, so a file really named `-` has to be given as `./-`.
    const std::string script = operands.empty() ? "-" : operands.front();
    if (script == "-") {
        // The hint appears only when a person is typing, and on standard error, so standard output
        // holds just what the run prints.
        if (isatty(STDIN_FILENO))
            std::cerr << "dotlink-sim: reading commands from standard input, one a line (end "
                         "with Ctrl-D; dotlink-sim --help lists them)\n";
        // While std::cin is synchronised with stdio its bytes come through `stdin`, whose error
        // flag remembers a failed read.
        ScriptReader reader(std::cin, "standard input", [] { return std::ferror(stdin) != 0; });
        return RunScript(reader, options, std::cout, std::cerr);
    }
    // On Linux a folder can be opened for reading and fails only at the first read, so it is
    // caught here with a clearer message.
    if (std::filesystem::is_directory(script)) return fail("script '" + script + "' is a folder");
    std::ifstream file(script);
    if (!file) return fail("cannot open script '" + script + "': " + std::strerror(errno));
    ScriptReader reader(file, script);
    return RunScript(reader, options, std::cout, std::cerr);
}

}  // namespace sim
