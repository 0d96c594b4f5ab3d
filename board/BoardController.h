#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "board/board_events.h"
#include "board/board_feedback.h"
#include "board/board_state.h"
#include "board/first_guide.h"
#include "board/pointer_steps.h"
#include "modes/LevelController.h"
#include "platform/core/camera.h"
#include "platform/core/controller.h"
#include "platform/core/input.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "services/pref_keys.h"

class ObjectController;

// The puzzle board on screen: its geometry and box numbers, the pointer's steps handed to the
// board state (board_state.h, which holds the rules), the grid, dots and the state's shapes drawn
// as scene objects, the sounds, undo, restart and hints, and the result dialogs.
class BoardController : public platform::Controller {
public:
    static constexpr const char* kClassName = "BoardController";
    static BoardController* _Instance;

    using GameObject = platform::GameObject;
    using Vec2 = platform::Vec2;
    using Vec3 = platform::Vec3;
    using Color = platform::Color;

    BoardController();
    ~BoardController() override;
    void Start() override;
    // The per-frame input step.
    void Update() override;

    BoardEvents events;

    // Geometry and box numbers.
    int GetBoxColumnNo(Vec2 clickPoint) const;
    int GetBoxRowNo(Vec2 clickPoint) const;
    int GetBoxNo(Vec2 clickPoint) const;
    Vec2 GetPosition(int BoxNo) const;
    int GetRowNo(int BoxNo) const;
    int GetColumnNo(int BoxNo) const;
    Vec3 GetMouseCameraPoint() const;
    void DrawBoard(int rows, int columns);
    void DrawDots(int rows, int columns);

    // Drawing.
    void clearAll();
    void DestroyAllObjects();
    void DrawLine(Vec3 StartPosition, Vec3 EndPosition);
    GameObject DrawDot(Vec3 Position, Color color, float Radius, const std::string& index);
    void DrawColorLabel(const GameObject& Dot, const std::string& index);
    void HideColorLabel(const GameObject& Dot);
    void DrawAllColorLabels();
    // The shape of pair `pair` on its dot `Dot` (board/dot_symbols.h).
    void DrawDotSymbol(const GameObject& Dot, int pair);
    // The board drawn again as it stands, every stroke kept, in the look the preference entries
    // give it now (the palette); nothing while the board is hidden, holds no level or a stroke is
    // being drawn.
    void RefreshLook();

    // Completion and results.
    void CheckLevelComplete();
    void LevelComplete();
    void LevelCompleteTimeTrack();
    // What the result dialog's share button sends: the last daily solve's result ("" after
    // any other solve).
    const std::string& ShareText() const { return shareText_; }

    // Help for the player. Undo takes back the last stroke that changed anything, Restart every
    // stroke; Hint draws one colour's path as the solver proves it, as one stroke. Each does
    // nothing when its Can... says no.
    void Undo();
    void Restart();
    void Hint();
    bool CanUndo() const;
    bool CanRestart() const;
    bool CanHint() const;
    // The board takes a stroke now: a level at rest on screen, nothing over it.
    bool TakesInput() const;
    // The result dialog was closed over the level: the board is in play again. The solve was
    // judged and marked, so undo starts afresh from the solved board; restart still clears it.
    void ResumeAfterResult();

    // The board in progress (a stored, endless or daily level, never a timed run), kept in
    // preference entries: saved now (at a quit or when the page is hidden), the level it
    // belongs to, and its strokes played again onto that level once it is loaded fresh. A save
    // that does not fit the level on the board is dropped with one line on stderr.
    void SaveProgressNow();
    std::optional<LevelController::LevelOnBoard> SavedLevel();
    bool RestoreProgress();

    // The keyboard's cursor: the box it is on once a key has shown it (0 before, and after the
    // pointer was pressed), and whether it holds a stroke as a finger would.
    int KeyCursorBox() const;
    bool KeyStrokeHeld() const { return keyCursor_.shown && keyCursor_.holding; }

    // The level's rules and what is drawn on it.
    const board::BoardState& State() const { return state_; }
    int MoveCount() const { return state_.Moves(); }

    int TotalRow = 0;
    int TotalColomn = 0;
    // Scene settings: the material every board primitive gets, and the camera the pointer ray is
    // cast through (the runtime's main camera when the scene leaves it unset).
    std::string Material;
    platform::Camera* camera = nullptr;

private:
    friend struct BoardInspector;

    // The board's measures in screen pixels, for this screen.
    void ComputeBoardGeometry(int rows, int columns);
    // Takes the measures again when the screen changed size (a resized window, a turned phone).
    void FollowScreenSize();

    float StartPos = 0;
    float VerticalPosition = 0;
    float DistanceVertical = 0;
    float DistanceVariation = 0;
    float DistanceHorizontal = 0;
    platform::Screen geometryScreen_;  // the screen the five measures above were taken on
    float circleRadius_ = 0;           // places the dots
    float dotRadius_ = 0;  // draws them: circleRadius_, held within its cell on large boards
    float DotSpace = 0;
    float lineWidth_ = 0;
    std::vector<GameObject> dots_;
    std::vector<GameObject> gridLines_;
    int gridLineCount_ = 0;

    board::BoardState state_;
    // The scene object of every shape the state lists, by id, with what it was last drawn as.
    struct ShapeObject {
        board::ShapeId id;
        GameObject object;
        board::Shape drawn;
    };
    std::vector<ShapeObject> shapeObjects_, shapeScratch_;
    void ShowShapes();
    GameObject MakeShapeObject(const board::Shape& shape);
    void PlaceShape(const board::Shape& shape, const GameObject& object);
    GameObject ShapeObjectOf(board::ShapeId id) const;
    void DestroyShapeObjects();

public:
    // The palette's colour for a pair number.
    Color ColourOf(int colour) const;
    // The palette the board reads its colours from (the colour-blind one or not), for a loop
    // over many cells: choosing it reads a preference.
    const LevelController::Palette& Colours() const;

