/*
 * Fades the CanvasGroup of its own object by named clips, one tween at a time. Play finds the
 * clip, adds the group if the object has none, kills the running tween, and then either jumps to
 * the end alpha or starts a new fade.
 */
#include "framework/scenes/canvas_group_animator.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"

namespace Zintra::Framework {

void CanvasGroupAnimator::AddClip(Clip clip) {
    for (Clip& c : _clips)
        if (c.name == clip.name) {
            c = std::move(clip);
            return;
        }
    // May reallocate the list, so a pointer from an earlier FindClip must not be used after this.
    _clips.push_back(std::move(clip));
}

const CanvasGroupAnimator::Clip* CanvasGroupAnimator::FindClip(std::string_view name) const {
    for (const Clip& c : _clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool CanvasGroupAnimator::Play(std::string_view name, float speed) {
    const Clip* clip = FindClip(name);
    if (!clip) return false;
    Engine::UI::CanvasGroup* group = gameObject().GetComponent<Engine::UI::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<Engine::UI::CanvasGroup>();
    _tween.Kill();
    _current = clip->name;
    if (std::isinf(speed) || clip->length <= 0) {
        group->setAlpha(clip->toAlpha);
        return true;
    }
    group->setAlpha(clip->fromAlpha);
    // A 1 s clip at speed 2 takes 0.5 s. A negative speed counts as 0 and holds fromAlpha.
    _tween = Engine::UI::TweenFade(*group, clip->toAlpha, clip->length)
                 .SetEase(clip->ease)
                 .SetUpdate(true)
                 .SetTimeScale(speed > 0 ? speed : 0);
    return true;
}

void CanvasGroupAnimator::Stop() { _tween.Kill(); }

}  // namespace Zintra::Framework
