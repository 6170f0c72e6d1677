/*
 * Checks the triangles that the sprite mesh builders append: how much area they cover, where they
 * lie and which part of the texture they sample. The fixture gives each test a sprite showing a
 * region of a larger texture, so a builder that ignored the region would produce wrong texture
 * coordinates. A test appends to a fresh Mesh and measures the result. The area and coverage
 * helpers walk the index list, so those checks hold however a shape is cut into triangles.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/render_backend.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

// Half the cross product of two edges; the absolute value makes the winding irrelevant.
float TriangleArea(Vec2 a, Vec2 b, Vec2 c) { return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2; }

// Overlapping triangles count twice, so a total that matches the expected area also speaks against
// overlap. An empty mesh gives 0.
float Area(const Mesh& m) {
    float a = 0;
    // Written as i + 2 < size because size - 2 would wrap round on an empty index list.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        a += TriangleArea(m.vertices[m.indices[i]].position, m.vertices[m.indices[i + 1]].position,
                          m.vertices[m.indices[i + 2]].position);
    return a;
}

// A point lies in a triangle when the three triangles it makes with the corners add up to the
// whole; outside they add up to more. Points on an edge count as covered.
bool Covers(const Mesh& m, Vec2 p) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        const float whole = TriangleArea(a, b, c);
        // Triangles without area are skipped: a point on such a line would match 0 against 0.
        if (whole > 0 && std::fabs(TriangleArea(p, b, c) + TriangleArea(a, p, c) + TriangleArea(a, b, p) - whole) < 1e-3f)
            return true;
    }
    return false;
}

class MeshTest : public ::testing::Test {
protected:
    // Declared before the sprite and so destroyed after it, because the sprite's texture is made
    // with this backend's renderer.
    HeadlessBackend backend{HeadlessOptions{{8, 8}}};
    Sprite sprite;
    void SetUp() override {
        const std::vector<uint8_t> px(100 * 50 * 4, 255);
        sprite = Sprite::FromTexture(Texture::FromRGBA(backend.renderer(), 100, 50, px));
        // In the 100 x 50 texture this region spans u 20/100 = 0.2 to 60/100 = 0.6 and v 10/50 =
        // 0.2 to 30/50 = 0.6.
        sprite.rect = {20, 10, 40, 20};
    }
};

TEST_F(MeshTest, QuadMapsTheRegionTopToTheLocalTop) {
    Mesh m;
    AppendSimple(m, sprite, {0, 0, 10, 10});
    ASSERT_EQ(m.vertices.size(), 4u);
    ASSERT_EQ(m.indices.size(), 6u);
    // Bottom-left corner samples the region's bottom-left texel edge (v grows downwards).
    EXPECT_EQ(m.vertices[0].position, (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(m.vertices[0].uv.x, 0.2f);
    EXPECT_FLOAT_EQ(m.vertices[0].uv.y, 0.6f);
    EXPECT_EQ(m.vertices[2].position, (Vec2{10, 10}));
    EXPECT_FLOAT_EQ(m.vertices[2].uv.x, 0.6f);
    EXPECT_FLOAT_EQ(m.vertices[2].uv.y, 0.2f);
}

TEST_F(MeshTest, SlicedCornersKeepTheirSize) {
    // Left, bottom, right, top: a 100 x 50 rect is cut at x = 4 and 100 - 6 = 94, and at y = 2 and
    // 50 - 8 = 42. Scale 2 doubles the borders, which moves the cuts to 8, 88, 4 and 34.
    sprite.border = {4, 2, 6, 8};
    struct Case {
        Rect local;
        float scale;
        bool fillCenter;
        std::set<float> xs, ys;
        // Three columns by three rows make 9, or 8 without the centre. Borders that meet leave no
        // middle column: 2 x 3 = 6.
        size_t quads;
    };
    const Case cases[] = {
        {{0, 0, 100, 50}, 1, true, {0, 4, 94, 100}, {0, 2, 42, 50}, 9},
        {{0, 0, 100, 50}, 2, true, {0, 8, 88, 100}, {0, 4, 34, 50}, 9},
        {{0, 0, 100, 50}, 1, false, {0, 4, 94, 100}, {0, 2, 42, 50}, 8},
        // Narrower than both borders: they shrink in proportion (4:6 of 5) and meet.
        {{10, 0, 5, 50}, 1, true, {10, 12, 15}, {0, 2, 42, 50}, 6},
    };
    for (const Case& c : cases) {
        Mesh m;
        AppendSliced(m, sprite, c.local, Color::White(), c.scale, c.fillCenter);
        // Sets merge the coordinates that neighbouring quads share, which leaves just the cut
        // lines.
        std::set<float> xs, ys;
        for (const Vertex& v : m.vertices) xs.insert(v.position.x), ys.insert(v.position.y);
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(ys, c.ys);
        EXPECT_EQ(m.indices.size(), c.quads * 6);
        // The hole lies between the second and third cut on both axes: (94 - 4) * (42 - 2) = 3600,
        // leaving 1400 of 5000.
        const float centre = c.fillCenter ? 0 : (*std::next(c.xs.begin(), 2) - *std::next(c.xs.begin())) *
                                                     (*std::next(c.ys.begin(), 2) - *std::next(c.ys.begin()));
        EXPECT_NEAR(Area(m), c.local.width * c.local.height - centre, 1e-2);
    }
}

TEST_F(MeshTest, SlicedWithoutBordersIsASimpleQuad) {
    Mesh m;
    AppendSliced(m, sprite, {0, 0, 10, 10});
    EXPECT_EQ(m.indices.size(), 6u);
}

TEST_F(MeshTest, FilledCoversTheRightPart) {
    // In a square the chosen angles cut off equal shares of sweep and area: an eighth of a turn
    // from the right side covers an eighth of the rect.
    const Rect r{0, 0, 100, 100};
    struct Case {
        const char* name;
        // The origin number depends on the method: 1 is the right side for Radial360 but the left
        // for Radial180.
        FillSettings fill;
        float area;           // of the whole rect
        // Area alone cannot tell which side was filled; these two points can.
        Vec2 inside, outside;
    };
    const Case cases[] = {
        {"horizontal left", {FillMethod::Horizontal, 0, 0.25f, true}, 0.25f, {10, 50}, {40, 50}},
        {"horizontal right", {FillMethod::Horizontal, 1, 0.25f, true}, 0.25f, {90, 50}, {60, 50}},
        {"vertical bottom", {FillMethod::Vertical, 0, 0.4f, true}, 0.4f, {50, 30}, {50, 50}},
        {"vertical top", {FillMethod::Vertical, 1, 0.4f, true}, 0.4f, {50, 70}, {50, 50}},
        {"360 bottom cw", {FillMethod::Radial360, 0, 0.25f, true}, 0.25f, {25, 25}, {75, 25}},
        {"360 bottom ccw", {FillMethod::Radial360, 0, 0.25f, false}, 0.25f, {75, 25}, {25, 25}},
        {"360 top cw", {FillMethod::Radial360, 2, 0.5f, true}, 0.5f, {75, 50}, {25, 50}},
        {"360 left ccw", {FillMethod::Radial360, 3, 0.75f, false}, 0.75f, {40, 20}, {40, 80}},
        {"360 right cw eighth", {FillMethod::Radial360, 1, 0.125f, true}, 0.125f, {90, 45}, {90, 55}},
        {"180 bottom cw", {FillMethod::Radial180, 0, 0.5f, true}, 0.5f, {25, 50}, {75, 50}},
        {"180 left ccw", {FillMethod::Radial180, 1, 0.5f, false}, 0.5f, {50, 25}, {50, 75}},
        {"90 bottom-left ccw", {FillMethod::Radial90, 0, 0.5f, false}, 0.5f, {80, 10}, {10, 80}},
        {"90 bottom-left cw", {FillMethod::Radial90, 0, 0.5f, true}, 0.5f, {10, 80}, {80, 10}},
        {"90 top-right cw", {FillMethod::Radial90, 2, 0.5f, true}, 0.5f, {90, 20}, {20, 90}},   // sweeps down-to-left
        {"full", {FillMethod::Radial360, 0, 1, true}, 1, {1, 1}, {200, 200}},
    };
    for (const Case& c : cases) {
        Mesh m;
        AppendFilled(m, sprite, r, c.fill);
        EXPECT_NEAR(Area(m), c.area * 100 * 100, 1.0) << c.name;
        EXPECT_TRUE(Covers(m, c.inside)) << c.name;
        EXPECT_FALSE(Covers(m, c.outside)) << c.name;
        // Texture coordinates follow the position linearly over the region.
        for (const Vertex& v : m.vertices) {
            // Also holds for vertices made where the sweep cuts an edge: x = 50 must give 0.2 +
            // 0.5 * 0.4 = 0.4.
            EXPECT_NEAR(v.uv.x, 0.2f + v.position.x / 100 * 0.4f, 1e-4) << c.name;
            EXPECT_NEAR(v.uv.y, 0.6f - v.position.y / 100 * 0.4f, 1e-4) << c.name;
        }
    }
}

TEST_F(MeshTest, RadialAmountGrowsMonotonicallyAndZeroIsEmpty) {
    Mesh none;
    AppendFilled(none, sprite, {0, 0, 50, 50}, {FillMethod::Radial360, 0, 0, true});
    EXPECT_TRUE(none.empty());
    float last = 0;
    for (int i = 1; i <= 20; ++i) {
        Mesh m;
        AppendFilled(m, sprite, {0, 0, 50, 80}, {FillMethod::Radial360, 0, i / 20.0f, true});
        const float a = Area(m);
        EXPECT_GT(a, last) << i;
        last = a;
    }
    EXPECT_NEAR(last, 50 * 80, 1e-2);
}

}  // namespace
}  // namespace Engine
