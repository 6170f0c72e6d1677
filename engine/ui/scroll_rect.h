#pragma once
// A scroll view: a content rect moved inside a viewport by drags, vertically and/or
// horizontally, as in common UI toolkits. The content must be a child of the viewport (the
// viewport defaults to the scroll view's own rect); put a RectMask on the viewport to clip.
//
//   movementType  Unrestricted; Elastic (dragged past an end, the content stretches with a
//                 rubber-band resistance and springs back after release, over about
//                 `elasticity` seconds); Clamped (never past an end)
//   inertia       after release the content keeps its velocity, multiplied by
//                 decelerationRate every second (0.135: it loses 86.5 % per second)
//   normalized position per axis: 0 = the content's left / bottom edge at the viewport's,
//                 1 = its right / top edge at the viewport's. Exactly 0 and 1 at the ends
//                 (clamping and springing back land on the end positions exactly). Content
//                 smaller than the viewport rests at its pivot's side and reads 0.
//   onValueChanged(normalizedPosition) after any frame in which the position or the bounds
//                 changed (LateUpdate).
//   wheel         a wheel turn over the view moves the content by scrollSensitivity canvas
//                 units a notch: turning it towards the user moves a vertical list on down
//                 (as dragging it up does); a view that scrolls sideways only takes the wheel's
//                 turn as sideways (towards the user: on to the right). Never past an end
//                 unless Unrestricted; an inertia glide stops.
//   inputEnabled  false: drags and the wheel are ignored (the view still settles and scrolls
//                 by code).
// Velocities are in canvas units per second, on real time. Main thread only.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"

namespace Engine::UI {

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return _content.Get(); }
    void setContent(RectTransform* content) { _content = content; }
    RectTransform* viewport() const;
    void setViewport(RectTransform* viewport) { _viewport = viewport; }
    bool horizontal() const { return _horizontal; }
    void setHorizontal(bool v) { _horizontal = v; }
    bool vertical() const { return _vertical; }
    void setVertical(bool v) { _vertical = v; }
    MovementType movementType() const { return _movement; }
    void setMovementType(MovementType m) { _movement = m; }
    float elasticity() const { return _elasticity; }
    void setElasticity(float s) { _elasticity = s; }
    bool inertia() const { return _inertia; }
    void setInertia(bool v) { _inertia = v; }
    float decelerationRate() const { return _deceleration; }
    void setDecelerationRate(float r) { _deceleration = r; }
    bool inputEnabled() const { return _inputEnabled; }
    void setInputEnabled(bool v);
    bool dragging() const { return _dragging; }
    float scrollSensitivity() const { return _scrollSensitivity; }
    void setScrollSensitivity(float unitsPerNotch) { _scrollSensitivity = unitsPerNotch; }

    Vec2 velocity() const { return _velocity; }
    void setVelocity(Vec2 v) { _velocity = v; }
    void StopMovement() { _velocity = {0, 0}; }

    Vec2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
    void setNormalizedPosition(Vec2 v);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void setHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void setVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    Event<Vec2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    // query: "normalizedPosition" [x, y], "velocity" [x, y], "dragging".
    void WriteState(nlohmann::json& out) const override;
    std::string TypeName() const override { return "ScrollRect"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Positions of content.anchoredPosition along one axis.
    struct AxisRange {
        float atMin = 0;    // content's min edge at the viewport's min edge (normalized 0)
        float atMax = 0;    // content's max edge at the viewport's max edge (normalized 1)
        float lo = 0, hi = 0;   // allowed range
        float viewSize = 0;
        bool fits = false;  // content no larger than the viewport
    };
    bool Range(int axis, AxisRange& out) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    // Distance to move along `axis` from `p` to be within the allowed range (0 when inside).
    float Offset(int axis, float p) const;
    bool ScrollsAxis(int axis) const { return axis == 0 ? _horizontal : _vertical; }
    bool LocalCursor(const PointerEventData& e, Vec2& out) const;
    struct Snapshot {
        Vec2 position;
        AxisRange x, y;
        bool operator==(const Snapshot& o) const;
    };
    Snapshot Take() const;

    Ref<RectTransform> _content, _viewport;
    bool _horizontal = false, _vertical = true;
    MovementType _movement = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _deceleration = 0.135f;
    bool _inputEnabled = true;
    float _scrollSensitivity = 150;   // canvas units per wheel notch

    Vec2 _velocity{0, 0};
    bool _dragging = false;
    Vec2 _pointerStart{0, 0}, _contentStart{0, 0};
    Vec2 _prevPosition{0, 0};
    Snapshot _prev;
    bool _havePrev = false;
};

}  // namespace Engine::UI
