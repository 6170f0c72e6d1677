#include "engine/render/render_backend.h"

#include <SDL.h>

#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/png.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace Engine {

// --- shared ---

bool RenderBackend::WriteScreenshot(const std::filesystem::path& path) {
    // An unreadable frame is logged here, with the path it was meant for. A failed write is only
    // passed on as the result of WritePng.
    const auto image = ReadPixels();
    if (!image) {
        Platform::Log::Error("screenshot: cannot read the frame for '" + path.string() + "'");
        return false;
    }
    return WritePng(*image, path);
}

// The pointer form of dynamic_cast yields null instead of throwing when the application runs
// another kind of backend, so callers have to check the result.
RenderBackend* RenderBackend::Current() {
    Application* app = Application::Current();
    return app ? dynamic_cast<RenderBackend*>(&app->backend()) : nullptr;
}

std::optional<PixelSize> ParseWindowSize(std::string_view text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto parse = [](std::string_view s, int& out) {
        const std::optional<int> value = Platform::ParseNumber<int>(s);
        if (value) out = *value;
        return value && *value >= 1 && *value <= 16384;
    };
    PixelSize size;
    if (!parse(text.substr(0, x), size.w) || !parse(text.substr(x + 1), size.h)) return std::nullopt;
    return size;
}

// --- window ---

std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Platform::Log::Error(std::string("window: cannot start SDL video (no display?): ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowBackend> b(new WindowBackend());
    // SDL falls back to its off-screen driver when no display answers: a window there is one
    // nobody sees, so report it as no window (the headless backend is the way to run unseen).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") &&
        !options.allowOffscreen) {
        Platform::Log::Error(std::string("window: no display (SDL video driver '") + driver + "')");
        return nullptr;
    }
    // The software renderer presents through the window's own framebuffer (X11 shared memory
    // and the like), not through an OpenGL texture: without the hint SDL backs the window
    // surface with a GL context, which on a machine without a GPU is Mesa's software GL, a
    // copy and some 90 MB more for nothing.
    if (options.forceSoftware) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    b->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.size.w, options.size.h, flags);
    if (!b->_window) {
        Platform::Log::Error(std::string("window: cannot open the window: ") + SDL_GetError());
        return nullptr;   // the destructor closes the video subsystem
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!options.forceSoftware) {
        Uint32 rf = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (options.vsync) rf |= SDL_RENDERER_PRESENTVSYNC;
        b->_sdl = SDL_CreateRenderer(b->_window, -1, rf);
        if (!b->_sdl)
            Platform::Log::Warning(std::string("window: no accelerated renderer (") + SDL_GetError() +
                                   "); drawing in software");
    }
    if (!b->_sdl) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        b->_sdl = SDL_CreateRenderer(b->_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!b->_sdl) {
        Platform::Log::Error(std::string("window: cannot make a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(b->_sdl, &info);
    b->_accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // The software renderer may report vsync without waiting for the display: pace it ourselves.
    b->_vsync = b->_accelerated && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(b->_window), &mode) == 0 && mode.refresh_rate > 0)
        b->_refreshRate = mode.refresh_rate;
    if (!b->MakeTarget()) return nullptr;
    b->_renderer = std::make_unique<Renderer>(b->_sdl);
    if (!options.icon.empty()) b->SetIcon(options.icon);
    int w = 0, h = 0;
    SDL_GetWindowSize(b->_window, &w, &h);
    Input::setWindowSize({static_cast<float>(w), static_cast<float>(h)});
    Platform::Log::Info(std::string("window: ") + std::to_string(w) + "x" + std::to_string(h) + ", renderer " +
                        info.name + (b->_vsync ? ", vsync" : ""));
    return b;
}

