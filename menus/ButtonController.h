#pragma once

#include <array>
#include <string>

#include "platform/core/controller.h"
#include "platform/core/math.h"

// All menus and buttons: the home screen, pack choice, level-select pages, board controls, the
// result dialog, the timed-mode setup, the sound setting and the social buttons.
class ButtonController : public platform::Controller {
public:
    static constexpr const char* kClassName = "ButtonController";
    static ButtonController* _Instance;

    ButtonController();
    ~ButtonController() override;
    void Start() override;

    std::array<std::string, 8> HomePackName;
    static constexpr float ButtonSoundTime = 0.6f;
    std::array<platform::Color, 8> RandomColors;

    // Home screen.
    void SetHome();
    void SetPackLevelComplete();

    // Timed-mode setup.
    void SetTimeTrackBoard(int boardNo);
    void SetTimeTrackTime(int timeOrder);
    void SetPlay();
    void SetTimeTrackPlayPause();

    // Sound setting.
    void ChangeSound();

    // Board screen: the number-label toggle's text and the sound button's image.
    void SetBoardButton();

private:
    int GetPackLevelComplete(int PackNo);
    void SetColorLabelSprite();
    void SetSoundBoard();
    // Shows the result dialog's buttons (true) or its pause layout (false).
    void SetWellPlayed(bool isActive);
};
