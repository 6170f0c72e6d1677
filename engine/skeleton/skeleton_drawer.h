#pragma once
// Draws one posed skeleton through the fastest path the renderer offers:
//
//   Geometry  every attachment as a textured, tinted quad through Renderer::DrawMesh, one
//             call per run of attachments sharing a texture (one call with a repacked skin).
//             Right for accelerated renderers.
//   Cached    the attachments composed on the CPU (SoftwareCanvas) into one texture at pixel
//             resolution, shown as a single upright, unscaled quad. SDL's software renderer
//             draws that as a plain blit instead of rasterising rotated triangles, about nine
//             times cheaper per pixel. The picture is composed again only when the pose,
//             outfit, colours or pixel scale change, and at most maxCacheRate() times per
//             second of real time; in between a changed pose shows the last composition.
//             Moving the skeleton by whole pixels (a scrolling list) reuses the picture
//             (positions are snapped to whole pixels). A picture that would exceed 2048 x
//             2048 pixels (a close zoom) is cut to the target and composed again when it moves.
//   Auto      Cached on software renderers (SDL_RENDERER_SOFTWARE), Geometry otherwise.
//
// The drawer owns its cache texture; one drawer serves one skeleton on one renderer (a
// different renderer recomposes). Main thread only, except ComposePrepared.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/fwd.h"
#include "engine/render/image.h"
#include "engine/render/mesh.h"
#include "engine/skeleton/fwd.h"
#include "engine/skeleton/software_canvas.h"

namespace Engine {

class SkeletonDrawer {
public:
    enum class Path { Auto, Geometry, Cached };

    SkeletonDrawer() = default;
    // A copy starts without a cache.
    SkeletonDrawer(const SkeletonDrawer& other) : _path(other._path), _maxCacheRate(other._maxCacheRate) {}
    SkeletonDrawer& operator=(const SkeletonDrawer& other);

    Path path() const { return _path; }
    void setPath(Path p) { _path = p; }
    // Compositions per second of real time at most (<= 0: whenever something changed).
    float maxCacheRate() const { return _maxCacheRate; }
    void setMaxCacheRate(float perSecond) { _maxCacheRate = perSecond; }

    // Draws `skeleton` (world transforms up to date) with `skeletonToPixel` mapping skeleton
    // space to target pixels, every colour multiplied by `tint`. Honours the renderer's clip.
    void Draw(Renderer& renderer, const Skeleton& skeleton, const Affine2D& skeletonToPixel,
              Color tint = Color::White());
    // Composing several characters at once (the UI's render pass does so): PrepareCompose, on
    // the main thread with the arguments of the coming Draw, answers true when that Draw would
    // compose a new picture and readies it; ComposePrepared then composes it on any thread
    // (touching neither SDL nor the skeleton, alongside other drawers' calls, never two at
    // once on one drawer, and only while the main thread leaves this drawer alone); the Draw
    // that follows only hands the picture to the renderer. The pixels are those Draw alone
    // makes. Draw without ComposePrepared composes there.
    bool PrepareCompose(Renderer& renderer, const Skeleton& skeleton, const Affine2D& skeletonToPixel,
                        Color tint = Color::White());
    void ComposePrepared();

    // The next cached draw composes again, whatever the rate limit.
    void Invalidate() { _cacheValid = false; }

    // The path the last Draw took (Auto resolved).
    Path lastPath() const { return _lastPath; }
    // Compositions of the cached path so far (tests, benchmarks).
    int compositions() const { return _compositions; }
    // Pixel rectangle of the last cached picture, in target pixels as last drawn.
    PixelRect cacheRect() const { return _drawnRect; }

    // True when the renderer rasterises on the CPU (SDL_RENDERER_SOFTWARE).
    static bool IsSoftware(const Renderer& renderer);

private:
    struct Part {
        AttachmentPtr attachment;    // held, so a cached part's address is never reused
        const Texture* texture;
        Affine2D regionToPixel;
        Color color;
        bool operator==(const Part& o) const;
    };

    void CollectParts(const Skeleton& skeleton, const Affine2D& skeletonToPixel, Color tint);
    Path ResolvePath(const Renderer& renderer) const;
    void DrawGeometry(Renderer& renderer);
    void DrawCached(Renderer& renderer, const Affine2D& skeletonToPixel);
    // Decides whether the cached picture stands or a new one is due (readied for
    // ComposePrepared); false when there is nothing to show (a wild transform).
    bool PlanCached(Renderer& renderer, const Affine2D& skeletonToPixel);
    bool Plan(Renderer& renderer, int originX, int originY);
    void Upload(Renderer& renderer);

    Path _path = Path::Auto;
    float _maxCacheRate = 30;
    Path _lastPath = Path::Auto;

    std::vector<Part> _parts;        // this draw, regions mapped to target pixels
    std::vector<Part> _relative;     // the same relative to the whole-pixel origin
    Mesh _mesh;

    // Cached path.
    std::vector<Part> _cachedParts;  // what the cache shows, relative to its origin
    std::vector<std::shared_ptr<const PremultipliedPage>> _pages;   // per cached part, while composing
    bool _composePending = false;    // planned, pixels not composed yet
    bool _uploadPending = false;     // composed into _straight, texture not made yet
    SoftwareCanvas _canvas;
    std::vector<uint8_t> _straight;
    TexturePtr _cacheTexture;
    const Renderer* _cacheRenderer = nullptr;
    PixelRect _cacheRect;            // picture rectangle relative to the origin
    int _cacheOriginX = 0, _cacheOriginY = 0;
    bool _cacheClipped = false;      // picture cut to the target: valid at its origin only
    bool _cacheValid = false;
    double _lastCompose = -1e30;
    int _compositions = 0;
    PixelRect _drawnRect;
};

}  // namespace Engine
