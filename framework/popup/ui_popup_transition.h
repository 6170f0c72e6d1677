#pragma once
// Pieces of a popup's opening animation. Each UIPopupTransition on the popup object adds one
// tween to the popup's sequence while the popup wakes (in component order; all start together);
// closing plays the same tweens backwards. Each sets its target to the start value at once.
//
//   UIPopupTransitionBackground  a full-screen dimmer "BG" just behind the popup, alpha 0 ->
//                                color().a over openDuration x durationRatio, linear; tapping it
//                                closes the popup (when closeOnClick and the popup allows it and
//                                is the popup taking input); destroyed with the popup
//   UIPopupTransitionFade        the popup's UI group alpha 0 -> 1 over openDuration x ratio,
//                                with the tween library's default ease
//   UIPopupTransitionMove        a rect's anchored position startPos -> endPos (no snapping)
//   UIPopupTransitionScale       x and y scale startScale -> 1 (z unchanged at the start)
//
// Template builders set the fields before the popup wakes. Main thread only.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace Zintra::Framework {

class UIPopupBehaviour;

class UIPopupTransition : public Engine::Component {
public:
    // The tween to add to the popup's opening, or an empty handle for none. Called once, from
    // the popup's creation step.
    virtual Engine::Tween ConstructTransition(UIPopupBehaviour& popup) = 0;
};

class UIPopupTransitionBackground final : public UIPopupTransition {
public:
    UIPopupTransitionBackground() = default;
    // A copy keeps the settings; its dimmer is its own, made when its popup wakes.
    UIPopupTransitionBackground(const UIPopupTransitionBackground& other)
        : UIPopupTransition(other), _closeOnClick(other._closeOnClick), _color(other._color),
          _durationRatio(other._durationRatio) {}
    UIPopupTransitionBackground& operator=(const UIPopupTransitionBackground&) = delete;

    bool closeOnClick() const { return _closeOnClick; }
    void setCloseOnClick(bool v) { _closeOnClick = v; }
    Engine::Color color() const { return _color; }
    void setColor(Engine::Color c) { _color = c; }
    float durationRatio() const { return _durationRatio; }
    void setDurationRatio(float r) { _durationRatio = r; }
    // The dimmer once made; null before and after the popup's life.
    Engine::GameObject* background() const { return _objBG.Get(); }

    Engine::Tween ConstructTransition(UIPopupBehaviour& popup) override;

protected:
    void OnDestroy() override;

private:
    void HandlePopupClosed();
    void BtnBackground_OnClick();
    void DestroyBackground();

    bool _closeOnClick = true;
    Engine::Color _color{0, 0, 0, 0.6f};
    float _durationRatio = 0.5f;
    Engine::Ref<UIPopupBehaviour> _popup;
    Engine::Ref<Engine::GameObject> _objBG;
    Engine::Connections _backgroundClick;   // a copy of this component holds none
};

class UIPopupTransitionFade final : public UIPopupTransition {
public:
    float durationRatio() const { return _durationRatio; }
    void setDurationRatio(float r) { _durationRatio = r; }

    Engine::Tween ConstructTransition(UIPopupBehaviour& popup) override;

private:
    float _durationRatio = 1;
};

class UIPopupTransitionMove final : public UIPopupTransition {
public:
    // The rect to move; null: the rect of this component's own object.
    Engine::UI::RectTransform* target() const { return _target.Get(); }
    void setTarget(Engine::UI::RectTransform* rect) { _target = rect; }
    Engine::Vec2 startPos() const { return _startPos; }
    void setStartPos(Engine::Vec2 p) { _startPos = p; }
    Engine::Vec2 endPos() const { return _endPos; }
    void setEndPos(Engine::Vec2 p) { _endPos = p; }
    Engine::Ease ease() const { return _ease; }
    void setEase(Engine::Ease e) { _ease = e; }
    float durationRatio() const { return _durationRatio; }
    void setDurationRatio(float r) { _durationRatio = r; }

    Engine::Tween ConstructTransition(UIPopupBehaviour& popup) override;

private:
    Engine::Ref<Engine::UI::RectTransform> _target;
    Engine::Vec2 _startPos{0, 0};
    Engine::Vec2 _endPos{0, 0};
    Engine::Ease _ease = Engine::Ease::OutBack;
    float _durationRatio = 1;
};

class UIPopupTransitionScale final : public UIPopupTransition {
public:
    // The object to scale; null: the popup's own object.
    Engine::GameObject* target() const { return _target.Get(); }
    void setTarget(Engine::GameObject* object) { _target = object; }
    float startScale() const { return _startScale; }
    void setStartScale(float s) { _startScale = s; }
    Engine::Ease ease() const { return _ease; }
    void setEase(Engine::Ease e) { _ease = e; }
    float scaleDurationRatio() const { return _scaleDurationRatio; }
    void setScaleDurationRatio(float r) { _scaleDurationRatio = r; }

    Engine::Tween ConstructTransition(UIPopupBehaviour& popup) override;

private:
    Engine::Ref<Engine::GameObject> _target;
    float _startScale = 0.3f;
    Engine::Ease _ease = Engine::Ease::OutBack;
    float _scaleDurationRatio = 1;
};

}  // namespace Zintra::Framework
