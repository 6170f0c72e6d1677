#pragma once
// Sprites drawn from code into pixel buffers, for screens that need simple shapes before (or
// without) authored art: rounded rectangles (with a border, ready for 9-slicing), circles,
// vertical gradients and soft shadows. Edges are anti-aliased; colours are straight alpha.
//
// Sizes are texture pixels; at the default pixelsPerUnit (100) one pixel is one canvas unit.
// The Pixels functions make the RGBA rows (top row first) without a renderer (tests); the
// others upload them as a texture of `renderer`. Main thread only (the uploads).
//
// A screen that needs many such pictures at once describes them as Jobs and makes them with
// MakeAll, which draws every job's pixels at the same time on worker threads and then uploads
// them in order on the calling thread: start-up pays for the largest picture, not the sum.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/fwd.h"
#include "engine/render/texture.h"

namespace Engine::UI {

class ProceduralSprites {
public:
    struct Shape {
        int width = 64, height = 64;
        float radius = 16;           // corner radius, pixels (half the shorter side: a pill)
        Color fill = Color::White();
        float borderWidth = 0;       // pixels inside the edge
        Color border = Color::Black();
        float softness = 1;          // edge blur in pixels (1 = crisp anti-aliasing)
    };

    // One picture to make: `draw` gives width * height RGBA pixels and must be safe to call on
    // another thread (no SDL, no shared state); the sprite lands in *out, with 9-slice borders
    // of `border` pixels when positive.
    struct Job {
        int width = 0, height = 0;
        std::function<std::vector<uint8_t>()> draw;
        std::string name;
        float border = 0;
        Sprite* out = nullptr;
    };
    static void MakeAll(Renderer& renderer, std::span<Job> jobs);
    static Job RoundedRectJob(const Shape& shape, std::string name, Sprite* out);
    static Job CircleJob(int diameter, Color fill, float borderWidth, Color border, std::string name, Sprite* out);
    static Job SoftShadowJob(int width, int height, float radius, float blur, Color colour, std::string name,
                             Sprite* out);
    static Job StarJob(int size, int points, float innerRatio, Color fill, std::string name, Sprite* out);

    static std::vector<uint8_t> RoundedRectPixels(const Shape& shape);
    // A rounded rectangle whose 9-slice borders cover the corners (radius + softness).
    static Sprite RoundedRect(Renderer& renderer, const Shape& shape, std::string name);
    static Sprite Circle(Renderer& renderer, int diameter, Color fill, float borderWidth = 0,
                         Color border = Color::Black(), std::string name = "circle");
    // Top colour to bottom colour, optionally with rounded corners (sliced like RoundedRect).
    static std::vector<uint8_t> GradientPixels(int width, int height, Color top, Color bottom, float radius = 0);
    static Sprite VerticalGradient(Renderer& renderer, int width, int height, Color top, Color bottom,
                                   float radius, std::string name);
    // A star of `points` points filling a square of `size` pixels; `innerRatio` is the inner
    // radius over the outer one.
    static std::vector<uint8_t> StarPixels(int size, int points, float innerRatio, Color fill);
    static Sprite Star(Renderer& renderer, int size, int points, float innerRatio, Color fill, std::string name);
    // A blurred rounded rectangle for drop shadows: `blur` pixels of falloff inside the size.
    static std::vector<uint8_t> SoftShadowPixels(int width, int height, float radius, float blur, Color colour);
    static Sprite SoftShadow(Renderer& renderer, int width, int height, float radius, float blur, Color colour,
                             std::string name);
};

}  // namespace Engine::UI
