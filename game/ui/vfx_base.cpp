/*
 * Pools effect objects and plays their animation. GetPoolObject activates an idle object or makes
 * a new one; activation runs VFXPlayOnce::OnEnable, which builds the sequence, and its last step
 * deactivates the object. That inactive state is what marks an object as free, so an effect that
 * never deactivates itself is not reused and the pool keeps growing.
 */
#include "game/ui/vfx_base.h"

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "platform/core/log.h"

namespace Game {

Engine::GameObject* VFXBase::GetPoolObject() {
    // References to destroyed objects stay in the list and are skipped, as are objects already due
    // for destruction.
    for (auto& ref : _pool)
        if (Engine::GameObject* go = ref.Get(); go && !go->activeInHierarchy() && !go->isDestroyRequested()) {
            go->SetActive(true);
            return go;
        }
    if (_effectTemplate.empty() || !Engine::Template::Has(_effectTemplate)) {
        Platform::Log::Warning(TypeName() + " on " + gameObject().Path() + ": no effect template \"" + _effectTemplate + "\"");
        return nullptr;
    }
    Engine::GameObject& made = Engine::Instantiate(_effectTemplate, &gameObject());
    made.SetActive(true);
    _pool.emplace_back(made);
    return &made;
}

std::vector<Engine::GameObject*> VFXBase::pool() const {
    std::vector<Engine::GameObject*> out;
    for (auto& ref : _pool)
        if (Engine::GameObject* go = ref.Get()) out.push_back(go);
    return out;
}

// Deactivating an effect also stops it, since VFXPlayOnce kills its sequence in OnDisable, and
// frees it for reuse.
void VFXBase::HideAll() {
    for (auto& ref : _pool)
        if (Engine::GameObject* go = ref.Get()) go->SetActive(false);
}

void VFXPlayOnce::OnEnable() {
    _sequence.Kill();
    const Animation& a = _animation;
    Engine::Transform& t = transform();
    // A reused object still has the scale, rotation and alpha its last run ended with, so all
    // three are reset first.
    t.setLocalScale({a.startScale, a.startScale, 1});
    t.setLocalEulerAngles({0, 0, 0});
    Engine::UI::CanvasGroup* group = gameObject().GetComponent<Engine::UI::CanvasGroup>();
    if (group) group->setAlpha(1);

    _sequence = Engine::Sequence::Create();
    _sequence.Append(
        Engine::TweenLocalScale(t, Engine::Vec3{a.endScale, a.endScale, 1}, a.duration).SetEase(Engine::Ease::OutQuart));
    if (a.spin != 0)
        _sequence.Join(Engine::TweenLocalRotation(t, {0, 0, a.spin}, a.duration, Engine::RotateMode::FastBeyond360));
    // With a duration of 0.4 the fade starts at 0.2 and lasts 0.2, ending together with the scale;
    // the callback appended below therefore runs after both.
    if (group) _sequence.Insert(a.duration / 2, Engine::UI::TweenFade(*group, 0.0f, a.duration / 2));
    // The callback holds a reference it can test, not a bare pointer, in case the object is gone
    // by then.
    Engine::Ref<Engine::GameObject> self(gameObject());
    _sequence.AppendCallback([self] {
        if (Engine::GameObject* go = self.Get()) go->SetActive(false);
    });
    _sequence.SetUpdate(true).SetLink(*this);
}

}  // namespace Game
