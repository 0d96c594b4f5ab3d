#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/core/controller.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "services/store_links.h"

// All menus and buttons: the home screen, pack choice, level-select pages, board controls, the
// result dialog, the timed-mode setup, the settings and the social buttons.
class ButtonController : public platform::Controller {
public:
    static constexpr const char* kClassName = "ButtonController";
    static ButtonController* _Instance;

    ButtonController();
    ~ButtonController() override;
    void Start() override;
    // Keeps the level-select screens' pack name and page caption, and the board screen's help
    // buttons, up to date.
    void Update() override;

    std::array<std::string, 8> HomePackName;
    // Each pack's sizes and difficulty word, shown under its name (levels::AboutPack).
    std::array<std::string, 8> HomePackAbout;
    static constexpr float ButtonSoundTime = 0.6f;
    std::array<platform::Color, 8> RandomColors;

    // Home screen.
    void SetHome();
    void SetLevelPack(int pNo);
    void SetPackLevelComplete();

    // Level-select pages and opening a level.
    void SetNextLevelNo();
    void SetPrevLevelNo();
    void ResetLevelAnimation();
    void SetNextLevelNo90();
    void SetPrevLevelNo90();
    void ResetLevelAnimation90();
    void LoadLevel(const platform::GameObject& go);
    void OpenPackLevel(int displayLevel);
    // The home screen's Continue: the board left in progress, as it was, or else the next
    // unsolved level of the last pack played (button_continue.cpp).
    void Continue();
    void ShowContinueHint();

    // Board screen: the level slide, the result dialog and the number-label toggle.
    void SetNextLevel();
    void SetPrevLevel();
    void NextLevelAnimationEnd();
    void PrevLevelAnimationEnd();
    void ResetAnimation();
    void ResetButton();
    void SetPlayAgain();
    void CloseWellPlayedDialog();
    void ChangeColorLabel();
    void ChangeAniamtionLineColor();

    // Board screen: the help buttons (undo, restart, hint).
    void UndoStroke();
    void RestartLevel();
    void ShowHint();

    // Timed-mode setup.
    void SetTimeTrackBoard(int boardNo);
    void SetTimeTrackTime(int timeOrder);
    void SetPlay();
    void SetTimeTrackPlayPause();

    // Generated levels: the endless screen's choices and Play, the daily screen's levels.
    void OpenEndless();
    void SetEndlessSize(int size);
    void SetEndlessBand(int band);
    void PlayEndless();
    void OpenDaily();
    void PlayDaily(int size);

    // The statistics screen: every figure counted from the preference entries when it opens.
    void OpenStats();

    // The settings screen: one switch per entry of menus::kSettingSwitches, each showing its
    // state; a flip takes effect at once (button_settings.cpp).
    void OpenSettings();
    void FlipSetting(std::size_t index);
    // What shows a switch's effect again at once: both sound buttons' images, the board's
    // number labels and its "123" toggle, the board's look (its palette).
    void ShowSoundButtons();
    void ShowNumberLabels();
    void ShowBoardLook();

    // Sound setting.
    void ChangeSound();

    // Board screen: the number-label toggle's text and the sound button's image.
    void SetBoardButton();

    // The rating prompt, the invite and the more-games button.
    StoreLinks Links;
    void RateUsButton();
    void CloseRateUsDialog();
    void InviteYourFriends();
    // Shares the daily solve's result the dialog shows, as text alone.
    void ShareDailyResult();
    void MoreGamesButton();
    // The invite's text: a greeting, then the game's store page on the next line.
    std::string InviteMessage() const;

private:
    // The two halves of the per-frame step.
    void ShowPageCaptions();
    // Names the screen in front to a screen reader when it changes (button_screen_titles.cpp).
    void AnnounceScreen();
    platform::GameObject announcedScreen_;
    std::string announcedHeading_;
    // The help buttons kept in step with the board, and the desktop keys that press them
    // (Ctrl+Z, R, H).
    void KeepHelpButtons();

    void StartLevelSlide(int leaving);
    void ShowEndlessChoice();
    void ShowGeneratedBoard();
    // Leaving the board mid-slide: the slide stops where it is, so its events never step the
    // level of whatever the board shows next.
    void CutLevelSlide();
    int GetPackLevelComplete(int PackNo);
    void SetLevelColor(int packNo);
    void SetLevelColor90(int packNo);
    void ChangeColor(const platform::GameObject& go, int LevelStar);

    // Delayed calls of the page turns.
    void PrevNext();
    void PrevCurrent();
    void ResetButton60();
    void NextCurr90();
    void PrevNext90();
    void PrevCurrent90();
    void PrevPrev90();
    void Reset90();

    // Events of the board's slide.
    void NextLevel();
    void PrevLevel();

    void ShowSettings();
    void SetColorLabelSprite();
    void SetSoundBoard();
    // Shows the result dialog's buttons (true) or its pause layout (false).
    void SetWellPlayed(bool isActive);

    // Delayed calls of the social buttons.
    void RateUs();
    void share();
    void shareDailyResult();
    void GetMoreGames();
    std::string dailyResultText_;  // taken when Share is pressed, sent after the click
};
