#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "platform/core/data_folder.h"
#include "platform/core/quoted.h"
#include "platform/render/png.h"
#include "platform/sdl/desktop_identity.h"
#include "platform/sdl/link_opener.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_pointer.h"
#include "platform/sdl/start_messages.h"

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

// Wayland's socket is found through XDG_RUNTIME_DIR unless WAYLAND_DISPLAY is a full path.
bool WaylandCannotConnect() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return (!runtime || !*runtime) && !(display && display[0] == '/');
}

}  // namespace

SdlHost::SdlHost(const WindowOptions& options) : painter_(render::FindFonts()) {
    // Touch and mouse are told apart here: no synthetic events from one to the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (WaylandCannotConnect() && std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        // Trying Wayland anyway only makes its library print a line of its own before ours
        // when the X display does not answer.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(NoWindowMessage(std::getenv("DISPLAY"),
                                                 std::getenv("WAYLAND_DISPLAY"), SDL_GetError()));
    // Without a display SDL falls back to drawing nowhere; a player would see nothing, so that
    // needs asking for (SDL_VIDEODRIVER=offscreen).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_Quit();
        throw std::runtime_error(
            NoWindowMessage(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), ""));
    }
    // The frame is painted in memory: the window shows it through SDL's own framebuffer (shared
    // memory on X11), without loading a GL stack just to show one picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Hidden until its place is chosen, so it never shows at one place and jumps to another.
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, kDefaultWindow.width, kDefaultWindow.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) throw SdlFailure("cannot open a window");
    SetGameIcon(window_);
    // A window this small would be remembered and then refused as damaged next time.
    SDL_SetWindowMinimumSize(window_, kSmallestWindow.width, kSmallestWindow.height);
    if (!WindowSurface()) throw SdlFailure("cannot draw in the window");
    UpdateArea();
}

SdlHost::~SdlHost() {
    if (audioDevice_) SDL_CloseAudioDevice(audioDevice_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

std::vector<WindowRect> SdlHost::UsableDisplays() const {
    std::vector<WindowRect> displays;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}

WindowRect SdlHost::WindowBounds() const {
    WindowRect r;
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    SDL_GetWindowSize(window_, &r.width, &r.height);
    return r;
}

void SdlHost::PlaceWindow(std::optional<WindowRect> saved, std::optional<WindowSize> asked) {
    reported_ = ChooseWindowRect({UsableDisplays(), saved, asked});
    // Each change is a round trip to the display that SDL then waits on to see it applied; the
    // window often opened where it belongs already.
    const WindowRect opened = WindowBounds();
    if (opened.width != reported_.width || opened.height != reported_.height)
        SDL_SetWindowSize(window_, reported_.width, reported_.height);
    if (opened.x != reported_.x || opened.y != reported_.y)
        SDL_SetWindowPosition(window_, reported_.x, reported_.y);
    UpdateArea();
}

void SdlHost::ShowWindow(const Runtime& runtime) {
    SDL_ShowWindow(window_);
    shown_ = true;
    UpdateArea();
    // The first frame follows within milliseconds; until then the window shows the screen's
    // background, never black.
    if (SDL_Surface* surface = WindowSurface()) {
        render::BuildDrawList(runtime, commands_);
        const Screen screen = GameScreen();
        PaintBars(surface, render::ScreenBackground(commands_, screen, render::kBackdropLight),
                  render::ScreenBackground(commands_, screen), true);
        SDL_UpdateWindowSurface(window_);
    }
}

std::optional<WindowRect> SdlHost::MovedWindow(bool evenIfHeld) {
    if (!windowMoved_) return std::nullopt;
    // Asked only while a change waits: on X11 each question is a round trip to the server.
    if (!evenIfHeld && SDL_GetGlobalMouseState(nullptr, nullptr) != 0) return std::nullopt;
    windowMoved_ = false;
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN))
        return std::nullopt;
    const WindowRect now = WindowBounds();
    if (now == reported_) return std::nullopt;
    reported_ = now;
    return now;
}

