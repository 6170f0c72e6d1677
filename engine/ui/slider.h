#pragma once
// A slider: a value between minValue and maxValue (whole numbers optionally) shown by a fill
// rect and a handle rect, changed by pressing or dragging along it.
//
// The fill rect's anchors span from the start to the value; the handle's anchors sit at the
// value (both relative to their parents, usually a "fill area" and a "handle area" stretched
// over the slider). A press outside the handle jumps the value to the pointer; a press on
// the handle keeps the grip offset, so the handle does not jump. Dragging starts at once (no
// threshold). onValueChanged fires for every change, by input or by setValue.
// Main thread only.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace Engine::UI {

class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value() const { return _value; }
    void setValue(float v) { Set(v, true); }
    // Sets the value without raising onValueChanged.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float minValue() const { return _min; }
    void setMinValue(float v);
    float maxValue() const { return _max; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return _whole; }
    void setWholeNumbers(bool v);
    Direction direction() const { return _direction; }
    void setDirection(Direction d);
    float normalizedValue() const;
    void setNormalizedValue(float v);

    RectTransform* fillRect() const { return _fill.Get(); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return _handle.Get(); }
    void setHandleRect(RectTransform* r);

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

    // query: "value", "normalizedValue", plus the Selectable's keys.
    void WriteState(nlohmann::json& out) const override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int axis() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
    RectTransform* clickRect() const;

    float _min = 0, _max = 1, _value = 0;
    bool _whole = false;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fill, _handle;
    Vec2 _offset{0, 0};
};

}  // namespace Engine::UI
