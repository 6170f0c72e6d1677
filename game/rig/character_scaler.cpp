/*
 * Each fit first stops the running tweens, then turns the heights of the target and the mark into
 * a scale and an end position, using static functions that touch no scene object. One shared step
 * takes that result, moves the root under the target and either places it at once or starts two
 * tweens. Stopping and the running check both work on those two tween handles.
 */
#include "game/rig/character_scaler.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "platform/core/log.h"

namespace Game {

CharacterScaler::Fit CharacterScaler::Compute(float targetHeight, float markHeight, Engine::Vec3 targetPosition, float) {
    Fit fit;
    // A mark without height gives scale 1 instead of a division by zero.
    fit.scale = markHeight > 0 ? targetHeight / markHeight : 1;
    fit.position = targetPosition;
    return fit;
}

CharacterScaler::Fit CharacterScaler::ComputeUpper(float targetHeight, float markHeight, Engine::Vec3 targetPosition,
                                                   float targetScaleY, float markY, float rootY, float rootScaleX) {
    Fit fit = Compute(targetHeight, markHeight, targetPosition, targetScaleY);
    const float rootScale = std::fabs(rootScaleX) > 1e-6f ? std::fabs(rootScaleX) : 1;
    // Dividing by the root's present scale gives the mark's offset at scale 1, which is then
    // scaled to its final size. With scale 2, target scale 0.5 and a mark 300 above a root of
    // scale 1.5: 300 / 1.5 = 200, and 2 * 0.5 * 200 moves the root down 200.
    fit.position.y -= fit.scale * std::fabs(targetScaleY) * ((markY - rootY) / rootScale);
    return fit;
}

Engine::GameObject* CharacterScaler::Root() const {
    if (Engine::GameObject* r = _root.Get()) return r;
    return &gameObject();
}

void CharacterScaler::Stop() {
    _move.Kill();
    _scale.Kill();
}

bool CharacterScaler::isFitting() const { return _move.IsActive() || _scale.IsActive(); }

void CharacterScaler::Animate(Engine::UI::RectTransform& target, const Fit& fit) {
    Engine::GameObject* root = Root();
    // Starts at the target itself, so the root as its own target is refused along with any
    // descendant of it; parenting it there would make a cycle.
    for (const Engine::GameObject* g = &target.gameObject(); g; g = g->parent())
        if (g == root) {
            Platform::Log::Warning("character scaler: cannot fit the character into a rectangle of its own");
            return;
        }
    // Must come before the scale is set: the end scale is local, so it counts relative to the
    // target as parent.
    root->SetParent(&target.gameObject(), true);
    if (_fitDuration <= 0) {
        root->transform().setPosition(fit.position);
        root->transform().setLocalScale({fit.scale, fit.scale, 1});
        return;
    }
    _move = Engine::TweenPosition(root->transform(), fit.position, _fitDuration).SetEase(_fitEase);
    _scale = Engine::TweenLocalScale(root->transform(), fit.scale, _fitDuration).SetEase(_fitEase);
}

void CharacterScaler::FitBody(Engine::UI::RectTransform& target) {
    Stop();
    Engine::UI::RectTransform* mark = _rtBoundsBody.Get();
    if (!mark) {
        Platform::Log::Warning("character scaler: no body bounds to fit by");
        return;
    }
    const Engine::Vec3 at = target.transform().position();
    Animate(target, Compute(target.rect().height, mark->rect().height, at, target.transform().lossyScale().y));
}

void CharacterScaler::FitBodyUpper(Engine::UI::RectTransform& target) {
    Stop();
    Engine::UI::RectTransform* mark = _rtBoundsBodyUpper.Get();
    if (!mark) {
        Platform::Log::Warning("character scaler: no upper-body bounds to fit by");
        return;
    }
    Engine::GameObject* root = Root();
    const Engine::Vec3 at = target.transform().position();
    // The world values of mark and root are read before Animate changes the root's parent.
    const Fit fit = ComputeUpper(target.rect().height, mark->rect().height, at, target.transform().lossyScale().y,
                                 mark->transform().position().y, root->transform().position().y,
                                 root->transform().lossyScale().x);
    Animate(target, fit);
}

void CharacterScaler::Awake() {
    if (!_selfFitBodyAtStart) return;
    if (auto* own = gameObject().GetComponent<Engine::UI::RectTransform>()) FitBody(*own);
}

}  // namespace Game
