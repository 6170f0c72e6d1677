/*
 * Builds each UI tween from a getter and a setter that hold a plain pointer to the component, then
 * passes it through one helper that ties it to that component. The caller gets the tween back and
 * can still set its ease or other options.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {
namespace {
// The link is what makes the plain pointers in the lambdas valid: the tween has to end with the
// component, or the setter would write to a destroyed object.
Tween Tag(Tween t, const Component& c) { return t.SetTarget(&c).SetLink(c); }
}  // namespace

Tween TweenAnchorPos(RectTransform& rect, Vec2 end, float duration, bool snapping) {
    RectTransform* r = &rect;
    return Tag(Tween::To([r] { return r->anchoredPosition(); }, [r](Vec2 v) { r->setAnchoredPosition(v); }, end, duration)
                   .SetSnapping(snapping),
               rect);
}

Tween TweenAnchorPosX(RectTransform& rect, float end, float duration, bool snapping) {
    RectTransform* r = &rect;
    return Tag(Tween::To([r] { return r->anchoredPosition().x; },
                         [r](float x) { r->setAnchoredPosition({x, r->anchoredPosition().y}); }, end, duration)
                   .SetSnapping(snapping),
               rect);
}

Tween TweenAnchorPosY(RectTransform& rect, float end, float duration, bool snapping) {
    RectTransform* r = &rect;
    return Tag(Tween::To([r] { return r->anchoredPosition().y; },
                         [r](float y) { r->setAnchoredPosition({r->anchoredPosition().x, y}); }, end, duration)
                   .SetSnapping(snapping),
               rect);
}

Tween TweenSizeDelta(RectTransform& rect, Vec2 end, float duration, bool snapping) {
    RectTransform* r = &rect;
    return Tag(Tween::To([r] { return r->sizeDelta(); }, [r](Vec2 v) { r->setSizeDelta(v); }, end, duration)
                   .SetSnapping(snapping),
               rect);
}

Tween TweenFade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    return Tag(Tween::To([g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, endAlpha, duration), group);
}

Tween TweenFade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    // Animates alpha alone; red, green and blue keep their current values.
    return Tag(Tween::ToAlpha([g] { return g->color(); }, [g](Color c) { g->setColor(c); }, endAlpha, duration), graphic);
}

Tween TweenColor(Graphic& graphic, Color end, float duration) {
    Graphic* g = &graphic;
    // Drives all four channels, so a fade running on the same graphic would compete for alpha.
    return Tag(Tween::To([g] { return g->color(); }, [g](Color c) { g->setColor(c); }, end, duration), graphic);
}

Tween TweenFillAmount(Image& image, float end, float duration) {
    Image* i = &image;
    return Tag(Tween::To([i] { return i->fillAmount(); }, [i](float v) { i->setFillAmount(v); }, end, duration), image);
}

}  // namespace Engine::UI
