#pragma once
// The scene transition: covers the screen, loads the next scene behind the cover, activates it
// and uncovers it again. One loader (made by SceneLoaderHelper from the template named in
// ZFactory) serves the whole run and survives scene changes.
//
// States: Idle -> (Load) FadeIn -> (fade-in + load time) Loading -> (scene loaded) FadeOut ->
// (fade-out time) Idle.
//   FadeIn   starts loading the scene asynchronously with activation held back, plays the
//            "FadeIn" clip of the first CanvasGroupAnimator on the object or below it, and
//            after sceneTransitionFadeInDuration + sceneTransitionLoadDuration seconds moves to
//            Loading and lets the scene activate
//   Loading  waits, frame by frame, until the load reports done
//   FadeOut  plays the "FadeOut" clip; after sceneTransitionFadeOutDuration seconds, Idle and
//            hidden
// Timers run on real time, so a transition completes while the game's time scale is 0. The
// clips play at clip length / configured duration (0 when the clip is missing: it then does
// not move, and the timers still drive the states). Requests outside Idle are dropped.
// Main thread only.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "framework/scenes/canvas_group_animator.h"
#include "framework/singletons/cached_component.h"
#include "framework/statemachine/state_machine.h"

namespace Zintra::Framework {

class SceneLoader final : public CachedComponent {
public:
    enum class State { Idle = 0, FadeIn = 1, Loading = 2, FadeOut = 3 };

    static inline const std::string s_fadeIn = "FadeIn";
    static inline const std::string s_fadeOut = "FadeOut";

    SceneLoader() = default;
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // One-time set-up: finds the animator, derives the clip speeds, builds the state machine
    // and enters Idle. Called by SceneLoaderHelper.
    void Construct();
    // Starts a transition to the scene with this build index; ignored unless Idle.
    void Load(int sceneIndex);
    // Load with the build index of the active scene.
    void Reload();

    // Idle before Construct.
    State state() const;
    float fadeInAnimSpeed() const { return _fadeInAnimSpeed; }
    float fadeOutAnimSpeed() const { return _fadeOutAnimSpeed; }
    int sceneIndex() const { return _sceneIndex; }
    CanvasGroupAnimator* animator() const { return _animator.Get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FadeIn_OnStart();
    void Loading_OnUpdate();
    void FadeOut_OnStart();
    void After(float seconds, void (SceneLoader::*then)());
    void FadeInDone();
    void FadeOutDone();

    float _fadeInAnimSpeed = 0;
    float _fadeOutAnimSpeed = 0;
    int _sceneIndex = 0;
    std::shared_ptr<Engine::AsyncOperation> _sceneAsync;
    Engine::Ref<CanvasGroupAnimator> _animator;
    std::unique_ptr<StateMachine<State>> _stateMachine;
    Engine::Tween _tween;   // the pending state change
};

const char* LabelName(SceneLoader::State state);

}  // namespace Zintra::Framework
