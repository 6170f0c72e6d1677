/*
 * Maps a pointer position along one axis of a track to a value between min and max, and shows it
 * through the anchors of the fill and handle rects. A change of limits or rounding passes the
 * current value through Set again, which clamps it, redraws, and notifies only if the stored value
 * changed.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

void Slider::setMinValue(float v) {
    _min = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::setMaxValue(float v) {
    _max = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::setWholeNumbers(bool v) {
    _whole = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::setDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::setFillRect(RectTransform* r) {
    _fill = r;
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    _handle = r;
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // min may exceed max, but std::clamp needs ordered limits. normalizedValue still works then:
    // with min 10 and max 0, 7.5 reads 0.25.
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    v = std::clamp(v, lo, hi);
    if (_whole) v = std::nearbyint(v);
    return v;
}

float Slider::normalizedValue() const {
    if (_max == _min) return 0;
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // The ends are passed on directly, so they give exactly min and max.
    setValue(v == 0 ? _min : v == 1 ? _max : _min + (_max - _min) * v);
}

void Slider::Set(float v, bool notify) {
    v = ClampValue(v);
    if (v == _value) {
        // The value may be the same while the limits moved: 5 goes from 0.5 to 0.25 when max rises
        // from 10 to 20.
        UpdateVisuals();
        return;
    }
    _value = v;
    UpdateVisuals();
    // Comes last, so listeners find the value stored and the rects updated.
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = _fill.Get()) {
        Vec2 amin{0, 0}, amax{1, 1};
        // A reversed fill grows from the far end: 0.25 spans anchors 0.75..1 instead of 0..0.25.
        if (reversed()) (a == 0 ? amin.x : amin.y) = 1 - n;
        else (a == 0 ? amax.x : amax.y) = n;
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = _handle.Get()) {
        Vec2 amin{0, 0}, amax{1, 1};
        const float p = reversed() ? 1 - n : n;
        (a == 0 ? amin.x : amin.y) = p;
        (a == 0 ? amax.x : amax.y) = p;
        handle->SetAnchors(amin, amax);
    }
}

RectTransform* Slider::clickRect() const {
    // Anchors are relative to the parent, so measuring the pointer there makes UpdateDrag the
    // inverse of UpdateVisuals.
    if (RectTransform* h = _handle.Get())
        if (RectTransform* p = h->parentRect()) return p;
    if (RectTransform* f = _fill.Get())
        if (RectTransform* p = f->parentRect()) return p;
    return GetComponent<RectTransform>();
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = clickRect();
    if (!area) return;
    Vec2 local;
    if (!area->ScreenPointToLocal(e.position, local)) return;
    const Rect r = area->rect();
    const int a = axis();
    const float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    const float start = a == 0 ? r.x : r.y;
    // Takes off the grip kept by OnPointerDown, so the handle does not jump to centre itself under
    // the pointer.
    const float pos = (a == 0 ? local.x - _offset.x : local.y - _offset.y);
    float n = std::clamp((pos - start) / size, 0.0f, 1.0f);
    if (reversed()) n = 1 - n;
    setNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Clears the grip of an earlier press, which would shift a click on the track.
    _offset = {0, 0};
    RectTransform* handle = _handle.Get();
    RectTransform* area = clickRect();
    Vec2 onHandle;
    // A press on the handle only records the grip and leaves the value alone; elsewhere the value
    // jumps to the pointer.
    if (handle && area && handle->ScreenPointToLocal(e.position, onHandle) && handle->rect().Contains(onHandle)) {
        // Keep the grip: the pointer's offset from the handle's centre, in the area's space.
        Vec2 inArea;
        area->ScreenPointToLocal(e.position, inArea);
        const Vec2 centre = area->LocalToCanvas().Inverse().Apply(handle->LocalToCanvas().Apply(handle->rect().center()));
        _offset = inArea - centre;
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value within the limits without notifying listeners.
    Set(_value, false);
    UpdateVisuals();
}

void Slider::WriteState(nlohmann::json& out) const {
    Selectable::WriteState(out);
    out["value"] = _value;
    out["normalizedValue"] = normalizedValue();
}

}  // namespace Engine::UI
