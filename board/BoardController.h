#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "board/board_events.h"
#include "board/board_feedback.h"
#include "board/stroke_history.h"
#include "platform/core/camera.h"
#include "platform/core/controller.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"

class ObjectController;

// The puzzle board: its geometry and box numbers, the drawing of grid, dots and paths, the
// stroke the pointer draws, the store of completed and unfinished paths with their crossings,
// and the solved test with its result dialog.
class BoardController : public platform::Controller {
public:
    static constexpr const char* kClassName = "BoardController";
    static BoardController* _Instance;

    using GameObject = platform::GameObject;
    using Vec2 = platform::Vec2;
    using Vec3 = platform::Vec3;
    using Color = platform::Color;
    // An array that may be missing altogether, which the algorithms tell apart from an empty one.
    template <class T>
    using MaybeList = std::optional<std::vector<T>>;

    BoardController();
    ~BoardController() override;
    void Start() override;
    // The per-frame input step.
    void Update() override;

    BoardEvents events;

    // Geometry and box numbers.
    int GetBoxColomnNo(Vec2 clickPoint) const;
    int GetBoxRowNo(Vec2 clickPoint) const;
    int GetBoxNo(Vec2 clickPoint) const;
    Vec2 GetPosition(int BoxNo) const;
    int GetRowNo(int BoxNo) const;
    int GetColomnNo(int BoxNo) const;
    Vec3 GetMouseCameraPoint() const;
    void DrawBoard(int Row, int Colomn);
    void DrawDots(int Row, int Colomn);

    // Drawing.
    void clearAll();
    void DestroyAllObjects();
    void DrawLine(Vec3 StartPosition, Vec3 EndPosition);
    GameObject DrawDot(Vec3 Position, Color color, float Radius, const std::string& index);
    void DrawColorLabel(const GameObject& Dot, const std::string& index);
    void HideColorLabel(const GameObject& Dot);
    void DrawAllColorLabels();
    void DrawTmpDots(int CurrentBoxNo, int PrevBoxNo1, int PrevToPrevBoxNo);
    int GetColorIndex(Color color) const;
    int GetBoxColorIndex(int BoxNo) const;
    Color GetBoxColor(int BoxNo) const;

    // Strokes.
    void SetStartPosition(int BoxNo);
    bool ValidBox(int BoxNo);
    bool IsValidDotBox(int BoxNo, bool isLinecolorChange);
    bool ValidDrawBox(int BoxNo, int PrevBoxNo) const;
    bool ValidEndBox(int BoxNo) const;
    bool IsDotPosition(Vec2 Position, int BoxNo) const;

    // The line store and crossings.
    void SavePermanantLine(int BoxNo);
    void SaveTmpLine(int BoxNo);
    void CheckIntersection(int BoxNo);
    void DestroyLine(int ColorIndex);
    void DestroyPermanantLine(int ColorIndex);
    void DestroyTmpLine(int ColorIndex);
    void DestroyCurrentLine();

    // Completion and results.
    void CheckLevelComplete();
    void LevelComplete();
    void LevelCompleteTimeTrack();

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

    int TotalRow = 0;
    int TotalColomn = 0;
    // Scene settings: the material every board primitive gets, and the camera the pointer ray is
    // cast through (the runtime's main camera when the scene leaves it unset).
    std::string Material;
    platform::Camera* camera = nullptr;

private:
    friend struct BoardInspector;

    // The board's measures in screen pixels, for this screen.
    void ComputeBoardGeometry(int Row, int Colomn);
    // Takes the measures again when the screen changed size (a resized window, a turned phone).
    void FollowScreenSize();

    float StartPos = 0;
    float VerticalPosition = 0;
    float DistanceVertical = 0;
    float DistanceVariation = 0;
    float DistanceHorizontal = 0;
    platform::Screen geometryScreen_;  // the screen the five measures above were taken on
    float CirlceRadius = 0;
    float DotSpace = 0;
    float lineWidth = 0;
    GameObject Line;
    GameObject CurrentBoxDotObject;
    Vec2 startPoint;
    Vec2 endPoint;
    int StartBox = 0;
    Color LineColor;
    std::vector<GameObject> Dots;
    Vec2 PrevPosition;
    MaybeList<GameObject> LineObjects;
    std::vector<GameObject> MainLineObjects;
    int LineObjectsIndex = 0;
    int MainLineObjectsIndex = 0;
    std::vector<MaybeList<GameObject>> PermanantLineObjets;
    std::vector<MaybeList<GameObject>> TmpLineObjets;
    std::vector<MaybeList<int>> PermanantBoxOfLine;
    std::vector<MaybeList<int>> TmpBoxOfLine;
    int PrevBoxNo = 0;
    bool isLineCompleted = false;
    int CurrentLineBoxNoIndex = 0;
    MaybeList<int> CurrentLineBoxNo;
    std::vector<GameObject> tmpDots;

public:
    bool levelComplete = false;
    int movesCount = 0;

private:
    // A solve whose result dialog is still due: the dialog comes 0.5 s later, and the player may
    // have moved on to another level by then.
    struct PendingResult {
        int pack;
        int displayLevel;
        int moves;
        int size;
        bool hinted;
    };
    std::deque<PendingResult> pendingResults_;

