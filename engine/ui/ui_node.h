#pragma once
// A small fluent helper for building screens in code: makes child objects with a
// RectTransform, places them, and adds the common components.
//
//   UINode panel = UINode::Create(root, "Panel").Anchors({0, 0}, {1, 1}).Stretch(40, 40, 40, 40);
//   panel.AddImage(theme.card);                       // sliced when the sprite has borders
//   UINode ok = panel.Child("BtnOk").Anchor({0.5f, 0}).Size(360, 140).Pos(0, 60);
//   ok.AddImage(theme.pill, PINK);
//   ok.AddButton().onClick.AddListener(this, "ok", [this] { Close(); });
//   ok.Child("Label").Stretch().AddText("OK", 48, Color::White());
//
// Placement calls answer the node, so they chain; Add* calls answer the new component.
// Main thread only.
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

class Text;
class Button;
class CanvasGroup;
class RectMask;

class UINode {
public:
    // A new child of `parent` with a RectTransform (centred, 100 x 100).
    static UINode Create(GameObject& parent, std::string name);
    // A node over an existing object (a RectTransform is added when missing).
    explicit UINode(GameObject& object);

    UINode Child(std::string name) const { return Create(*_go, std::move(name)); }
    GameObject& go() const { return *_go; }
    RectTransform& rect() const { return *_rect; }

    // ---- placement (canvas units) ----
    UINode& Anchors(Vec2 min, Vec2 max);
    // Pins to one point of the parent; the pivot moves there too.
    UINode& Anchor(Vec2 point);
    UINode& Pivot(Vec2 pivot);
    UINode& Size(float width, float height);
    UINode& Pos(float x, float y);
    // Stretches over the parent with margins (left, bottom, right, top).
    UINode& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    UINode& Scale(float s);
    UINode& Rotation(float degrees);
    UINode& Active(bool active);

    // ---- components ----
    // Sliced when the sprite has 9-slice borders, else simple; a solid colour without sprite.
    Image& AddImage(const Sprite& sprite = {}, Color color = Color::White());
    Text& AddText(std::string text, float size, Color color, TextAnchor align = TextAnchor::MiddleCenter);
    Button& AddButton();
    CanvasGroup& AddGroup(float alpha = 1);
    RectMask& AddMask();
    template <class T, class... A>
    T& Add(A&&... args) {
        return _go->AddComponent<T>(std::forward<A>(args)...);
    }
    template <class T>
    T* Get() const {
        return _go->GetComponent<T>();
    }

private:
    GameObject* _go;
    RectTransform* _rect;
};

}  // namespace Engine::UI
