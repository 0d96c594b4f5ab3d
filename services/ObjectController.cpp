#include "services/ObjectController.h"

#include <utility>

#include "menus/ButtonController.h"
#include "services/instance.h"

ObjectController* ObjectController::_Instance = nullptr;

ObjectController::~ObjectController() {
    if (_Instance == this) _Instance = nullptr;
}

// Runs after every other controller has registered: the home screen needs the sound effects,
// the menus and the pack sizes.
void ObjectController::Start() {
    _Instance = this;
    Require(ButtonController::_Instance).SetHome();
}

const platform::GameObject* ObjectController::Field(std::string_view name) const {
    static const std::pair<const char*, GameObject ObjectController::*> kFields[] = {
        {"LevelText", &ObjectController::LevelText},
        {"WellPlayed", &ObjectController::WellPlayed},
        {"BoardObject", &ObjectController::BoardObject},
        {"BoardScene", &ObjectController::BoardScene},
        {"CurrentLevelNo", &ObjectController::CurrentLevelNo},
        {"NextLevelNo", &ObjectController::NextLevelNo},
        {"Level60", &ObjectController::Level60},
        {"Level90", &ObjectController::Level90},
        {"PrevLevelNo1", &ObjectController::PrevLevelNo1},
        {"CurrentLevelNo1", &ObjectController::CurrentLevelNo1},
        {"NextLevelNo1", &ObjectController::NextLevelNo1},
        {"HomeScene", &ObjectController::HomeScene},
        {"Title", &ObjectController::Title},
        {"RateUsPopUp", &ObjectController::RateUsPopUp},
        {"TimeTrack", &ObjectController::TimeTrack},
        {"NextButtonHome60", &ObjectController::NextButtonHome60},
        {"PrevButtonHome60", &ObjectController::PrevButtonHome60},
        {"NextButtonHome90", &ObjectController::NextButtonHome90},
        {"PrevButtonHome90", &ObjectController::PrevButtonHome90},
        {"NextButtonBoard", &ObjectController::NextButtonBoard},
        {"PrevButtonBoard", &ObjectController::PrevButtonBoard},
        {"NextLevelWellPlayed", &ObjectController::NextLevelWellPlayed},
        {"Sound", &ObjectController::Sound},
        {"SoundBoard", &ObjectController::SoundBoard},
        {"ButtonClick", &ObjectController::ButtonClick},
        {"ShortClick", &ObjectController::ShortClick},
        {"LineIntersection", &ObjectController::LineIntersection},
        {"CB55", &ObjectController::CB55},
        {"CB66", &ObjectController::CB66},
        {"CB77", &ObjectController::CB77},
        {"CB88", &ObjectController::CB88},
        {"thirtyS", &ObjectController::thirtyS},
        {"onem", &ObjectController::onem},
        {"twom", &ObjectController::twom},
        {"PlayPause", &ObjectController::PlayPause},
        {"ColorLabel", &ObjectController::ColorLabel},
        {"AL1", &ObjectController::AL1},
        {"AL2", &ObjectController::AL2},
        {"AL3", &ObjectController::AL3},
        {"AL4", &ObjectController::AL4},
        {"Endless", &ObjectController::Endless},
        {"Daily", &ObjectController::Daily},
    };
    for (const auto& [fieldName, member] : kFields)
        if (name == fieldName) return &(this->*member);
    return nullptr;
}
