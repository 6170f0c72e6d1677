#pragma once
// Fits a character into a screen rectangle: the character's root moves under the rectangle and
// is animated to its position and to the uniform scale at which a marked part of the character
// (the whole body, or head and shoulders) is as tall as the rectangle.
//
//   scaler.FitBody(slotRect);        // feet-to-head fills slotRect's height
//   scaler.FitBodyUpper(portrait);   // head and shoulders fill it; the feet fall below
//
// The marks are rect transforms on the character (authored, at scale 1 of the root). Heights
// are read in each rect's own units; positions are world positions. A running fit is stopped
// first; the fit's tweens are killed when this component is destroyed. A duration of 0 places
// the root at once. Main thread only.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace Game {

class CharacterScaler : public Engine::Component {
public:
    // ---- authored (set before the object is created) ----
    void setRtBoundsBody(Engine::UI::RectTransform* rect) { _rtBoundsBody = rect; }
    void setRtBoundsBodyUpper(Engine::UI::RectTransform* rect) { _rtBoundsBodyUpper = rect; }
    // The character's root (null: this component's object).
    void setRoot(Engine::GameObject* root) { _root = root; }
    float fitDuration() const { return _fitDuration; }
    void setFitDuration(float seconds) { _fitDuration = seconds < 0 ? 0 : seconds; }
    Engine::Ease fitEase() const { return _fitEase; }
    void setFitEase(Engine::Ease ease) { _fitEase = ease; }
    bool selfFitBodyAtStart() const { return _selfFitBodyAtStart; }
    void setSelfFitBodyAtStart(bool v) { _selfFitBodyAtStart = v; }

    // The whole body fills `target`'s height, the root at the target's position.
    void FitBody(Engine::UI::RectTransform& target);
    // Head and shoulders fill `target`'s height; the end position is moved down so that the
    // upper body, not the feet, lands on the target.
    void FitBodyUpper(Engine::UI::RectTransform& target);
    // Stops a running fit where it is.
    void Stop();
    bool isFitting() const;

    // The fit's end values: the scale s = target height / mark height, and the root's end
    // position = target position - (0, s * targetScaleY * (markY - rootY) / |rootScaleX|)
    // (the offset term only for the upper-body fit; positions in world units).
    struct Fit {
        float scale = 1;
        Engine::Vec3 position;
    };
    static Fit Compute(float targetHeight, float markHeight, Engine::Vec3 targetPosition, float targetScaleY);
    static Fit ComputeUpper(float targetHeight, float markHeight, Engine::Vec3 targetPosition, float targetScaleY,
                            float markY, float rootY, float rootScaleX);

protected:
    void Awake() override;
    void OnDestroy() override { Stop(); }

private:
    Engine::GameObject* Root() const;
    void Animate(Engine::UI::RectTransform& target, const Fit& fit);

    Engine::Ref<Engine::UI::RectTransform> _rtBoundsBody, _rtBoundsBodyUpper;
    Engine::Ref<Engine::GameObject> _root;
    float _fitDuration = 0.3f;
    Engine::Ease _fitEase = Engine::Ease::OutSine;
    bool _selfFitBodyAtStart = false;
    Engine::Tween _move, _scale;
};

}  // namespace Game