// Also runs for a half-built object when Create gives up, so each handle is checked. The order is
// the reverse of creation: textures, then the SDL renderer, then its window, then the subsystem.
WindowBackend::~WindowBackend() {
    _renderer.reset();   // textures give their GPU side back while the SDL renderer lives
    if (_target) SDL_DestroyTexture(_target);
    if (_sdl) SDL_DestroyRenderer(_sdl);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowBackend::SetIcon(const std::filesystem::path& png) {
    const auto bytes = Platform::ReadFileBytes(png);
    if (!bytes) {
        Platform::Log::Warning("window: cannot read the icon " + png.string());
        return false;
    }
    PngDecoder decoder(*bytes);
    std::vector<uint32_t> texels;
    if (decoder.ok() && decoder.width() <= 1024 && decoder.height() <= 1024) {
        texels.resize(static_cast<size_t>(decoder.width()) * decoder.height());
        if (!decoder.DecodeArgb(texels.data(), static_cast<size_t>(decoder.width()))) texels.clear();
    }
    if (texels.empty()) {
        Platform::Log::Warning("window: the icon " + png.string() + " is not a usable PNG" +
                               (decoder.ok() ? std::string() : ": " + decoder.error()));
        return false;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(texels.data(), decoder.width(), decoder.height(), 32,
                                                           decoder.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return false;
    SDL_SetWindowIcon(_window, icon);   // SDL copies the pixels
    SDL_FreeSurface(icon);
    return true;
}

bool WindowBackend::MakeTarget() {
    // The frame is drawn into a texture and copied to the window at Render(), so it can still
    // be read back after presenting (the window's own back buffer is undefined then).
    // The window's size, not the current target's (which SDL answers while a target is set):
    // after a resize the frame texture is made again at the new size, never stretched.
    int w = 0, h = 0;
    SDL_Texture* current = SDL_GetRenderTarget(_sdl);
    if (current) SDL_SetRenderTarget(_sdl, nullptr);
    SDL_GetRendererOutputSize(_sdl, &w, &h);
    if (current) SDL_SetRenderTarget(_sdl, current);
    if (w <= 0 || h <= 0) return _target != nullptr;
    if (_target) {
        int tw = 0, th = 0;
        SDL_QueryTexture(_target, nullptr, nullptr, &tw, &th);
        if (tw == w && th == h) return true;
        SDL_SetRenderTarget(_sdl, nullptr);
        SDL_DestroyTexture(_target);
    }
    _target = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!_target) {
        Platform::Log::Error(std::string("window: cannot make the frame texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(_target, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(_sdl, _target);
    if (_renderer) _renderer->EndFrame();   // the new target needs clearing by the next draw
    return true;
}

namespace {

// Matches scancodes, which name key positions, so the keyboard layout has no influence. Keys
// outside the list give nothing and are dropped by PollEvents; typed characters arrive separately
// as SDL_TEXTINPUT.
std::optional<Key> KeyOf(const SDL_Keysym& sym) {
    switch (sym.scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_SPACE: return Key::Space;
    default: return std::nullopt;
    }
}

}  // namespace

void WindowBackend::PollEvents(Application& app) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: app.RequestQuit(); break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (!app.isPaused()) app.Pause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (app.isPaused()) app.Pause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: app.Focus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: app.Focus(false); break;
            case SDL_WINDOWEVENT_MINIMIZED:
                if (!app.isPaused()) app.Pause(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                if (app.isPaused()) app.Pause(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                MakeTarget();
                Input::setWindowSize({static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)});
                break;
            default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events below; their synthesised mouse twins are dropped.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::PushPointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                                   {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::PushPointer(PointerEvent::Type::Move, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float x = e.wheel.preciseX, y = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) x = -x, y = -y;
            if (x != 0 || y != 0)
                Input::PushWheel({x, y}, {static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN && _fingerId < 0) _fingerId = id;
            if (id != _fingerId) break;   // only the first finger acts as the pointer
            int w = 0, h = 0;
            SDL_GetWindowSize(_window, &w, &h);
            const Vec2 p{e.tfinger.x * w, e.tfinger.y * h};
            if (e.type == SDL_FINGERDOWN) Input::PushPointer(PointerEvent::Type::Down, p);
            else if (e.type == SDL_FINGERMOTION) Input::PushPointer(PointerEvent::Type::Move, p);
            else {
                Input::PushPointer(PointerEvent::Type::Up, p);
                _fingerId = -1;
            }
            break;
        }
        case SDL_KEYDOWN:
            if (const auto key = KeyOf(e.key.keysym)) {
                // Held keys repeat for editing, not for actions.
                if (e.key.repeat && (*key == Key::Escape || *key == Key::Enter)) break;
                Input::PushKey(*key);
            }
            break;
        case SDL_TEXTINPUT: Input::PushText(e.text.text); break;
        default: break;
        }
    }
}

void WindowBackend::Render() {
    _renderer->BeginFrame();
    _renderer->EndFrame();   // a frame nobody drew into is still cleared
    SDL_SetRenderTarget(_sdl, nullptr);
    SDL_RenderCopy(_sdl, _target, nullptr, nullptr);
    SDL_RenderPresent(_sdl);
    SDL_SetRenderTarget(_sdl, _target);
}

double WindowBackend::NextFrameSeconds() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t now = SDL_GetPerformanceCounter();
    // The first call has no earlier time to measure from, so it returns one refresh period without
    // waiting, for example 1/60 s.
    if (_lastCounter == 0) {
        _lastCounter = now;
        return 1.0 / _refreshRate;
    }
    int fps = Time::targetFrameRate();
    if (fps <= 0 && !_vsync) fps = _refreshRate;
    // With vsync the present already paces frames; a lower target still caps them.
    if (fps > 0 && (!_vsync || fps < _refreshRate)) {
        const double frame = 1.0 / fps;
        double elapsed = (now - _lastCounter) / freq;
        // SDL_Delay takes whole milliseconds and may oversleep, so the clock is read again after
        // each delay. At 50 fps with 5 ms elapsed, 15 ms are requested. A remainder under 1 ms
        // ends the loop instead of spinning.
        while (elapsed < frame) {
            const double ms = (frame - elapsed) * 1000.0;
            if (ms >= 1.0) SDL_Delay(static_cast<Uint32>(ms));
            now = SDL_GetPerformanceCounter();
            elapsed = (now - _lastCounter) / freq;
            if (ms < 1.0) break;
        }
    }
    const double seconds = (now - _lastCounter) / freq;
    // Stored after the wait, so the next interval includes the work of the coming frame and only
    // the rest of it is slept.
    _lastCounter = now;
    return seconds;
}

// --- headless ---

HeadlessBackend::HeadlessBackend(const HeadlessOptions& options) : _step(options.frameStep > 0 ? options.frameStep : 1.0 / 60.0) {
    // No video subsystem: a software renderer on a plain surface needs no display.
    // ARGB8888 like the window's target: the format SDL's software blitters are made for.
    if (options.size.w > 0 && options.size.h > 0)
        _pixels.reset(static_cast<uint32_t*>(std::calloc(static_cast<size_t>(options.size.w) * options.size.h, 4)));
    if (_pixels)
        _surface = SDL_CreateRGBSurfaceWithFormatFrom(_pixels.get(), options.size.w, options.size.h, 32, options.size.w * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) throw std::runtime_error(std::string("headless: cannot make the frame surface: ") + SDL_GetError());
    _sdl = SDL_CreateSoftwareRenderer(_surface);
    if (!_sdl) {
        SDL_FreeSurface(_surface);
        throw std::runtime_error(std::string("headless: cannot make the software renderer: ") + SDL_GetError());
    }
    _renderer = std::make_unique<Renderer>(_sdl);
    Input::setWindowSize({static_cast<float>(options.size.w), static_cast<float>(options.size.h)});
}

bool HeadlessBackend::Resize(PixelSize size) {
    if (size.w <= 0 || size.h <= 0) return false;
    if (size == _renderer->outputSize()) return true;
    _renderer->EndFrame();
    // A target texture of the same software renderer, so every texture stays valid; the first
    // surface stays as the renderer's base.
    SDL_Texture* frame = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
    if (!frame || SDL_SetRenderTarget(_sdl, frame) != 0) {
        Platform::Log::Error(std::string("headless: cannot make a ") + std::to_string(size.w) + "x" +
                             std::to_string(size.h) + " frame: " + SDL_GetError());
        if (frame) SDL_DestroyTexture(frame);
        SDL_SetRenderTarget(_sdl, _resized);
        return false;
    }
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    if (_resized) SDL_DestroyTexture(_resized);
    _resized = frame;
    Input::setWindowSize({static_cast<float>(size.w), static_cast<float>(size.h)});
    return true;
}

HeadlessBackend::~HeadlessBackend() {
    _renderer.reset();
    if (_resized) SDL_DestroyTexture(_resized);
    if (_sdl) SDL_DestroyRenderer(_sdl);
    if (_surface) SDL_FreeSurface(_surface);
}

void HeadlessBackend::Render() {
    _renderer->BeginFrame();
    _renderer->EndFrame();   // flushes the queued drawing into the surface
}

}  // namespace Engine
