#include "platform/SdlWindowBackend.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <thread>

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

SdlWindowBackend::SdlWindowBackend() {
    clock_.now = [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
    clock_.sleep = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
}

void SdlWindowBackend::SetClock(Clock clock) {
    clock_ = std::move(clock);
    last_ = -1;
    owed_ = 0;
    lastShown_ = -1e9;
}

bool SdlWindowBackend::DrawsInSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || !info.name) return false;
    if (std::strcmp(info.name, "software") == 0) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    // The renderer's GL context is current once it is made.
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    std::string gl = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(soft) != std::string::npos) return true;
    return false;
}

bool SdlWindowBackend::HasDirectRendering() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name == "x11") {
        // A display that offers direct rendering (DRI2 or DRI3) has a
        // graphics card behind it; a virtual one (Xvfb, VNC) offers neither.
        // libX11 is already loaded by SDL; it is asked through its own
        // connection, so nothing of the game depends on X11 headers.
        void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!x11) x11 = dlopen("libX11.so.6", RTLD_LAZY);
        if (!x11) return true;
        using OpenDisplay = void* (*)(const char*);
        using CloseDisplay = int (*)(void*);
        using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
        auto open = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
        auto close = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
        auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
        bool direct = true;
        if (open && close && query) {
            if (void* display = open(nullptr)) {
                int op = 0, event = 0, error = 0;
                direct = query(display, "DRI3", &op, &event, &error) || query(display, "DRI2", &op, &event, &error);
                close(display);
            }
        }
        dlclose(x11);
        return direct;
    }
    if (name == "wayland") {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
            if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
        return false;
    }
    if (name == "dummy" || name == "offscreen") return false;  // nothing shown, nothing to accelerate
    return true;  // elsewhere a graphics card is the rule
}

SDL_Renderer* SdlWindowBackend::CreateSdlRenderer(const BackendOptions& options) {
    Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    bool tryCard = options.renderer == "accelerated" || (options.renderer == "auto" && HasDirectRendering());
    if (options.renderer == "auto" && !tryCard)
        Log::Message("the display has no direct rendering (no graphics card); drawing with SDL's software renderer");
    if (tryCard) {
        if (SDL_Renderer* r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync)) {
            if (options.renderer == "accelerated" || !DrawsInSoftware(r)) return r;
            // OpenGL drawn by the processor costs several cores for what
            // SDL's own software renderer draws on one.
            Log::Message("the graphics driver draws in software; drawing with SDL's software renderer instead");
            SDL_DestroyRenderer(r);
        } else {
            Log::Message(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        }
    }
    // The window's own framebuffer (shared memory on X11), not a texture
    // drawn through OpenGL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
}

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
    SDL_Renderer* r = CreateSdlRenderer(options);
    if (!r) {
        Log::Error(std::string("cannot draw into the window: ") + SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<Renderer>(r);
    RefreshScreenSize();
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        presentInterval_ = 1.0 / mode.refresh_rate;
    Log::Message("drawing with SDL's " + renderer_->name() + " renderer");
    last_ = -1;
    owed_ = 0;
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
            // What was shown may be gone: the next frame is drawn whatever it holds.
            if (renderer_ && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                              e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                              e.window.event == SDL_WINDOWEVENT_RESTORED))
                renderer_->Invalidate();
            break;
        default: break;
    }
}

namespace {
constexpr double kFrame = 1.0 / 60;  // Backend::kFrameTime, counted exactly
}  // namespace

int SdlWindowBackend::TakeDueFrames() {
    const double now = clock_.now();
    if (last_ < 0) {
        owed_ = kFrame;  // the first frame is due at once
    } else {
        owed_ += std::min(now - last_, double(kLongestFrame));
    }
    last_ = now;
    // A hair of slack so a clock ticking in exact frames is not a frame late.
    int due = int((owed_ + 1e-9) / kFrame);
    owed_ = std::max(0.0, owed_ - due * kFrame);
    return due;
}

void SdlWindowBackend::WaitForFrame() {
    double left = kFrame - owed_ - (clock_.now() - last_);
    if (left > 0) clock_.sleep(left);
}

void SdlWindowBackend::Present(Scene& scene) {
    if (!renderer_) return;
    const bool shot = screenshotPending();
    const double now = clock_.now();
    // Never faster than the display shows frames; a change not shown now is
    // drawn with the next frame.
    if (!shot && now - lastShown_ < presentInterval_ - 0.002) return;
    if (!renderer_->Draw(scene, shot)) return;
    TakePendingScreenshot();  // before showing: the shown buffer cannot be read back
    SDL_RenderPresent(renderer_->sdl());
    lastShown_ = now;
    NotePresented();
}

}  // namespace gp