    bool levelComplete = false;

private:
    // A solve whose result dialog is still due: the dialog comes 0.5 s later, and the player may
    // have moved on to another level by then.
    struct PendingResult {
        int pack;
        int displayLevel;
        int moves;
        int best;  // the fewest strokes that solve it
        bool hinted;
    };
    std::deque<PendingResult> pendingResults_;
    std::string shareText_;

    // The level's strokes, for undo and restart: the board as each stroke found it, and
    // whether the stroke changed what a player sees.
    struct StrokeEntry {
        board::BoardState before;
        bool changed;
        // The stroke's steps, frame by frame: what saving the board in progress writes.
        std::vector<board::PointerStep> steps;
        std::vector<int> frameEnds;  // steps.size() after each frame
    };
    std::vector<StrokeEntry> strokes_;
    // Entries of strokes undone or forgotten, and the one the next stroke fills: their lists
    // keep their storage, so drawing allocates nothing once as many strokes were kept before.
    std::vector<StrokeEntry> spareStrokes_;
    StrokeEntry opening_;
    void DropStrokes(std::size_t kept);
    std::vector<board::PointerStep> keptSteps_;
    bool strokeOpen_ = false;
    // The board in progress, saved to preference entries (board_progress.cpp) so that quitting
    // loses nothing: due after a frame that changed it, written at most once a second.
    bool progressDue_ = false;
    bool resumable_ = true;  // false once a solve was judged: the log no longer leads here
    float progressSavedAt_ = -1;
    std::optional<LevelController::LevelOnBoard> progressLevel_;
    int progressDots_ = 0;
    prefkeys::ResumeStepKeys stepKeys_;
    void NoteProgressLevel();
    void SaveProgressWhenDue();
    void ClearProgress();
    std::optional<board::BoardState> levelStart_;  // as the level's first stroke found it
    int levelLoads_ = 0;
    bool replaying_ = false;  // redrawing the board for undo or restart
    bool silent_ = false;     // strokes the player did not draw now make no sound
    bool solved_ = false;     // solved in normal play: the dialog is on its way
    bool hintUsed_ = false;   // since the level was opened, undone or not
    std::vector<std::vector<std::vector<int>>> solutions_;  // of the level on the board
    bool solutionsFound_ = false;
    void FindSolutions();
    void PlayFrame(const board::PointerFrame& frame);
    bool IsNoOp(const board::PointerStep& step) const;
    void FinishStroke();
    void Redraw(const board::BoardState& state);
    void ForgetLevelInput();
    void PlayCut();
    void PlayJoin();
    // A buzz of the device on a join or a solve, when "Vibrate" asks for it.
    void Buzz(int milliseconds);
    void ShowMoves();

    // The share of the board filled, and the feedback drawn beside the board (board_feedback.h).
    void ShowFeedback();
    // "Fill the board" while every colour is joined and the level wants every cell: set after
    // each step and each redraw, so it goes with the next change; told once as it appears.
    void NoteNudge(bool told);
    void ShowNudge();
    bool nudge_ = false;
    GameObject nudgeLabel_;
    BoardCover cover_;
    int shownFilled_ = -1;  // the percentage the "Filled" label shows
    GameObject filledLabel_;
    BoardFeedback feedback_;

    // The hand that shows a new player how to draw, on the first level only (first_guide.h).
    void ShowGuide();
    FirstGuide guide_;
    std::vector<int> guidePath_;  // the first pair's path in the level's solution

    // The frame's pointer handling.
    void HandlePointer();
    bool InputBlocked();
    bool PointerOnPrompt(const ObjectController& registry);
    // What else keeps strokes off the board: a solve, the result dialog, a pause.
    bool Busy(const ObjectController& registry) const;
    bool pointerOnPrompt_ = false;
    bool wasHeld_ = false;  // the pointer was held last frame, at lastPointer_ (screen pixels)
    Vec2 lastPointer_;
    void AddCrossedCells(Vec2 from, Vec2 to, board::PointerFrame& frame) const;
    void RunStep(const board::PointerStep& step);
    std::string joinedLine_;  // what a screen reader is told of a join

    // Keyboard play (board_keys.cpp).
    struct KeyCursor {
        int box = 1;
        bool shown = false;
        bool holding = false;
        int levelLoads = -1;  // the level the cursor was placed on
    };
    KeyCursor keyCursor_;
    std::deque<platform::NamedKey> pendingKeys_;
    void HandleKeys(bool blocked);
    void RunKey(platform::NamedKey key);
    void PlayKeyStep(board::PointerStep step);
    void LeaveKeys();
    bool InBoardBand(Vec3 worldPoint) const;
    int PointerBox(Vec3 worldPoint) const;

    // Layout helpers.
    float SlideOffset() const;
    Vec2 DotCentre(int BoxNo, float offset) const;
    Vec3 ScreenToWorld(Vec3 screenPoint) const;
    Vec3 WorldToScreen(Vec3 worldPoint) const;
    float ScreenWidth() const;
    float ScreenHeight() const;
    bool IsCellBox(int BoxNo) const;

    // Object helpers.
    GameObject BoardParent() const;
    GameObject moveLabel_;  // the "Move" label, once found
    GameObject NewPendingSegment();
};
