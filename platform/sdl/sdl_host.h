#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/host.h"
#include "platform/core/pointer_tracker.h"
#include "platform/core/runtime.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/share_panel.h"
#include "platform/render/painter.h"
#include "platform/render/pixel_buffer.h"
#include "platform/sdl/audio_mixer.h"
#include "platform/sdl/letterbox.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

struct WindowOptions {
    int width = 540;  // window units; the drawable may have more pixels on dense displays
    int height = 960;
    std::string title = "dotlink";
};

// The desktop host: an SDL2 window with the game letterboxed in its largest portrait area,
// the mouse or the first finger as the primary pointer, Escape and the back key as the back
// key, and the sound effects through SDL audio (silent when no device exists).
class SdlHost : public HostServices {
public:
    // Throws std::runtime_error with a one-line reason when there is no display or no font.
    explicit SdlHost(const WindowOptions& options);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // The game's screen: the letterboxed area in drawable pixels.
    Screen GameScreen() const { return {area_.width, area_.height}; }
    // Turns the window's pending events into this frame's input (and the screen's size);
    // false once the window was closed.
    bool PollInput(Runtime& runtime);
    bool QuitRequested() const { return quit_; }
    bool HasAudio() const { return audioDevice_ != 0; }

    void PlayClip(const AudioClip& clip) override;
    void Share(const ShareRequest& request) override;
    void OpenLink(const std::string& url) override;
    void Quit() override { quit_ = true; }
    void Render(const Runtime& runtime) override;
    bool CaptureScreen(const Runtime& runtime, const std::string& path) override;

private:
    void OpenAudio();
    void UpdateArea();
    void PaintBars(Color top, Color bottom);
    void Handle(const SDL_Event& event, InputState& input);
    void PushPointer(PointerEvent::Kind kind, long long finger, float windowX, float windowY);
    // True when the share panel took the event.
    bool PanelTakes(PointerEvent::Kind kind, Vec2 point);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    GameArea area_;
    float pixelsPerUnit_ = 1;
    render::Painter painter_;
    std::vector<render::DrawCommand> commands_;
    render::PixelBuffer frame_;  // the game's frame, as captures see it
    render::SharePanel sharePanel_;
    render::PixelBuffer shown_;  // the frame with the share panel over it
    bool drawn_ = false;

    std::uint32_t audioDevice_ = 0;
    std::unique_ptr<AudioMixer> mixer_;

    PointerTracker pointer_;
    bool quit_ = false;
};

}  // namespace platform::sdl
