#pragma once

#include "platform/core/controller.h"

// Plays the three sound effects while the "Sound" entry is 0.
class AudioController : public platform::Controller {
public:
    static constexpr const char* kClassName = "AudioController";
    static AudioController* _Instance;

    AudioController() : Controller(kClassName) {}
    ~AudioController() override;
    void Start() override;

    void PlayButtonClick();
    void PlayShortClick();
    void PlayLineIntersection();
};