void SdlHost::OpenAudio() {
    QuietSoundLibrary();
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

SDL_Surface* SdlHost::WindowSurface() {
    if (surface_) return surface_;
    surface_ = SDL_GetWindowSurface(window_);
    if (!surface_) {
        // A video driver without a framebuffer of its own (some Wayland set-ups) shows the
        // frame through a texture instead.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
        surface_ = SDL_GetWindowSurface(window_);
    }
    windowFresh_ = true;
    return surface_;
}

void SdlHost::UpdateArea() {
    int drawableW = 0, drawableH = 0, windowW = 0, windowH = 0;
    surface_ = nullptr;  // a resized window has a new framebuffer
    if (SDL_Surface* surface = WindowSurface()) {
        drawableW = surface->w;
        drawableH = surface->h;
    }
    SDL_GetWindowSize(window_, &windowW, &windowH);
    area_ = FitPortrait(drawableW, drawableH);
    pixelsPerUnit_ = windowW > 0 ? static_cast<float>(drawableW) / windowW : 1.0f;
}

void SdlHost::PushPointer(PointerEvent::Kind kind, long long finger, float windowX, float windowY) {
    ScreenPoint p = WindowToScreen(area_, pixelsPerUnit_, windowX, windowY);
    if (PanelTakes(kind, {p.x, p.y})) return;
    pointer_.Push({kind, finger, {p.x, p.y}, finger != PointerEvent::kMouse});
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
            // Uncovered or mapped again: the window's pixels may be gone.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) windowFresh_ = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_MOVED)
                windowMoved_ = true;
            break;
        case SDL_KEYDOWN:
            if (std::optional<NamedKey> named = NamedKeyOf(event.key)) {
                // Arrows and Tab repeat while held, as a cursor does; a held Space or Enter would
                // pick up and put down over and over.
                const bool repeats = *named != NamedKey::Space && *named != NamedKey::Enter;
                if ((event.key.repeat && !repeats) || sharePanel_.IsOpen()) break;
                input.namedKeys.push_back(*named);
                break;
            }
            if (event.key.keysym.sym >= SDLK_a && event.key.keysym.sym <= SDLK_z) {
                // A held letter repeats; under the share panel the game takes no keys.
                if (event.key.repeat || sharePanel_.IsOpen()) break;
                input.keys.push_back({static_cast<char>(event.key.keysym.sym),
                                      (event.key.keysym.mod & KMOD_CTRL) != 0});
                break;
            }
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
    if (!drawn_) {
        // A screen change repaints the whole window: up to four cores share its bands. Started
        // with the first frame: while a process has more threads than one, SDL's start and the
        // window's set-up (mappings made and unmade) took a third longer.
        painter_.SetThreads(
            static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)));
    }
    if (frame_.width != screen.width || frame_.height != screen.height) {
        frame_.Resize(screen.width, screen.height);
        damage_.Invalidate();
    }
    commands_ = builder_.Build(runtime);
    drawn_ = true;
    panelShown_ = sharePanel_.IsOpen();
    if (panelShown_) sharePanel_.AppendDrawing(screen, commands_);
    barsTop_ = render::ScreenBackground(commands_, screen, render::kBackdropLight);
    barsBottom_ = render::ScreenBackground(commands_, screen);
    const std::vector<render::PixelRect>& damage = damage_.Update(commands_, screen);
    painter_.Paint(commands_, frame_, damage);
    // A hidden window keeps no pixels: ShowWindow presents the frame whole.
    if (shown_) Present(damage);
}

