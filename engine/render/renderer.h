#pragma once
// The drawing API of the UI and skeleton layers: clear, textured and tinted triangles, sprites
// (simple, 9-slice, filled), solid rectangles, a clip stack, read-back.
//
// Coordinates. Every draw call takes geometry in the caller's local space (y up; see mesh.h)
// and an Affine2D `transform` that maps local points to target pixels (origin top-left, y
// down). The renderer keeps no view matrix of its own: the caller composes it (the UI: canvas
// -> pixels times element -> canvas; the skeleton: Camera::WorldToPixelMatrix() times bone ->
// world). Clip rectangles are in target pixels.
//
// Frame. The loop runs Application::eventRender (layers draw) and then Backend::Render(),
// which finishes and presents. The target is cleared to clearColor() lazily, just before the
// first drawing of a frame (or at the frame's end when nothing was drawn), so the finished
// frame stays readable after Render() until the next frame draws: the driver's `shot` reads it
// then. A first drawing that paints every pixel of the target opaque (a full-screen opaque
// picture or fill, unclipped) is not preceded by the clear it would only overwrite.
// Blending is straight (non-premultiplied) alpha everywhere.
//
// Software renderer: axis-aligned textured quads (sprites, 9-slice cells, text; mirrored too)
// are copied as rectangles, which samples exactly. Copies of opaque texels under an opaque
// tint skip blending. A region drawn at the same size and tint on consecutive frames is
// scaled and tinted once into a cached texture that is then copied 1:1, which spares SDL's
// slow scaled and tinted blitters; the texels are the ones SDL would make, and blending the
// translucent ones goes through SDL's untinted blender, whose rounding differs from the
// tinted one by at most a few levels per channel. A key seen on one frame only (a tween's
// passing size or colour) is not cached, and cached copies unused for a few seconds go. Other textured triangles go through SDL's
// software triangle filler, whose texture lookup loses up to one texel at the far edges (SDL
// 2.26); keep a transparent texel of padding around skeleton attachments.
//
// Ownership. The backend owns the SDL renderer and this object; textures made for this
// renderer draw nothing once it is gone. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/fwd.h"
#include "engine/render/image.h"
#include "engine/render/mesh.h"

