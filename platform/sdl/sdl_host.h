#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/host.h"
#include "platform/core/pointer_tracker.h"
#include "platform/core/runtime.h"
#include "platform/draw/damage.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/share_panel.h"
#include "platform/render/painter.h"
#include "platform/render/pixel_buffer.h"
#include "platform/sdl/audio_mixer.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/window_placement.h"

#include <SDL_rect.h>

union SDL_Event;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace platform::sdl {

struct WindowOptions {
    std::string title = "dotlink";
};

// The desktop host: an SDL2 window with the game letterboxed in its largest portrait area,
// the mouse or the first finger as the primary pointer, Escape and the back key as the back
// key, and the sound effects through SDL audio (silent when no device exists).
class SdlHost : public HostServices {
public:
    // Throws std::runtime_error with a one-line reason when there is no display or no font.
    // The window stays hidden until ShowWindow places it.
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

    // Places the window by ChooseWindowRect over this desktop's displays (window units; the
    // drawable may have more pixels on dense displays), still hidden: GameScreen() is then the
    // screen it will show.
    void PlaceWindow(std::optional<WindowRect> saved, std::optional<WindowSize> asked);
    // Shows the placed window filled with the background of the runtime's current screen, so
    // it never shows black before the first frame; frames rendered before are not shown.
    void ShowWindow(const Runtime& runtime);
    // Opens the sound device (or says on standard error why the game plays silently); until
    // then a clip is not heard.
    void OpenAudio();
    // The window's place once the player has moved or resized it and let go of every mouse
    // button (a drag of its frame has ended), once per change; `evenIfHeld` takes it now (at
    // quit). Nothing while it is minimised or fullscreen, where its place says nothing of
    // where it should open.
    std::optional<WindowRect> MovedWindow(bool evenIfHeld = false);

    void PlayClip(const AudioClip& clip) override;
    void Share(const ShareRequest& request) override;
    void OpenLink(const std::string& url) override;
    void Quit() override { quit_ = true; }
    void Render(const Runtime& runtime) override;
    bool CaptureScreen(const Runtime& runtime, const std::string& path) override;

private:
    std::vector<WindowRect> UsableDisplays() const;
    WindowRect WindowBounds() const;
    void UpdateArea();
    void PaintBars(SDL_Surface* surface, Color top, Color bottom, bool withArea = false);
    // The window's framebuffer, got again after a resize; null when the window has none.
    SDL_Surface* WindowSurface();
    // Copies the damaged parts of the frame to the window and shows them.
    void Present(const std::vector<render::PixelRect>& damage);
    void Handle(const SDL_Event& event, InputState& input);
    void PushPointer(PointerEvent::Kind kind, long long finger, float windowX, float windowY);
    // True when the share panel took the event.
    bool PanelTakes(PointerEvent::Kind kind, Vec2 point);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // owned by the window
    bool windowFresh_ = true;         // the framebuffer is new: bars and frame painted whole
    bool windowMoved_ = false;        // moved or resized since the place last reported
    WindowRect reported_;             // where the window was placed or last reported
    Color barsTop_, barsBottom_;      // the bars this frame asks for
    Color barsTopShown_, barsBottomShown_;
    GameArea area_;
    float pixelsPerUnit_ = 1;
    render::Painter painter_;
    std::vector<render::DrawCommand> commands_;
    render::DrawListBuilder builder_;  // makes again only what the scene changed
    render::DamageTracker damage_;
    render::PixelBuffer frame_;  // what the window shows: the game, and the share panel over it
    std::vector<render::PixelRect> wholeFrame_;
    std::vector<SDL_Rect> uploads_;
    render::SharePanel sharePanel_;
    bool panelShown_ = false;
    bool drawn_ = false;
    bool shown_ = false;  // ShowWindow has mapped the window

    std::uint32_t audioDevice_ = 0;
    std::unique_ptr<AudioMixer> mixer_;

    PointerTracker pointer_;
    bool quit_ = false;
};

}  // namespace platform::sdl