void SdlHost::Present(const std::vector<render::PixelRect>& damage) {
    SDL_Surface* surface = WindowSurface();
    if (!surface) {
        std::cerr << "dotlink: cannot draw in the window: " << SDL_GetError() << "\n";
        return;
    }
    // The bars change only with the screen's background (another screen, a dialog's veil), and
    // are then painted again with the whole frame.
    const bool barsChanged = !(barsTop_ == barsTopShown_ && barsBottom_ == barsBottomShown_);
    const bool whole = windowFresh_ || barsChanged;
    if (!whole && damage.empty()) return;  // the window still shows this very frame
    if (whole) {
        PaintBars(surface, barsTop_, barsBottom_);
        barsTopShown_ = barsTop_;
        barsBottomShown_ = barsBottom_;
    }
    // The frame's area of the window; a frame of another size waits for the next one.
    if (frame_.width != area_.width || frame_.height != area_.height) return;
    const render::PixelRect all = frame_.Whole();
    wholeFrame_.assign(1, all);
    const std::vector<render::PixelRect>& parts = whole ? wholeFrame_ : damage;
    uploads_.clear();
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (const render::PixelRect& part : parts) {
        render::PixelRect r = render::Intersection(part, all);
        if (r.Empty()) continue;
        auto* to = static_cast<std::uint8_t*>(surface->pixels) +
                   static_cast<std::ptrdiff_t>(area_.y + r.top) * surface->pitch +
                   static_cast<std::ptrdiff_t>(area_.x + r.left) * surface->format->BytesPerPixel;
        SDL_ConvertPixels(r.right - r.left, r.bottom - r.top, SDL_PIXELFORMAT_RGBA32,
                          frame_.Pixel(r.left, r.top), frame_.width * 4, surface->format->format,
                          to, surface->pitch);
        uploads_.push_back({area_.x + r.left, area_.y + r.top, r.right - r.left, r.bottom - r.top});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    int failed = whole ? SDL_UpdateWindowSurface(window_)
                       : SDL_UpdateWindowSurfaceRects(window_, uploads_.data(),
                                                      static_cast<int>(uploads_.size()));
    if (failed != 0) {
        surface_ = nullptr;  // lost: the next frame starts again with a new one
        damage_.Invalidate();
        return;
    }
    windowFresh_ = false;
}

// The window around the game shows the current screen's background, lit from above as the
// painter lights a backdrop, so the bars read as part of the screen (with the game's area too
// before its first frame). One row at a time: the bars are painted only when the background
// changes.
void SdlHost::PaintBars(SDL_Surface* surface, Color topColour, Color bottomColour, bool withArea) {
    const int w = surface->w, h = surface->h;
    const int areaRight = area_.x + area_.width, areaBottom = area_.y + area_.height;
    auto colourAt = [&](int y) {
        const float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0;
        const Color c{topColour.r + (bottomColour.r - topColour.r) * t,
                      topColour.g + (bottomColour.g - topColour.g) * t,
                      topColour.b + (bottomColour.b - topColour.b) * t, 1};
        const render::Rgba8 px = render::ToRgba8(c);
        return SDL_MapRGB(surface->format, px.r, px.g, px.b);
    };
    // The gradient takes a few dozen 8-bit steps: each run of rows of one colour is one fill
    // (beside the game's area, or through it), not one a row.
    auto fill = [&](int top, int bottom, Uint32 colour) {
        auto rows = [&](int from, int to, bool whole) {
            if (from >= to) return;
            if (whole) {
                SDL_Rect all{0, from, w, to - from};
                SDL_FillRect(surface, &all, colour);
                return;
            }
            SDL_Rect left{0, from, area_.x, to - from};
            SDL_Rect right{areaRight, from, w - areaRight, to - from};
            if (left.w > 0) SDL_FillRect(surface, &left, colour);
            if (right.w > 0) SDL_FillRect(surface, &right, colour);
        };
        const int inTop = std::clamp(area_.y, top, bottom);
        const int inBottom = std::clamp(areaBottom, inTop, bottom);
        rows(top, inTop, true);
        rows(inTop, inBottom, withArea);
        rows(inBottom, bottom, true);
    };
    int runTop = 0;
    Uint32 runColour = h > 0 ? colourAt(0) : 0;
    for (int y = 1; y <= h; ++y) {
        const Uint32 colour = y < h ? colourAt(y) : ~runColour;
        if (colour == runColour) continue;
        fill(runTop, y, runColour);
        runTop = y;
        runColour = colour;
    }
}

bool SdlHost::CaptureScreen(const Runtime& runtime, const std::string& path) {
    try {
        if (!drawn_) Render(runtime);
        if (!panelShown_) {
            WriteFileAtomically(path, render::EncodePng(frame_));
            return true;
        }
        // The window shows the share panel over the game; the capture is the game alone.
        render::PixelBuffer game;
        game.Resize(frame_.width, frame_.height);
        painter_.Paint(render::BuildDrawList(runtime), game);
        WriteFileAtomically(path, render::EncodePng(game));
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