    // The level's input, for undo, restart and hints (board_history.cpp, board_hint.cpp). The
    // stroke fields below carry over from one stroke to the next, so a rebuild starts from them
    // as the level's first stroke found them.
    struct StrokeState {
        int PrevBoxNo, LineObjectsIndex, CurrentLineBoxNoIndex, StartBox;
        bool isLineCompleted;
        Color LineColor;
        Vec2 PrevPosition, startPoint;
    };
    boardhistory::StrokeLog strokes_;
    std::optional<StrokeState> levelStart_;  // taken as the level's first stroke begins
    std::string strokeStartPrint_;           // the board as the open stroke found it
    int levelLoads_ = 0;
    bool replaying_ = false;  // rebuilding the board from the log
    bool silent_ = false;     // strokes the player did not draw now make no sound
    bool solved_ = false;     // solved in normal play: the dialog is on its way
    bool hintUsed_ = false;   // since the level was opened, undone or not
    std::vector<std::vector<std::vector<int>>> solutions_;  // of the level on the board
    bool solutionsFound_ = false;
    void PlayFrame(const boardhistory::Frame& frame);
    bool IsNoOp(const boardhistory::Step& step) const;
    void FinishStroke();
    std::string Fingerprint() const;
    void Rebuild();
    void ForgetLevelInput();
    void PlayCut();
    void PlayJoin();

    // The share of the board filled, and the feedback drawn beside the board (board_feedback.h).
    void ShowFeedback();
    BoardCover cover_;
    int shownFilled_ = -1;  // the percentage the "Filled" label shows
    GameObject filledLabel_;
    BoardFeedback feedback_;

    // The frame's pointer handling.
    void HandlePointer();
    bool InputBlocked();
    bool PointerOnPrompt(const ObjectController& registry);
    // What else keeps strokes off the board: a solve, the result dialog, a pause.
    bool Busy(const ObjectController& registry) const;
    bool pointerOnPrompt_ = false;
    void RunStep(const boardhistory::Step& step);
    void HandlePress(const boardhistory::Step& at);
    void HandleDrag(const boardhistory::Step& at);
    void HandleRelease(const boardhistory::Step& at);
    bool StrokeToRelease() const;
    bool InBoardBand(Vec3 worldPoint) const;
    int PointerBox(Vec3 worldPoint) const;
    bool IsOtherColourDot(int BoxNo) const;

    // Crossing cases; each returns whether it applied.
    bool BackOntoStroke(int BoxNo);
    bool CanStartStrokeOn(int BoxNo) const;
    int PairOfDot(int BoxNo) const;  // the pair with a dot on BoxNo, or -1
    bool BackOntoOwnUnfinished(int BoxNo);
    bool CrossOtherPath(int BoxNo, bool completed);

    // Layout helpers.
    int ColorCount() const;   // max(TotalColomn, TotalRow)
    int StoreSlots() const;   // 2 x N x N
    int StrokeSlots() const;  // N x N + 1
    float SlideOffset() const;
    Vec2 DotCentre(int BoxNo, float offset) const;
    Vec3 ScreenToWorld(Vec3 screenPoint) const;
    Vec3 WorldToScreen(Vec3 worldPoint) const;
    float ScreenWidth() const;
    float ScreenHeight() const;

    // Object helpers.
    GameObject BoardParent() const;
    GameObject moveLabel_;  // the "Move" label, once found
    GameObject NewPendingSegment();
    bool IsCellBox(int BoxNo) const;
    void DestroyJointDot(int BoxNo);
    void DestroyRecord(MaybeList<GameObject>& segments, MaybeList<int>* boxes);
    static int LastSlotOf(const std::vector<int>& boxes, int BoxNo);
    MaybeList<int>* TmpBoxes(int ColorIndex);
    const MaybeList<int>* TmpBoxes(int ColorIndex) const;
};
