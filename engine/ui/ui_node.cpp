/*
 * Builds UI objects in code through a light handle that points at a game object and its
 * RectTransform and owns neither. Placement calls write straight to the rect and return the same
 * handle, while the Add calls attach a component and return that instead, ending the chain. A
 * handle must not be used after its object is destroyed.
 */
#include "engine/ui/ui_node.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"

namespace Engine::UI {

UINode::UINode(GameObject& object) : _go(&object) {
    // An existing rect is reused; one is added only when the lookup finds none.
    _rect = object.GetComponent<RectTransform>();
    if (!_rect) _rect = &object.AddComponent<RectTransform>();
}

UINode UINode::Create(GameObject& parent, std::string name) { return UINode(parent.CreateChild(std::move(name))); }

UINode& UINode::Anchors(Vec2 min, Vec2 max) {
    _rect->SetAnchors(min, max);
    return *this;
}

UINode& UINode::Anchor(Vec2 point) {
    _rect->SetAnchors(point, point);
    // With point {0.5, 0} and Pos(0, 60), the element's own {0.5, 0} point lies 60 units in y from
    // the parent's.
    _rect->setPivot(point);
    return *this;
}

UINode& UINode::Pivot(Vec2 pivot) {
    _rect->setPivot(pivot);
    return *this;
}

UINode& UINode::Size(float width, float height) {
    _rect->setSizeDelta({width, height});
    return *this;
}

UINode& UINode::Pos(float x, float y) {
    _rect->setAnchoredPosition({x, y});
    return *this;
}

UINode& UINode::Stretch(float left, float bottom, float right, float top) {
    _rect->Stretch(left, bottom, right, top);
    return *this;
}

UINode& UINode::Scale(float s) {
    _rect->setLocalScale({s, s, 1});
    return *this;
}

UINode& UINode::Rotation(float degrees) {
    _rect->setLocalEulerAngles({0, 0, degrees});
    return *this;
}

UINode& UINode::Active(bool active) {
    _go->SetActive(active);
    return *this;
}

Image& UINode::AddImage(const Sprite& sprite, Color color) {
    auto& img = _go->AddComponent<Image>();
    img.setSprite(sprite);
    img.setColor(color);
    // The sprite is tested first, so a plain colour without one is drawn as Simple.
    img.setType(sprite && sprite.border.any() ? Image::Type::Sliced : Image::Type::Simple);
    return img;
}

Text& UINode::AddText(std::string text, float size, Color color, TextAnchor align) {
    auto& t = _go->AddComponent<Text>();
    t.setFontSize(size);
    t.setColor(color);
    t.setAlignment(align);
    t.setText(std::move(text));
    // Keeps a label from taking presses meant for the button beneath it.
    t.setRaycastTarget(false);
    return t;
}

Button& UINode::AddButton() { return _go->AddComponent<Button>(); }

CanvasGroup& UINode::AddGroup(float alpha) {
    auto& g = _go->AddComponent<CanvasGroup>();
    g.setAlpha(alpha);
    return g;
}

RectMask& UINode::AddMask() { return _go->AddComponent<RectMask>(); }

}  // namespace Engine::UI
