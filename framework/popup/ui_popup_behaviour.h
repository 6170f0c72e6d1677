#pragma once
// The component every popup carries: the global popup stack, the opening and closing
// animation and the close rules.
//
// Life of a popup: created (pushed on the stack, enabled, opening) -> shown (onShow) -> closing
// (onClose, disabled, its animation playing backwards) -> destroyed (onClosed, off the stack).
//
// - Creating a popup disables the popup below it (component and UI group interactable flag);
//   destroying the top popup enables the one below again. Only an enabled, interactable popup
//   reacts to the back key (Escape), so only the top-most popup takes input.
// - The animation is one tween sequence on real time (popups open and close while the game's
//   time scale is 0). With both durations above 0 it holds the tweens of the object's
//   UIPopupTransition components, all starting together; closing plays it backwards at speed
//   openDuration / closeDuration. Otherwise it is a 1-second interval played at 1 / duration,
//   or jumped over when that duration is 0 or less.
// - A close request while the animation plays (opening, or already closing) is ignored, not
//   queued. Close() also obeys allowClose(); ForceClose() does not.
//
// Template builders set the durations and allowClose before the popup wakes. Events fire on
// the main thread: onShow when the opening has finished, onClose when closing begins, onClosed
// from the destruction of the popup object (at the end of the frame its closing finished).
// Main thread only.
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"
#include "engine/ui/canvas_group.h"
#include "framework/singletons/cached_component.h"

namespace Zintra::Framework {

class UIPopupBehaviour : public CachedComponent {
public:
    float openDuration() const { return _openDuration; }
    void setOpenDuration(float seconds) { _openDuration = seconds; }
    float closeDuration() const { return _closeDuration; }
    void setCloseDuration(float seconds) { _closeDuration = seconds; }
    // The back key, the background tap and Close() may close this popup.
    bool allowClose() const { return _allowClose; }
    void setAllowClose(bool allow) { _allowClose = allow; }

    // The popup's UI group (added when the template has none); its interactable flag gates
    // all input to the popup. Null only before the popup woke.
    Engine::UI::CanvasGroup* canvasGroup() const;
    // The popup's one animation (played forwards to open, backwards to close).
    const Engine::Sequence& sequence() const { return _sequence; }
    bool isShown() const { return _shown; }
    bool isClosing() const { return _closing; }

    Engine::Event<> onShow;     // the opening animation has finished
    Engine::Event<> onClose;    // closing begins
    Engine::Event<> onClosed;   // the popup object is being destroyed

    // Live popups on the stack.
    static int popupCount();
    // The most recent popup, or nullptr.
    static UIPopupBehaviour* top();

    // Closes when allowClose() is true; else does nothing.
    void Close();
    // Closes whatever allowClose() says.
    void ForceClose();
    // Sets the component's enabled state (which gates the back-key check) and the UI group's
    // interactable flag together.
    void SetEnabled(bool enabled);

protected:
    // Creation step: UI group, push on the stack, build and start the animation. Subclasses
    // call the base first.
    void Awake() override;
    // Destruction step: off the stack, the popup below enabled again, onClosed. Subclasses call
    // the base first.
    void OnDestroy() override;
    void Update() override;

    // The one closing path (Close, ForceClose, back key, background tap, confirm buttons).
    void HandleClose();
    // False while the animation plays or once closing began: a close request would be ignored.
    bool CanClose() const;

private:
    void BuildSequence();
    void HandleShown();
    void HandleRewound();

    static inline std::vector<Engine::Ref<UIPopupBehaviour>> s_popupStack;   // most recent last

    float _openDuration = 0.2f;    // seconds
    float _closeDuration = 0.2f;   // seconds
    bool _allowClose = true;
    Engine::Sequence _sequence;
    Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
    bool _shown = false;
    bool _closing = false;
    bool _destroyRequested = false;
};

}  // namespace Zintra::Framework
