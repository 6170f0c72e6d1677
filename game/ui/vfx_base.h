#pragma once
// Pooled visual effects. A VFXBase keeps the effect objects it made and reuses those that have
// finished: an effect object deactivates itself when its animation ends (VFXPlayOnce does so),
// and only inactive ones are reused.
//
//   GetPoolObject()  the first pooled object that is not active in the visible hierarchy,
//                    activated; when there is none, a new copy of the effect template (the
//                    Engine::Template named effectTemplate()) made under this component's
//                    object and added to the pool. nullptr, with a log line, without a template.
//
// Pooled objects may be moved elsewhere by subclasses; the pool lives as long as this
// component, and objects destroyed with another parent drop out of it. Main thread only.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/sequence.h"
#include "framework/singletons/cached_component.h"

namespace Game {

class VFXBase : public Zintra::Framework::CachedComponent {
public:
    VFXBase() = default;
    VFXBase(const VFXBase& other) : Zintra::Framework::CachedComponent(other), _effectTemplate(other._effectTemplate) {}
    VFXBase& operator=(const VFXBase&) = delete;

    const std::string& effectTemplate() const { return _effectTemplate; }
    void setEffectTemplate(std::string name) { _effectTemplate = std::move(name); }

    Engine::GameObject* GetPoolObject();
    // Live pooled objects (those destroyed elsewhere are left out).
    std::vector<Engine::GameObject*> pool() const;

protected:
    // Deactivates every pooled object.
    void HideAll();

private:
    std::string _effectTemplate;
    std::vector<Engine::Ref<Engine::GameObject>> _pool;
};

// The animation of a simple effect object: every time it is enabled it pops from startScale to
// endScale over duration (OutQuart), turning by spin degrees, and fades its CanvasGroup out over
// the second half, on real time; then it deactivates its object so that the pool may reuse it.
class VFXPlayOnce final : public Zintra::Framework::CachedComponent {
public:
    struct Animation {
        float duration = 0.45f;   // seconds
        float startScale = 0.35f;
        float endScale = 1.15f;
        float spin = 0;           // degrees
    };
    const Animation& animation() const { return _animation; }
    void setAnimation(const Animation& animation) { _animation = animation; }

protected:
    void OnEnable() override;
    void OnDisable() override { _sequence.Kill(); }
    void OnDestroy() override { _sequence.Kill(); }

private:
    Animation _animation;
    Engine::Sequence _sequence;
};

}  // namespace Game
