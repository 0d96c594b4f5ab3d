#pragma once

#include <string>
#include <vector>

#include "board/BoardController.h"

// The board's paths as text, one line each: "path i completed B…" or "path i unfinished B…"
// for every colour index i with a record, then "stroke i B…" while a stroke is in progress. A box
// equal to the one before it is written once.
std::vector<std::string> PathLines(const BoardController& board);

// Read-only view of the board's state, for tests and tools.
struct BoardInspector {
    using GameObject = platform::GameObject;
    template <class T>
    using MaybeList = BoardController::MaybeList<T>;

    explicit BoardInspector(const BoardController& board) : b(board) {}

    float StartPos() const { return b.StartPos; }
    float VerticalPosition() const { return b.VerticalPosition; }
    float DistanceVertical() const { return b.DistanceVertical; }
    float DistanceVariation() const { return b.DistanceVariation; }
    float DistanceHorizontal() const { return b.DistanceHorizontal; }
    float CirlceRadius() const { return b.CirlceRadius; }
    float DotSpace() const { return b.DotSpace; }
    float lineWidth() const { return b.lineWidth; }

    const GameObject& Line() const { return b.Line; }
    const GameObject& CurrentBoxDotObject() const { return b.CurrentBoxDotObject; }
    int StartBox() const { return b.StartBox; }
    platform::Color LineColor() const { return b.LineColor; }
    const std::vector<GameObject>& Dots() const { return b.Dots; }
    const MaybeList<GameObject>& LineObjects() const { return b.LineObjects; }
    const std::vector<GameObject>& MainLineObjects() const { return b.MainLineObjects; }
    int LineObjectsIndex() const { return b.LineObjectsIndex; }
    int MainLineObjectsIndex() const { return b.MainLineObjectsIndex; }
    const std::vector<MaybeList<GameObject>>& PermanantLineObjets() const {
        return b.PermanantLineObjets;
    }
    const std::vector<MaybeList<GameObject>>& TmpLineObjets() const { return b.TmpLineObjets; }
    const std::vector<MaybeList<int>>& PermanantBoxOfLine() const { return b.PermanantBoxOfLine; }
    const std::vector<MaybeList<int>>& TmpBoxOfLine() const { return b.TmpBoxOfLine; }
    int PrevBoxNo() const { return b.PrevBoxNo; }
    bool isLineCompleted() const { return b.isLineCompleted; }
    int CurrentLineBoxNoIndex() const { return b.CurrentLineBoxNoIndex; }
    const MaybeList<int>& CurrentLineBoxNo() const { return b.CurrentLineBoxNo; }
    const std::vector<GameObject>& tmpDots() const { return b.tmpDots; }

    const board::BoardState& State() const { return b.shadow_; }
    // A stroke is in progress: it has a first box and has not reached its other dot.
    bool StrokeInProgress() const {
        return !b.isLineCompleted && b.CurrentLineBoxNo && !b.CurrentLineBoxNo->empty() &&
               (*b.CurrentLineBoxNo)[0] >= 1;
    }

private:
    const BoardController& b;
};
