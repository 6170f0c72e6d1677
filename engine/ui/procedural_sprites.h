#pragma once
// Sprites drawn from code into pixel buffers, for screens that need simple shapes before (or
// without) authored art: rounded rectangles (with a border, ready for 9-slicing), circles,
// vertical gradients and soft shadows. Edges are anti-aliased; colours are straight alpha.
//
// Sizes are texture pixels; at the default pixelsPerUnit (100) one pixel is one canvas unit.
// The Pixels functions make the RGBA rows (top row first) without a renderer (tests); the
// others upload them as a texture of `renderer`. Main thread only (the uploads).
#include <cstdint>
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
    static Sprite SoftShadow(Renderer& renderer, int width, int height, float radius, float blur, Color colour,
                             std::string name);
};

}  // namespace Engine::UI
