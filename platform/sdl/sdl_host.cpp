#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "platform/core/data_folder.h"
#include "platform/core/quoted.h"
#include "platform/render/png.h"
#include "platform/sdl/link_opener.h"
#include "platform/sdl/sdl_pointer.h"

namespace platform::sdl {

namespace {

constexpr int kOutputRate = 44100;

std::runtime_error SdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

void MixCallback(void* mixer, Uint8* stream, int bytes) {
    static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(sizeof(float)));
}

}  // namespace

SdlHost::SdlHost(const WindowOptions& options) : painter_(render::FindFonts()) {
    // Touch and mouse are told apart here: no synthetic events from one to the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        std::string hint = (display && *display) || (wayland && *wayland)
                               ? ""
                               : " (no display: DISPLAY and WAYLAND_DISPLAY are unset)";
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError() + hint);
    }
    // Without a display SDL falls back to drawing nowhere; a player would see nothing, so that
    // needs asking for (SDL_VIDEODRIVER=offscreen).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_Quit();
        throw std::runtime_error(
            "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)");
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw SdlFailure("cannot open a window");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) throw SdlFailure("cannot draw in the window");
    UpdateArea();
    OpenAudio();
}

SdlHost::~SdlHost() {
    if (audioDevice_) SDL_CloseAudioDevice(audioDevice_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlHost::OpenAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "dotlink: no audio (" << SDL_GetError() << "); playing silently\n";
        return;
    }
    mixer_ = std::make_unique<AudioMixer>(kOutputRate);
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = MixCallback;
    want.userdata = mixer_.get();
    SDL_AudioSpec have{};
    audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!audioDevice_) {
        std::cerr << "dotlink: no audio device (" << SDL_GetError() << "); playing silently\n";
        mixer_.reset();
        return;
    }
    SDL_PauseAudioDevice(audioDevice_, 0);
}

void SdlHost::UpdateArea() {
    int drawableW = 0, drawableH = 0, windowW = 0, windowH = 0;
    SDL_GetRendererOutputSize(renderer_, &drawableW, &drawableH);
    SDL_GetWindowSize(window_, &windowW, &windowH);
    area_ = FitPortrait(drawableW, drawableH);
    pixelsPerUnit_ = windowW > 0 ? static_cast<float>(drawableW) / windowW : 1.0f;
}

void SdlHost::PushPointer(PointerEvent::Kind kind, long long finger, float windowX, float windowY) {
    ScreenPoint p = WindowToScreen(area_, pixelsPerUnit_, windowX, windowY);
    if (PanelTakes(kind, {p.x, p.y})) return;
    pointer_.Push({kind, finger, {p.x, p.y}});
}

bool SdlHost::PanelTakes(PointerEvent::Kind kind, Vec2 point) {
    bool picture = false;
    if (!sharePanel_.TakePointer(kind, pointer_.Down(), GameScreen(), point, picture)) return false;
    if (picture) StartOpener(sharePanel_.PictureFolder());
    return true;
}

void SdlHost::Handle(const SDL_Event& event, InputState& input) {
    int w = 0, h = 0;
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateArea();
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym != SDLK_ESCAPE && event.key.keysym.sym != SDLK_AC_BACK) break;
            // A held key repeats: one press is one back, so holding it cannot close the share
            // panel and then quit.
            if (event.key.repeat) break;
            // Back puts the share panel away first; without it, back leaves the game.
            if (sharePanel_.IsOpen())
                sharePanel_.Close();
            else
                input.backKey = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a touch screen is a pointer on the window; a trackpad's fingers are not.
            bool finger = event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION ||
                          event.type == SDL_FINGERUP;
            if (finger && SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT)
                break;
            SDL_GetWindowSize(window_, &w, &h);
            if (auto pointer = WindowPointerOf(event, w, h))
                PushPointer(pointer->kind, pointer->finger, pointer->x, pointer->y);
            break;
        }
        default:
            break;
    }
}

bool SdlHost::PollInput(Runtime& runtime) {
    InputState& input = runtime.Input();
    input.backKey = false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event, input);
    pointer_.BeginFrame(input);
    runtime.GetScreen() = GameScreen();
    return !quit_;
}

