#pragma once

#include <string>

#include "platform/core/controller.h"
#include "platform/core/scene.h"

// The scene registry: handles to the screens, dialogs, buttons, labels, sound sources and the
// two sound-button sprites, all assigned by the scene. Its start step opens the home screen.
class ObjectController : public platform::Controller {
public:
    static constexpr const char* kClassName = "ObjectController";
    static ObjectController* _Instance;

    ObjectController() : Controller(kClassName) {}
    ~ObjectController() override;
    void Start() override;

    using GameObject = platform::GameObject;
    GameObject LevelText;
    GameObject WellPlayed;
    GameObject BoardObject;
    GameObject BoardScene;
    GameObject CurrentLevelNo;
    GameObject NextLevelNo;
    GameObject Level60;
    GameObject Level90;
    GameObject PrevLevelNo1;
    GameObject CurrentLevelNo1;
    GameObject NextLevelNo1;
    GameObject HomeScene;
    GameObject Title;
    GameObject RateUsPopUp;
    GameObject TimeTrack;
    GameObject NextButtonHome60;
    GameObject PrevButtonHome60;
    GameObject NextButtonHome90;
    GameObject PrevButtonHome90;
    GameObject NextButtonBoard;
    GameObject PrevButtonBoard;
    GameObject NextLevelWellPlayed;
    GameObject Sound;
    GameObject SoundBoard;
    GameObject ButtonClick;
    GameObject ShortClick;
    GameObject LineIntersection;
    GameObject CB55;
    GameObject CB66;
    GameObject CB77;
    GameObject CB88;
    GameObject thirtyS;
    GameObject onem;
    GameObject twom;
    GameObject PlayPause;
    GameObject ColorLabel;
    GameObject AL1;
    GameObject AL2;
    GameObject AL3;
    GameObject AL4;
    // The screens of generated levels: endless play and the daily levels.
    GameObject Endless;
    GameObject Daily;
    std::string SoundOn;   // sprite
    std::string SoundOff;  // sprite

    // The object a registry field names, for tools that address objects by field name;
    // nullptr when no field has that name.
    const GameObject* Field(std::string_view name) const;
};
