#include "platform/SdlWindowBackend.h"

#include <cstdlib>

#include <SDL.h>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Renderer.h"

namespace gp {
namespace {
KeyCode FromSdl(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back button
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_w: return KeyCode::W;
        case SDLK_l: return KeyCode::L;
        case SDLK_d: return KeyCode::D;
        case SDLK_m: return KeyCode::M;
        case SDLK_p: return KeyCode::P;
        case SDLK_r: return KeyCode::R;
        case SDLK_s: return KeyCode::S;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        default: return KeyCode::None;
    }
}

// SDL numbers buttons left 1, middle 2, right 3; the game counts left 0, right 1, middle 2.
int FromSdlButton(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}
}  // namespace

SdlWindowBackend::SdlWindowBackend() = default;

SdlWindowBackend::~SdlWindowBackend() {
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindowBackend::Init(const BackendOptions& options) {
    auto noDisplay = [](const std::string& what) {
        Log::Error("no display available (" + what + ": " + SDL_GetError() +
                   "); run under xvfb-run for a virtual display, or pass --headless to run without a window");
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay("video did not start");
    videoStarted_ = true;
    // SDL falls back to drivers that show nothing (offscreen, dummy) when no
    // display is reachable; a window nobody can see is no window. Asked for
    // explicitly (SDL_VIDEODRIVER), they are taken as meant.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy" || name == "evdev") && !std::getenv("SDL_VIDEODRIVER"))
        return noDisplay("only the \"" + name + "\" video driver is available");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window_) return noDisplay("no window");
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window_, -1, flags);
    if (!r) {
        Log::Message(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Log::Error(std::string("cannot draw into the window: ") + SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<Renderer>(r);
    RefreshScreenSize();
    lastCounter_ = 0;
    return true;
}

void SdlWindowBackend::RefreshScreenSize() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    output_ = renderer_ ? renderer_->outputSize() : Vector2{float(ww), float(wh)};
    pixelsPerWindowUnit_ = {ww > 0 ? output_.x / float(ww) : 1, wh > 0 ? output_.y / float(wh) : 1};
    Input::SetScreenSize(output_);
}

Vector2 SdlWindowBackend::ToScreen(float x, float y) const {
    return {x * pixelsPerWindowUnit_.x, y * pixelsPerWindowUnit_.y};
}

void SdlWindowBackend::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

void SdlWindowBackend::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_MOUSEMOTION: Input::InjectMouseMove(ToScreen(float(e.motion.x), float(e.motion.y))); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (int b = FromSdlButton(e.button.button); b >= 0)
                Input::InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                         ToScreen(float(e.button.x), float(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            // Finger positions come in 0..1 of the window.
            Input::InjectTouch(int(e.tfinger.fingerId), phase, {e.tfinger.x * output_.x, e.tfinger.y * output_.y});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            if (KeyCode k = FromSdl(e.key.keysym.sym); k != KeyCode::None) Input::InjectKey(k, e.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshScreenSize();
            break;
        default: break;
    }
}

float SdlWindowBackend::FrameTime() {
    uint64_t now = SDL_GetPerformanceCounter();
    float dt = 1.f / 60.f;
    if (lastCounter_ != 0) dt = float(double(now - lastCounter_) / double(SDL_GetPerformanceFrequency()));
    lastCounter_ = now;
    return Clamp(dt, 0, kLongestFrame);
}

void SdlWindowBackend::Present(Scene& scene) {
    if (!renderer_) return;
    renderer_->Draw(scene);
    TakePendingScreenshot();  // before showing: the shown buffer cannot be read back
    SDL_RenderPresent(renderer_->sdl());
}

}  // namespace gp
