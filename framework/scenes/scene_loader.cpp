/*
 * Drives a scene change through a state machine, with one delayed call pending at a time. Load
 * enters FadeIn, whose timer ends in FadeInDone; Loading is left by polling from Update; FadeOut's
 * timer ends in FadeOutDone, which returns to Idle and hides the object. Construct has to run
 * before Load, since it builds the machine.
 */
#include "framework/scenes/scene_loader.h"

#include <limits>

#include "engine/core/game_object.h"
#include "framework/scenes/canvas_group_animator.h"
#include "framework/scenes/z_factory.h"
#include "platform/core/log.h"

namespace Zintra::Framework {

const char* LabelName(SceneLoader::State state) {
    switch (state) {
        case SceneLoader::State::Idle: return "Idle";
        case SceneLoader::State::FadeIn: return "FadeIn";
        case SceneLoader::State::Loading: return "Loading";
        case SceneLoader::State::FadeOut: return "FadeOut";
    }
    return "?";
}

namespace {
// A clip played in `duration` seconds; a duration of 0 or less jumps straight to its end.
float SpeedFor(float clipLength, float duration) {
    // A 1 s clip to be shown in 0.25 s gets speed 4. The infinite speed is the value
    // CanvasGroupAnimator::Play treats as a jump to the end alpha.
    return duration > 0 ? clipLength / duration : std::numeric_limits<float>::infinity();
}
}  // namespace

SceneLoader::State SceneLoader::state() const {
    return _stateMachine && _stateMachine->hasCurrentState() ? _stateMachine->currentState() : State::Idle;
}

void SceneLoader::Construct() {
    _animator = gameObject().GetComponentInChildren<CanvasGroupAnimator>(true);
    _fadeInAnimSpeed = _fadeOutAnimSpeed = 0;
    if (CanvasGroupAnimator* animator = _animator.Get()) {
        // Speeds are worked out once here, while the timers read ZFactory at each transition.
        // Durations changed after Construct therefore alter the timers but not the clips.
        for (const CanvasGroupAnimator::Clip& clip : animator->clips()) {
            if (clip.name == s_fadeIn) _fadeInAnimSpeed = SpeedFor(clip.length, ZFactory::sceneTransitionFadeInDuration());
            if (clip.name == s_fadeOut) _fadeOutAnimSpeed = SpeedFor(clip.length, ZFactory::sceneTransitionFadeOutDuration());
        }
    }
    _stateMachine = std::make_unique<StateMachine<State>>();
    _stateMachine->AddState(State::FadeIn, [this] { FadeIn_OnStart(); });
    _stateMachine->AddState(State::Loading, {}, [this] { Loading_OnUpdate(); });
    _stateMachine->AddState(State::FadeOut, [this] { FadeOut_OnStart(); });
    _stateMachine->AddState(State::Idle);
    _stateMachine->ChangeState(State::Idle);
}

void SceneLoader::Start() {
    // Hidden until the first request, unless that request came before this first frame.
    if (state() == State::Idle) gameObject().SetActive(false);
}

void SceneLoader::Update() {
    if (_stateMachine) _stateMachine->Update();
}

void SceneLoader::Load(int sceneIndex) {
    if (!_stateMachine) {
        Platform::Log::Warning("SceneLoader: Load before Construct is ignored");
        return;
    }
    if (state() != State::Idle) return;
    // Start and FadeOutDone hide the object, so it is shown again before FadeIn starts its clip.
    gameObject().SetActive(true);
    _sceneIndex = sceneIndex;
    _stateMachine->ChangeState(State::FadeIn);
}

void SceneLoader::Reload() {
    const Engine::Scene* active = Engine::SceneManager::ActiveScene();
    if (!active) {
        Platform::Log::Warning("SceneLoader: there is no active scene to reload");
        return;
    }
    Load(active->buildIndex());
}

void SceneLoader::After(float seconds, void (SceneLoader::*then)()) {
    // Replaces any pending change, so two timers can't both move the state machine. The link ties
    // the call to this object's life, because the lambda holds this.
    _tween.Kill();
    _tween = Engine::Tween::DelayedCall(seconds, [this, then] { (this->*then)(); }, true);
    _tween.SetLink(gameObject());
}

void SceneLoader::FadeIn_OnStart() {
    _sceneAsync = Engine::SceneManager::LoadSceneAsync(_sceneIndex);
    // Must come before the fade timer starts: the old scene stays in place until FadeInDone
    // permits the switch.
    _sceneAsync->setAllowSceneActivation(false);
    if (CanvasGroupAnimator* animator = _animator.Get()) animator->Play(s_fadeIn, _fadeInAnimSpeed);
    // With a fade-in of 0.5 s and a load time of 1 s, FadeInDone runs after 1.5 s, even if the
    // scene was loaded sooner. A slower load is waited for in Loading.
    After(ZFactory::sceneTransitionFadeInDuration() + ZFactory::sceneTransitionLoadDuration(), &SceneLoader::FadeInDone);
}

void SceneLoader::FadeInDone() {
    _stateMachine->ChangeState(State::Loading);
    if (_sceneAsync) _sceneAsync->setAllowSceneActivation(true);
}

void SceneLoader::Loading_OnUpdate() {
    // A missing operation counts as done, so the loader goes on to uncover the screen and does not
    // stay in Loading.
    if (!_sceneAsync || _sceneAsync->isDone()) _stateMachine->ChangeState(State::FadeOut);
}

void SceneLoader::FadeOut_OnStart() {
    _sceneAsync.reset();
    if (CanvasGroupAnimator* animator = _animator.Get()) animator->Play(s_fadeOut, _fadeOutAnimSpeed);
    After(ZFactory::sceneTransitionFadeOutDuration(), &SceneLoader::FadeOutDone);
}

void SceneLoader::FadeOutDone() {
    // Back to Idle first, since Load drops requests in any other state; the next Load shows the
    // object again.
    _stateMachine->ChangeState(State::Idle);
    gameObject().SetActive(false);
}

void SceneLoader::OnDestroy() { _tween.Kill(); }

}  // namespace Zintra::Framework
