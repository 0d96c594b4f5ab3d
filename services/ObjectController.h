#pragma once

#include <string>

#include "platform/core/controller.h"
#include "platform/core/event.h"
#include "platform/core/scene.h"

// Every handle field of the registry, once: the fields, their names for messages and for tools
// that address objects by field name are all made from this list.
#define DOTLINK_REGISTRY_FIELDS(X) \
    X(LevelText)                   \
    X(WellPlayed)                  \
    X(BoardObject)                 \
    X(BoardScene)                  \
    X(CurrentLevelNo)              \
    X(NextLevelNo)                 \
    X(Level60)                     \
    X(Level90)                     \
    X(PrevLevelNo1)                \
    X(CurrentLevelNo1)             \
    X(NextLevelNo1)                \
    X(HomeScene)                   \
    X(Title)                       \
    X(RateUsPopUp)                 \
    X(TimeTrack)                   \
    X(NextButtonHome60)            \
    X(PrevButtonHome60)            \
    X(NextButtonHome90)            \
    X(PrevButtonHome90)            \
    X(NextButtonBoard)             \
    X(PrevButtonBoard)             \
    X(NextLevelWellPlayed)         \
    X(Sound)                       \
    X(SoundBoard)                  \
    X(ButtonClick)                 \
    X(ShortClick)                  \
    X(LineIntersection)            \
    X(CB55)                        \
    X(CB66)                        \
    X(CB77)                        \
    X(CB88)                        \
    X(thirtyS)                     \
    X(onem)                        \
    X(twom)                        \
    X(PlayPause)                   \
    X(ColorLabel)                  \
    X(AL1)                         \
    X(AL2)                         \
    X(AL3)                         \
    X(AL4)                         \
    X(Endless)                     \
    X(Daily)                       \
    X(Stats)                       \
    X(Settings)

// The scene registry: handles to the screens, dialogs, buttons, labels, sound sources and the
// two sound-button sprites, all assigned by the scene. Its start step asks for the home screen.
class ObjectController : public platform::Controller {
public:
    static constexpr const char* kClassName = "ObjectController";
    static ObjectController* _Instance;

    ObjectController() : Controller(kClassName) {}
    ~ObjectController() override;
    void Start() override;

    // What the registry reports to the screens above it.
    struct Events {
        // The start step, once every other controller has registered: the home screen opens.
        platform::Event<> openHome;
    };
    Events events;

    using GameObject = platform::GameObject;
#define DOTLINK_DECLARE_FIELD(name) GameObject name;
    DOTLINK_REGISTRY_FIELDS(DOTLINK_DECLARE_FIELD)
#undef DOTLINK_DECLARE_FIELD
    std::string SoundOn;   // sprite
    std::string SoundOff;  // sprite

    // The object a registry field names, for tools that address objects by field name;
    // nullptr when no field has that name.
    const GameObject* Field(std::string_view name) const;
    GameObject* Field(std::string_view name);
    // The name of the field `field` is (by address), or nullptr when it is none of them.
    const char* FieldName(const GameObject& field) const;
};
