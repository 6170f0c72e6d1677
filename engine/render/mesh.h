#pragma once
// Textured, tinted triangles and the geometry of sprite images (simple, 9-slice, filled).
//
// Positions are in the caller's local space with y up (a Rect's min corner is its bottom-left);
// the Renderer maps them to pixels with an Affine2D. UVs are normalised texture coordinates
// with v = 0 at the top row of the texture, so a region's top edge lands at the local rect's
// max().y. The helpers append to a Mesh, so several pieces can be drawn in one call.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/fwd.h"

namespace Engine {

struct Vertex {
    Vec2 position;             // local units, y up
    Vec2 uv;                   // 0..1, v = 0 at the texture's top row
    Color color = Color::White();   // multiplied with the texture and the draw tint
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // triangles, three per face, into `vertices`
    void Clear() { vertices.clear(); indices.clear(); }
    bool empty() const { return indices.empty(); }
};

// How a filled image hides part of itself (the UI Image's fill modes).
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill origins per method (the values of FillSettings::origin):
//   Horizontal: 0 left, 1 right          Vertical: 0 bottom, 1 top
//   Radial90:   0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the fan's corner)
//   Radial180:  0 bottom, 1 left, 2 top, 3 right (the edge whose midpoint is the fan's centre)
//   Radial360:  0 bottom, 1 right, 2 top, 3 left (where the sweep starts, around the centre)
struct FillSettings {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1;          // 0..1 of the image shown
    bool clockwise = true;     // radial methods: sweep direction as seen on screen
};

// Normalised texture coordinates of a region: (u0, v0) its top-left, (u1, v1) its bottom-right.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

UvRect SpriteUv(const Sprite& sprite);

// One quad covering `local`, textured with `uv`.
void AppendQuad(Mesh& mesh, const Rect& local, const UvRect& uv, Color color = Color::White());
// The sprite stretched over `local`.
void AppendSimple(Mesh& mesh, const Sprite& sprite, const Rect& local, Color color = Color::White());
// 9-slice: corners keep their size (border pixels * borderScale local units), edges stretch
// one way, the centre both (left out when !fillCenter). When `local` is smaller than the two
// borders together, the borders shrink in proportion so the corners meet.
void AppendSliced(Mesh& mesh, const Sprite& sprite, const Rect& local, Color color = Color::White(),
                  float borderScale = 1, bool fillCenter = true);
// The visible part of a filled image over `local` (borders ignored). Amount 0 adds nothing;
// amount 1 adds the whole quad.
void AppendFilled(Mesh& mesh, const Sprite& sprite, const Rect& local, const FillSettings& fill,
                  Color color = Color::White());

}  // namespace Engine
