#include "platform/SdlWindowBackend.h"

#include <dlfcn.h>

#include <algorithm>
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
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Digit0) + (k - SDLK_0));
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return KeyCode(int(KeyCode::Digit1) + (k - SDLK_KP_1));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back button
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_KP_0: return KeyCode::Digit0;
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

double SdlWindowBackend::DesktopScale() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return 1;
    // X11 leaves scaling to the programs: a desktop at 200 % says so in the
    // Xft.dpi resource, which libX11 (already loaded by SDL) reads.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return 1;
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using GetDefault = char* (*)(void*, const char*, const char*);
    auto open = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
    auto close = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
    auto get = reinterpret_cast<GetDefault>(dlsym(x11, "XGetDefault"));
    double scale = 1;
    if (open && close && get) {
        if (void* display = open(nullptr)) {
            if (const char* dpi = get(display, "Xft", "dpi")) {
                const double value = std::atof(dpi);
                if (value > 0) scale = std::clamp(value / 96, 1.0, 4.0);
            }
            close(display);
        }
    }
    dlclose(x11);
    return scale;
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
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

namespace {
// Whether a window with that top-left corner and size shows its middle on a
// display that is connected now (a remembered place on a screen since
// unplugged is not one).
bool OnSomeDisplay(int x, int y, int w, int h) {
    SDL_Point middle{x + w / 2, y + h / 2};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayUsableBounds(d, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) return true;
    }
    return false;
}

}  // namespace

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
    // A finger is read as a finger (the touch path), not also as the mouse
    // SDL would make of it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    int w = options.width, h = options.height;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (options.scaleToDesktop) {
        // As large as the desktop's scale makes it, as far as the screen has room.
        double scale = DesktopScale();
        SDL_Rect room{};
        if (scale > 1.01 && SDL_GetDisplayUsableBounds(0, &room) == 0 && room.w > 0 && room.h > 0)
            scale = std::min({scale, 0.95 * room.w / w, 0.95 * room.h / h});
        if (scale > 1.01) {
            w = int(w * scale);
            h = int(h * scale);
            Log::Message("the desktop is scaled by " + std::to_string(scale) + ": the window opens at " +
                         std::to_string(w) + "x" + std::to_string(h));
        }
    }
    if (options.placed && OnSomeDisplay(options.x, options.y, w, h)) {
        x = options.x;
        y = options.y;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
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
    NoteWindowed();
    if (options.fullscreen) SetFullscreen(true);
    // Pads already plugged in arrive as SDL_CONTROLLERDEVICEADDED events,
    // as later ones do.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        padsStarted_ = true;
    else
        Log::Message(std::string("no gamepads: ") + SDL_GetError());
    last_ = -1;
    owed_ = 0;
    return true;
}

void SdlWindowBackend::NoteWindowed() {
    if (!window_) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    // SDL reports where the picture is and opens a window where its frame
    // goes: without the frame taken off it would creep down a title bar a run.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
        windowed_.x -= left;
        windowed_.y -= top;
    }
}

WindowPlacement SdlWindowBackend::placement() const {
    WindowPlacement p = windowed_;
    p.fullscreen = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    return p;
}

void SdlWindowBackend::SetFullscreen(bool on) {
    if (!window_) return;
    if (on) NoteWindowed();  // the size to come back to
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Message(std::string("cannot change to ") + (on ? "full screen" : "a window") + ": " + SDL_GetError());
    if (!on && windowed_.width > 0) {
        // Back where it was, also where the desktop does not put it back itself.
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    RefreshScreenSize();
    if (renderer_) renderer_->Invalidate();
}

void SdlWindowBackend::HandleController(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                Log::Message(std::string("a gamepad could not be opened: ") + SDL_GetError());
                break;
            }
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (pads_.count(id)) {
                SDL_GameControllerClose(pad);  // opened once already: SDL counts the opens
                break;
            }
            pads_[id] = pad;
            const char* name = SDL_GameControllerName(pad);
            Log::Message(std::string("gamepad plugged in: ") + (name ? name : "(no name)"));
            Input::InjectPadAdded(id);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it == pads_.end()) break;
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
            Log::Message("gamepad unplugged");
            Input::InjectPadRemoved(e.cdevice.which);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL numbers the buttons in the order PadButton lists them.
            if (e.cbutton.button < int(PadButton::Count) && pads_.count(e.cbutton.which))
                Input::InjectPadButton(e.cbutton.which, PadButton(e.cbutton.button),
                                       e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis < int(PadAxis::Count) && pads_.count(e.caxis.which))
                Input::InjectPadAxis(e.caxis.which, PadAxis(e.caxis.axis),
                                     std::max(-1.f, float(e.caxis.value) / 32767.f));
            break;
        default: break;
    }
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
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, which comes as one
            Input::InjectMouseMove(ToScreen(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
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
            Input::SetTouchSupported(true);
            // Finger positions come in 0..1 of the window.
            Input::InjectTouch(int(e.tfinger.fingerId), phase, {e.tfinger.x * output_.x, e.tfinger.y * output_.y});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11)
                SetFullscreen(!(window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)));
            if (KeyCode k = FromSdl(e.key.keysym.sym); k != KeyCode::None) Input::InjectKey(k, e.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: HandleController(e); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: Input::InjectWindowFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Input::InjectWindowFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: NoteWindowed(); break;
                default: break;
            }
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