void SdlHost::Render(const Runtime& runtime) {
    const Screen& screen = runtime.GetScreen();
    if (screen.width <= 0 || screen.height <= 0) return;
    if (frame_.width != screen.width || frame_.height != screen.height)
        frame_.Resize(screen.width, screen.height);
    render::BuildDrawList(runtime, commands_);
    painter_.Paint(commands_, frame_);
    drawn_ = true;
    const render::PixelBuffer* shown = &frame_;
    if (sharePanel_.IsOpen()) {
        sharePanel_.AppendDrawing(screen, commands_);
        if (shown_.width != screen.width || shown_.height != screen.height)
            shown_.Resize(screen.width, screen.height);
        painter_.Paint(commands_, shown_);
        shown = &shown_;
    }
    if (!texture_ || textureWidth_ != frame_.width || textureHeight_ != frame_.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     frame_.width, frame_.height);
        textureWidth_ = frame_.width;
        textureHeight_ = frame_.height;
        if (!texture_) {
            std::cerr << "dotlink: cannot make the frame's texture: " << SDL_GetError() << "\n";
            return;
        }
    }
    SDL_UpdateTexture(texture_, nullptr, shown->rgba.data(), shown->width * 4);
    constexpr float kLight = 0.05f;  // as much as the painter lights a backdrop's top
    PaintBars(render::ScreenBackground(commands_, screen, kLight),
              render::ScreenBackground(commands_, screen));
    SDL_Rect target{area_.x, area_.y, area_.width, area_.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

// The window around the game shows the current screen's background, lit from above as the
// painter lights a backdrop, so the bars read as part of the screen.
void SdlHost::PaintBars(Color topColour, Color bottomColour) {
    render::Rgba8 top = render::ToRgba8(topColour);
    render::Rgba8 bottom = render::ToRgba8(bottomColour);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    auto vertex = [](float x, float y, render::Rgba8 c) {
        return SDL_Vertex{{x, y}, {c.r, c.g, c.b, 255}, {0, 0}};
    };
    const SDL_Vertex corners[4] = {vertex(0, 0, top), vertex(static_cast<float>(w), 0, top),
                                   vertex(0, static_cast<float>(h), bottom),
                                   vertex(static_cast<float>(w), static_cast<float>(h), bottom)};
    const int triangles[6] = {0, 1, 2, 2, 1, 3};
    SDL_SetRenderDrawColor(renderer_, bottom.r, bottom.g, bottom.b, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderGeometry(renderer_, nullptr, corners, 4, triangles, 6);
}

bool SdlHost::CaptureScreen(const Runtime& runtime, const std::string& path) {
    try {
        if (!drawn_) Render(runtime);
        WriteFileAtomically(path, render::EncodePng(frame_));
        return true;
    } catch (const std::exception& failure) {
        std::cerr << "dotlink: screenshot " << path << ": " << failure.what() << "\n";
        return false;
    }
}

void SdlHost::PlayClip(const AudioClip& clip) {
    if (!audioDevice_) return;
    SDL_LockAudioDevice(audioDevice_);
    mixer_->Play(clip);
    SDL_UnlockAudioDevice(audioDevice_);
}

namespace {

// Puts the text on the desktop's clipboard; false, with one line on standard error, when the
// desktop refuses it.
bool CopyToClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    std::cerr << "dotlink: cannot copy the message to the clipboard: " << SDL_GetError() << "\n";
    return false;
}

}  // namespace

// The desktop has no share sheet: the request goes to standard output, where a test can see it,
// and to a panel over the game with the message on the clipboard. Links go to the browser.
void SdlHost::Share(const ShareRequest& request) {
    std::cout << "dotlink: share " << Quoted(request.text) << " " << request.file << std::endl;
    CopyToClipboard(request.text);
    sharePanel_.Show(request);
}

void SdlHost::OpenLink(const std::string& url) {
    // Quoted: the text comes from outside the host and must not reach the terminal raw.
    std::cout << "dotlink: link " << Quoted(url) << std::endl;
    OpenWebLink(url);
}

}  // namespace platform::sdl
