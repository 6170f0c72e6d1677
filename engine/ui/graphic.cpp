/*
 * Works out a graphic's colour when it is asked for: a fade is stored only as two colours, a start
 * time and a length, and reading the tint interpolates between them.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {
namespace {
double Now(bool realTime) { return realTime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble(); }
}  // namespace

// Starts from the tint visible right now, so interrupting a fade causes no jump. That read must
// come first, as the lines after it overwrite the running fade.
void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    _tintFrom = tintColor();
    _tintTo = target;
    _tintRealTime = ignoreTimeScale;
    _tintStart = Now(ignoreTimeScale);
    _tintDuration = std::max(0.0f, duration);
}

// A quarter into a fade from white to black this gives 0.75 grey; a zero duration skips the
// division.
Color Graphic::tintColor() const {
    if (_tintDuration <= 0) return _tintTo;
    const double t = (Now(_tintRealTime) - _tintStart) / _tintDuration;
    if (t >= 1) return _tintTo;
    return Color::Lerp(_tintFrom, _tintTo, static_cast<float>(std::max(0.0, t)));
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = _color * tintColor();
    c.a *= groupAlpha;
    return c;
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::IsRaycastHit(Vec2 local) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(local);
}

std::function<void()> Graphic::PrepareDraw(const UIDrawContext&) { return {}; }

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void Graphic::WriteState(nlohmann::json& out) const {
    const Color c = _color * tintColor();
    out["colour"] = {c.R8(), c.G8(), c.B8(), c.A8()};
    out["raycastTarget"] = _raycastTarget;
}

}  // namespace Engine::UI
