/*
 * Moves a content rect inside a viewport by writing its anchoredPosition, in answer to drags,
 * wheel turns, calls from code and a settling step each frame. Range works out afresh which
 * positions an axis allows; the rest correct against it through Offset or convert it to the 0..1
 * scale. While a drag places the content directly, LateUpdate measures its speed into _velocity,
 * then uses that speed to glide or spring back once _dragging is off. LateUpdate ends by comparing
 * a snapshot with the previous one, so listeners hear of a change at most once a frame, whatever
 * caused it.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {
namespace {

float At(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// How far the content gives when pulled overStretching units past an end. It begins at 0.55 units
// per unit pulled and flattens out below viewSize: 300 units over an 800 view give about 137.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    const float sign = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

// One step of a critically damped spring, where e approximates exp(-x) so that long frames stay
// stable. velocity is both read and updated, so it must be carried over to the next step.
// smoothTime has a floor because omega divides by it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

// Distance below which an elastic return lands on the end exactly.
constexpr float SNAP_DISTANCE = 0.5f;

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

// Switching off in mid-drag ends the drag but keeps _velocity, so LateUpdate settles the content
// as after a release. Switching on again does not resume it: OnDrag waits for a new OnBeginDrag.
void ScrollRect::setInputEnabled(bool v) {
    _inputEnabled = v;
    if (!v) _dragging = false;
}

// Returns false and leaves out untouched without a content or viewport. Example: a view spanning
// -400..400 and a 2000 tall content hung from its top, which spans -1600..400 at position 0. Then
// atMin = -400 + 1600 = 1200, atMax = 400 - 400 = 0, and positions 0..1200 are allowed.
bool ScrollRect::Range(int axis, AxisRange& out) const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    const Rect view = v->rect();
    // The content's extent in viewport space at anchoredPosition 0: moving anchoredPosition
    // moves it one for one, so the end positions come out exactly the same every frame.
    float kmin = 0, kmax = 0;
    const Rect cr = c->rect();
    const Vec2 corners[4] = {{cr.x, cr.y}, {cr.x, cr.y + cr.height}, {cr.x + cr.width, cr.y + cr.height}, {cr.x + cr.width, cr.y}};
    Affine2D m;
    if (c->parentRect() == v) {
        const Vec3 scale = c->transform().localScale();
        m = Affine2D::TRS(c->anchorReference(), c->transform().localEulerAngles().z, {scale.x, scale.y});
    } else {
        // Content deeper below the viewport: measure through the canvas (not exact at the ends).
        m = v->LocalToCanvas().Inverse() * c->LocalToCanvas();
        // The matrix includes the present scroll position; taking it off gives the placement at
        // position 0, as in the branch above.
        const Vec2 p = c->anchoredPosition();
        m.tx -= p.x;
        m.ty -= p.y;
    }
    // Rotation or a negative scale can make a different corner the outermost one, so the extent is
    // taken over all four.
    for (int i = 0; i < 4; ++i) {
        const float value = At(m.Apply(corners[i]), axis);
        if (i == 0) kmin = kmax = value;
        kmin = std::min(kmin, value);
        kmax = std::max(kmax, value);
    }
    const float viewMin = axis == 0 ? view.x : view.y;
    const float viewMax = axis == 0 ? view.x + view.width : view.y + view.height;
    out.viewSize = viewMax - viewMin;
    out.atMin = viewMin - kmin;
    out.atMax = viewMax - kmax;
    out.fits = (kmax - kmin) <= out.viewSize;
    if (!out.fits) {
        // For content larger than the view atMax is the smaller value, which keeps lo <= hi as
        // std::clamp in Offset requires.
        out.lo = out.atMax;
        out.hi = out.atMin;
    } else {
        const float pivot = At(c->pivot(), axis);
        // Content that fits has a single allowed position. A pivot of 0.5 rests halfway between
        // the ends; 0 and 1 take an end directly, without rounding.
        const float rest = pivot <= 0 ? out.atMin : pivot >= 1 ? out.atMax : out.atMin + (out.atMax - out.atMin) * pivot;
        out.lo = out.hi = rest;
    }
    return true;
}

// The fits check also avoids dividing by zero, as atMin equals atMax when content and view are the
// same size. With ends 1200 and 0, position 900 reads 300 / 1200 = 0.25.
float ScrollRect::NormalizedPosition(int axis) const {
    AxisRange r;
    if (!Range(axis, r) || r.fits) return 0;
    const float p = At(content()->anchoredPosition(), axis);
    return (r.atMin - p) / (r.atMin - r.atMax);
}

// The value is not clamped: outside 0..1 it puts the content past an end, for LateUpdate to
// correct as the movement type asks. _velocity is kept, so a running glide goes on from the new
// place.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    AxisRange r;
    if (!Range(axis, r) || r.fits) return;
    const float p = value == 0 ? r.atMin : value == 1 ? r.atMax : r.atMin + (r.atMax - r.atMin) * value;
    Vec2 pos = content()->anchoredPosition();
    Set(pos, axis, p);
    content()->setAnchoredPosition(pos);
}

void ScrollRect::setNormalizedPosition(Vec2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// The sign points back into the range: with 0..1200 allowed, 1350 gives -150 and -300 gives 300.
float ScrollRect::Offset(int axis, float p) const {
    if (_movement == MovementType::Unrestricted) return 0;
    AxisRange r;
    if (!Range(axis, r)) return 0;
    return std::clamp(p, r.lo, r.hi) - p;
}

bool ScrollRect::LocalCursor(const PointerEventData& e, Vec2& out) const {
    RectTransform* v = viewport();
    return v && v->ScreenPointToLocal(e.position, out);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!_inputEnabled || !isActiveAndEnabled() || !content()) return;
    if (!LocalCursor(e, _pointerStart)) return;
    _contentStart = content()->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || !_inputEnabled || !content()) return;
    Vec2 cursor;
    if (!LocalCursor(e, cursor)) return;
    // Measured from the start of the drag, not from the last event, so pull absorbed at an end is
    // not forgotten and the content stays tied to the pointer when it comes back.
    const Vec2 delta = cursor - _pointerStart;
    Vec2 pos = content()->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (!ScrollsAxis(axis)) continue;
        float p = At(_contentStart, axis) + At(delta, axis);
        const float offset = Offset(axis, p);
        if (offset != 0) {
            AxisRange r;
            // Cannot fail here, since a non-zero offset means Range has just succeeded. The
            // position goes to the end first, then Elastic gives part of the pull back: -300
            // becomes 0, then about -137 in an 800 view.
            Range(axis, r);
            p += offset;
            if (_movement == MovementType::Elastic) p -= RubberDelta(offset, r.viewSize);
        }
        Set(pos, axis, p);
    }
    content()->setAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!_inputEnabled || !isActiveAndEnabled() || !content() || _dragging) return;
    // Content moves up (y up) to show what is below: a turn towards the user (y < 0) does it.
    Vec2 move{-e.scrollDelta.x * _scrollSensitivity, -e.scrollDelta.y * _scrollSensitivity};
    if (_horizontal && !_vertical) {
        // Sideways only: the wheel's turn towards the user goes on to the right (content left).
        if (std::fabs(e.scrollDelta.y) > std::fabs(e.scrollDelta.x)) move.x = e.scrollDelta.y * _scrollSensitivity;
        move.y = 0;
    } else if (_vertical && !_horizontal) {
        move.x = 0;
    }
    Vec2 pos = content()->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (!ScrollsAxis(axis)) continue;
        const float p = At(pos, axis) + At(move, axis);
        // Applied for Elastic too, so the wheel never stretches the content.
        Set(pos, axis, p + Offset(axis, p));
        Set(_velocity, axis, 0);
    }
    content()->setAnchoredPosition(pos);
}

// Makes the next LateUpdate record a snapshot without raising the event.
void ScrollRect::OnEnable() { _havePrev = false; }

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {0, 0};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    Vec2 pos = c->anchoredPosition();
    if (!_dragging && dt > 0) {
        bool moved = false;
        for (int axis = 0; axis < 2; ++axis) {
            if (!ScrollsAxis(axis)) {
                Set(_velocity, axis, 0);
                continue;
            }
            float p = At(pos, axis);
            float v = At(_velocity, axis);
            const float offset = Offset(axis, p);
            if (offset == 0 && v == 0) continue;
            moved = true;
            if (_movement == MovementType::Elastic && offset != 0) {
                const float target = p + offset;
                p = SmoothDamp(p, target, v, _elasticity, dt);
                // The spring only creeps closer, so the last bit is jumped; the offset is then 0
                // and the axis can come to rest.
                if (std::fabs(target - p) < SNAP_DISTANCE) {
                    p = target;
                    v = 0;
                }
                if (std::fabs(v) < 1) v = 0;
            } else if (_inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate. Decay
                // alone never reaches 0, hence the cutoff below 1 unit per second.
                v *= std::pow(_deceleration, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
            if (_movement == MovementType::Clamped) {
                // Checked again because the glide above may have just crossed an end.
                const float o = Offset(axis, p);
                if (o != 0) {
                    p += o;
                    v = 0;
                }
            }
            Set(pos, axis, p);
            Set(_velocity, axis, v);
        }
        if (moved) c->setAnchoredPosition(pos);
    }
    // Blends towards the newest speed, by 0.2 at dt = 0.02, so one uneven frame does not decide
    // the glide after release.
    if (_dragging && _inertia && dt > 0) {
        const Vec2 now = c->anchoredPosition();
        const Vec2 fresh = (now - _prevPosition) / dt;
        const float t = std::min(1.0f, dt * 10);
        _velocity = Vec2::Lerp(_velocity, fresh, t);
    }
    _prevPosition = c->anchoredPosition();
    const Snapshot now = Take();
    if (!_havePrev || !(now == _prev)) {
        const bool first = !_havePrev;
        // Stored before the event is raised, so a listener that moves the content causes another
        // event next frame, not a nested one.
        _prev = now;
        _havePrev = true;
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
}

bool ScrollRect::Snapshot::operator==(const Snapshot& o) const {
    auto same = [](const AxisRange& a, const AxisRange& b) {
        return a.atMin == b.atMin && a.atMax == b.atMax && a.viewSize == b.viewSize;
    };
    return position == o.position && same(x, o.x) && same(y, o.y);
}

ScrollRect::Snapshot ScrollRect::Take() const {
    Snapshot s;
    if (RectTransform* c = content()) s.position = c->anchoredPosition();
    Range(0, s.x);
    Range(1, s.y);
    return s;
}

void ScrollRect::WriteState(nlohmann::json& out) const {
    const Vec2 n = normalizedPosition();
    out["normalizedPosition"] = {n.x, n.y};
    out["velocity"] = {_velocity.x, _velocity.y};
    out["dragging"] = _dragging;
}

}  // namespace Engine::UI