namespace Engine {

class Renderer {
public:
    // Borrows `sdl` (the backend destroys it after this object).
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The most recently made renderer still alive (the running backend's), or nullptr.
    static Renderer* Current();

    // Pixels of the frame target.
    PixelSize outputSize() const;
    // Drawing in software (the headless canvas, or a window without acceleration).
    bool isSoftware() const { return _software; }

    // --- frame ---
    Color clearColor() const { return _clearColor; }
    void setClearColor(Color c) { _clearColor = c; }
    // Fills the whole target with `c` now, ignoring the clip; starts the frame if needed.
    void Clear(Color c);
    // Starts the frame (its clear to clearColor comes with the first drawing) unless already
    // started; draw calls do this.
    void BeginFrame();
    // Backend only: ends the frame (cleared if nothing drew, clip stack emptied); the next draw
    // starts a new one.
    void EndFrame();
    bool frameStarted() const { return _frameStarted; }

    // --- drawing; all take local geometry + local->pixel transform (see top) ---
    // Textured (or, with a null texture, solid) triangles; the vertex colours are multiplied
    // by `tint`. `grey` draws in grey-scale: the texture's luma times the colour's luma
    // (locked items, disabled buttons). A texture of another renderer draws nothing (logged).
    // Indices outside `vertices` skip the draw (logged).
    void DrawMesh(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                  const Affine2D& transform, Color tint = Color::White(), bool grey = false);
    void DrawMesh(const Texture* texture, const Mesh& mesh, const Affine2D& transform,
                  Color tint = Color::White(), bool grey = false) {
        DrawMesh(texture, mesh.vertices, mesh.indices, transform, tint, grey);
    }
    // The sprite stretched over `local`.
    void DrawSprite(const Sprite& sprite, const Rect& local, const Affine2D& transform,
                    Color tint = Color::White(), bool grey = false);
    // 9-slice (AppendSliced): borders are border pixels * borderScale local units.
    void DrawSliced(const Sprite& sprite, const Rect& local, const Affine2D& transform,
                    Color tint = Color::White(), float borderScale = 1, bool fillCenter = true,
                    bool grey = false);
    // Filled image (AppendFilled).
    void DrawFilled(const Sprite& sprite, const Rect& local, const Affine2D& transform,
                    const FillSettings& fill, Color tint = Color::White(), bool grey = false);
    // A region of a texture (texture pixels) stretched over `local`.
    void DrawTexture(const Texture& texture, const PixelRect& region, const Rect& local,
                     const Affine2D& transform, Color tint = Color::White(), bool grey = false);
    // A solid rectangle (alpha-blended).
    void FillRect(const Rect& local, const Affine2D& transform, Color color);
    // A solid rectangle in target pixels (alpha-blended).
    void FillPixelRect(const PixelRect& rect, Color color);

    // --- clip stack (masks), in target pixels ---
    // Pushes the intersection of `rect` with the current clip.
    void PushClip(const PixelRect& rect);
    // Pushes the pixel bounding box of `local` under `transform` (intersected).
    void PushClip(const Rect& local, const Affine2D& transform);
    void PopClip();   // unbalanced pops are ignored with a log line
    // The clip in force, or nothing when drawing is unclipped.
    std::optional<PixelRect> currentClip() const;
    size_t clipDepth() const { return _clips.size(); }

    // --- read-back ---
    // Pixels of the target (whole target by default) as RGB24; nothing on failure (logged).
    std::optional<Image> ReadPixels(std::optional<PixelRect> rect = std::nullopt) const;

    // --- assets of this renderer ---
    AssetCache& assets() { return *_assets; }
    // Magenta stand-in for missing pictures, and a white texel for solid colours.
    const TexturePtr& placeholder();
    const TexturePtr& white();

    // Draw calls and triangles since the frame started (for tests and benchmarks).
    int drawCalls() const { return _drawCalls; }
    int triangles() const { return _triangles; }
    // Scaled copies the software path keeps now (for tests and benchmarks).
    size_t scaledCopies() const;

    // Engine internal.
    SDL_Renderer* sdl() const { return _sdl; }
    void RegisterTexture(const Texture* t);
    void UnregisterTexture(const Texture* t);

private:
    struct ScaledCache;
    void ApplyClip();
    SDL_Texture* ScaledCopy(const Texture& texture, bool grey, const PixelRect& region, int w, int h, uint32_t tint);
    bool InsideClip(const PixelRect& rect) const;
    // The frame's clear, if still to be made, now, unless `cover` (target pixels), about to be
    // painted opaque, covers the whole target unclipped.
    void ClearUnlessCovered(const SDL_FRect* cover = nullptr);
    // `tex`: the texture's SDL side, or null when it is still to be made (made here if needed).
    bool TryDrawAsRects(const Texture& texture, SDL_Texture* tex, std::span<const Vertex> vertices,
                        std::span<const int> indices, const Affine2D& transform, Color tint, bool grey);

    SDL_Renderer* _sdl;
    bool _software = false;
    Color _clearColor = Color::Black();
    bool _frameStarted = false;
    bool _clearPending = false;   // the frame started; its clear waits for the first drawing
    std::vector<PixelRect> _clips;
    std::unique_ptr<AssetCache> _assets;
    TexturePtr _placeholder, _white;
    std::vector<const Texture*> _textures;   // live textures, released when this goes
    Mesh _scratch;
    std::vector<float> _xy;                  // per-draw pixel positions (SDL_RenderGeometryRaw)
    std::vector<uint8_t> _rgba;              // per-draw vertex colours
    std::vector<float> _uv;
    int _drawCalls = 0, _triangles = 0;
    std::unique_ptr<ScaledCache> _scaled;    // software path only
    uint64_t _frameIndex = 0;
};

}  // namespace Engine
