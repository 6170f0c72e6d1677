#pragma once
// The short floating message line ("Not enough coins!"): one line object reused for every
// message, drawn above every popup.
//
// Push(text) takes the next slot of the class-wide pool (one slot, so always the same line),
// creating the line from the template s_templateName when the slot is empty (first use, or the
// line was destroyed with its scene). The line becomes the last child of the popup root
// (UIPopupHelper::popupRoot(), else the first root canvas), is activated and shows the text:
// a new message replaces the one showing and restarts the animation from the beginning.
//
// The animation is one tween sequence, built on first use (from timing()) and kept, on real
// time. With h the line's own height and its first child the moving part: the child's anchored
// y is set to h x anchorY.x and its scale to 0; then together the child scales to 1 over
// scaleDuration (scaleEase), the line's opacity goes from 0 to 1 over fadeInDuration and the
// child's anchored y moves to h x anchorY.y over moveDuration (moveEase); then a pause of
// fadeOutDelay; then the opacity goes from 1 to 0 over fadeOutDuration; then the line
// deactivates itself. The sequence is killed when the line is destroyed. The caller passes text
// the player reads, so it comes localised. Main thread only.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/ui/text.h"
#include "framework/singletons/cached_component.h"

namespace Game {

class UINotificationText final : public Zintra::Framework::CachedComponent {
public:
    // The authored look of the animation (seconds; anchorY in fractions of the line's height).
    struct Timing {
        float fadeInDuration = 0.35f;
        float scaleDuration = 0.25f;
        Engine::Ease scaleEase = Engine::Ease::Linear;
        Engine::Vec2 anchorY{0.7f, 0.75f};   // start, end
        float moveDuration = 0.4f;
        Engine::Ease moveEase = Engine::Ease::Linear;
        float fadeOutDelay = 0.5f;
        float fadeOutDuration = 0.9f;
    };

    static constexpr size_t POOL_SIZE = 1;
    // The template the lines are made from (registered by WidgetTemplates::Register; Push
    // registers the default when nothing by that name exists).
    static inline std::string s_templateName = "UINotificationText";

    UINotificationText() = default;
    UINotificationText(const UINotificationText& other);
    UINotificationText& operator=(const UINotificationText&) = delete;

    // Shows `text` on the notification line. Answers the line (valid for the call), or nullptr
    // with a log line when there is no canvas to show it on.
    static UINotificationText* Push(std::string_view text);

    // Writes the text and plays the animation from the beginning.
    void Show(std::string_view text);

    Engine::UI::Text* txtMain() const { return _txtMain.Get(); }
    void setTxtMain(Engine::UI::Text* text) { _txtMain = text; }
    const Engine::Sequence& sequence() const { return _sequence; }
    const Timing& timing() const { return _timing; }
    // Takes effect when the sequence is built, so set it in the template's builder.
    void setTiming(const Timing& timing) { _timing = timing; }
    // Seconds from Show to the deactivation.
    float totalDuration() const;

protected:
    void OnDestroy() override;

private:
    void BuildSequence();

    static inline std::array<Engine::Ref<UINotificationText>, POOL_SIZE> s_pool;
    static inline size_t s_poolIndex = 0;

    Timing _timing;
    Engine::Ref<Engine::UI::Text> _txtMain;
    Engine::Sequence _sequence;
};

}  // namespace Game
