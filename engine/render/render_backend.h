#pragma once
// The two drawing backends of the frame loop, both exposing the same Renderer:
//   WindowBackend    an SDL window (portrait, resizable), accelerated renderer with vsync when
//                    available, software renderer otherwise
//   HeadlessBackend  no display: a software renderer on an RGBA surface and a fixed frame step
// Render() finishes the frame the layers drew during Application::eventRender and presents it
// (see renderer.h for when the target is cleared). Main thread only.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/application.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"

struct SDL_Window;
struct SDL_Surface;

namespace Engine {

class RenderBackend : public Backend {
public:
    virtual Renderer& renderer() = 0;
    // Pixel size of the frame (the window's drawable area or the headless canvas).
    PixelSize pixelSize() { return renderer().outputSize(); }
    // The finished frame (after Render) as RGB24.
    std::optional<Image> ReadPixels(std::optional<PixelRect> rect = std::nullopt) {
        return renderer().ReadPixels(rect);
    }
    // Writes the finished frame as PNG (after the frame's Render). False + log on failure.
    bool WriteScreenshot(const std::filesystem::path& path);

    // The render backend of the running application, or nullptr (none, or a NullBackend).
    static RenderBackend* Current();
};

// "540x960" -> {540, 960}; nothing for anything else (sizes 1..16384).
std::optional<PixelSize> ParseWindowSize(std::string_view text);

struct WindowOptions {
    std::string title = "Cosplay Closet";
    PixelSize size{540, 960};
    bool resizable = true;
    bool vsync = true;
    bool forceSoftware = false;   // skip the accelerated renderer
    bool allowOffscreen = false;  // accept SDL's off-screen video driver (tests of this backend)
    std::filesystem::path icon;   // PNG of the window's icon; none when empty or unreadable (logged)
};

class WindowBackend final : public RenderBackend {
public:
    // Opens the window; nullptr with a log line when there is no display or SDL fails.
    static std::unique_ptr<WindowBackend> Create(const WindowOptions& options = {});
    ~WindowBackend() override;

    bool IsHeadless() const override { return false; }
    void PollEvents(Application& app) override;
    void Render() override;
    // Real seconds since the previous call. Waits first (SDL_Delay) so frames come no faster
    // than Time::targetFrameRate(): always without vsync (-1 = the display's refresh), and with
    // vsync only when the target is below the refresh rate.
    double NextFrameSeconds() override;
    Renderer& renderer() override { return *_renderer; }

    // Sets the window's icon from a PNG file; false with a log line when it cannot be read.
    bool SetIcon(const std::filesystem::path& png);

    bool accelerated() const { return _accelerated; }
    bool vsync() const { return _vsync; }
    SDL_Window* window() const { return _window; }

private:
    WindowBackend() = default;
    bool MakeTarget();

    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdl = nullptr;
    SDL_Texture* _target = nullptr;   // the frame is drawn here, then copied to the window
    std::unique_ptr<Renderer> _renderer;
    bool _accelerated = false, _vsync = false;
    uint64_t _lastCounter = 0;
    int64_t _fingerId = -1;           // the touch that acts as the pointer
    int _refreshRate = 60;
};

struct HeadlessOptions {
    PixelSize size{540, 960};
    double frameStep = 1.0 / 60.0;   // seconds per frame
};

class HeadlessBackend final : public RenderBackend {
public:
    // Needs no display (works without DISPLAY); throws std::runtime_error only when SDL cannot
    // make a surface or software renderer at all.
    explicit HeadlessBackend(const HeadlessOptions& options = {});
    ~HeadlessBackend() override;

    bool IsHeadless() const override { return true; }
    // Platform events do not exist here; the automation driver feeds Input directly.
    void PollEvents(Application&) override {}
    void Render() override;
    double NextFrameSeconds() override { return _step; }
    Renderer& renderer() override { return *_renderer; }

    double frameStep() const { return _step; }
    void setFrameStep(double seconds) { if (seconds > 0) _step = seconds; }
    // Changes the frame's size from the next frame on, as a window resized by its user: the
    // canvases lay out again at the new size. Textures stay valid. False (logged) when the new
    // frame cannot be made; the old one stays then.
    bool Resize(PixelSize size);

private:
    SDL_Surface* _surface = nullptr;
    // The surface's pixels: calloc'ed, so the zeroed pages come from the kernel as the first
    // frame touches them instead of being cleared at start (SDL clears its own).
    std::unique_ptr<uint32_t, void (*)(void*)> _pixels{nullptr, &std::free};
    SDL_Renderer* _sdl = nullptr;
    SDL_Texture* _resized = nullptr;   // the frame after a Resize (drawn into as the render target)
    std::unique_ptr<Renderer> _renderer;
    double _step;
};

}  // namespace Engine
