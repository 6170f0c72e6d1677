/*
 * Shows a short message on a pooled line that animates in, waits, fades out and hides itself. A
 * push finds a root to draw on, fills the pool slot if it is empty, then attaches, raises and
 * activates the line before showing the text. Showing resets the visible state, builds the tween
 * sequence if there is none and restarts it. The sequence outlives each run, so later messages
 * reuse it.
 */
#include "game/ui/ui_notification_text.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "framework/popup/ui_popup_helper.h"
#include "game/ui/ui_templates.h"
#include "platform/core/log.h"

namespace Game {

namespace {

Engine::GameObject* NotificationRoot() {
    if (Engine::GameObject* root = Zintra::Framework::UIPopupHelper::popupRoot()) return root;
    const auto canvases = Engine::UI::Canvas::RootCanvases();
    return canvases.empty() ? nullptr : &canvases.front()->gameObject();
}

Engine::UI::CanvasGroup& GroupOf(Engine::GameObject& go) {
    if (auto* group = go.GetComponent<Engine::UI::CanvasGroup>()) return *group;
    return go.AddComponent<Engine::UI::CanvasGroup>();
}

// Null when the line has no child or its first child has no rect; the animation is then a plain
// fade without scaling or movement.
Engine::UI::RectTransform* MovingPart(Engine::GameObject& go) {
    return go.childCount() > 0 ? go.child(0).GetComponent<Engine::UI::RectTransform>() : nullptr;
}

}  // namespace

// The sequence is left out of the copy because its tweens drive the source's own objects; the copy
// builds its own at its first Show.
UINotificationText::UINotificationText(const UINotificationText& other)
    : Zintra::Framework::CachedComponent(other), _timing(other._timing), _txtMain(other._txtMain) {}

UINotificationText* UINotificationText::Push(std::string_view text) {
    // The index wraps here, not where it is advanced. With one slot, a push leaves it at 1 and the
    // next push brings it back to 0. A push that fails returns before advancing, so the same slot
    // is tried again.
    if (s_poolIndex >= POOL_SIZE) s_poolIndex = 0;
    Engine::GameObject* root = NotificationRoot();
    if (!root) {
        Platform::Log::Warning("UINotificationText: no popup root or canvas to show \"" + std::string(text) + "\" on");
        return nullptr;
    }
    Engine::Ref<UINotificationText>& slot = s_pool[s_poolIndex];
    if (!slot) {
        if (!Engine::Template::Has(s_templateName)) UITemplates::RegisterNotificationText(s_templateName);
        Engine::GameObject& made = Engine::Instantiate(s_templateName, root);
        UINotificationText* line = made.GetComponent<UINotificationText>();
        if (!line) {
            Platform::Log::Error("UINotificationText: the template " + s_templateName + " carries no UINotificationText");
            Engine::Destroy(made);
            return nullptr;
        }
        slot = line;
    }
    UINotificationText* line = slot.Get();
    Engine::GameObject& go = line->gameObject();
    // Parent and order are set on every push, since the root may have changed and popups opened
    // meanwhile would otherwise cover the line.
    go.SetParent(root);
    go.SetAsLastSibling();
    go.SetActive(true);
    line->Show(text);
    ++s_poolIndex;
    return line;
}

float UINotificationText::totalDuration() const {
    const Timing& t = _timing;
    // The three opening tweens overlap, so just the longest counts. With the default timing:
    // max(0.25, 0.35, 0.4) + 0.5 + 0.9 = 1.8 seconds.
    return std::max({t.scaleDuration, t.fadeInDuration, t.moveDuration}) + t.fadeOutDelay + t.fadeOutDuration;
}

void UINotificationText::Show(std::string_view text) {
    if (Engine::UI::Text* t = _txtMain.Get()) t->setText(std::string(text));
    // The first frame already shows the start of the animation, not the end of the last one.
    Engine::GameObject& go = gameObject();
    GroupOf(go).setAlpha(0);
    if (Engine::UI::RectTransform* part = MovingPart(go)) {
        const auto* rect = go.GetComponent<Engine::UI::RectTransform>();
        const float h = rect ? rect->rect().height : 0;
        part->setAnchoredPosition({part->anchoredPosition().x, h * _timing.anchorY.x});
        part->setLocalScale({0, 0, 1});
    }
    if (!_sequence.IsActive()) BuildSequence();
    _sequence.Restart();
}

void UINotificationText::BuildSequence() {
    Engine::GameObject& go = gameObject();
    auto* rect = go.GetComponent<Engine::UI::RectTransform>();
    const float h = rect ? rect->rect().height : 0;
    Engine::UI::CanvasGroup& group = GroupOf(go);

    const Timing& t = _timing;
    _sequence = Engine::Sequence::Create();
    if (Engine::UI::RectTransform* part = MovingPart(go)) {
        // Append opens the block and the two Joins start together with it. By default the block
        // ends at 0.4 s, the pause at 0.9 s and the fade-out at 1.8 s. Explicit start values make
        // a restart independent of where the last run was interrupted.
        _sequence.Append(Engine::TweenLocalScale(part->transform(), Engine::Vec3{1, 1, 1}, t.scaleDuration)
                             .ChangeStartValue(Engine::Vec3{0, 0, 1})
                             .SetEase(t.scaleEase));
        _sequence.Join(Engine::UI::TweenFade(group, 1.0f, t.fadeInDuration).ChangeStartValue(0.0f));
        _sequence.Join(Engine::UI::TweenAnchorPosY(*part, h * t.anchorY.y, t.moveDuration)
                           .ChangeStartValue(h * t.anchorY.x)
                           .SetEase(t.moveEase));
    } else {
        _sequence.Append(Engine::UI::TweenFade(group, 1.0f, t.fadeInDuration).ChangeStartValue(0.0f));
    }
    _sequence.AppendInterval(t.fadeOutDelay);
    _sequence.Append(Engine::UI::TweenFade(group, 0.0f, t.fadeOutDuration).ChangeStartValue(1.0f));
    // The callback holds a checked reference, so it does nothing if the line is gone.
    Engine::Ref<Engine::GameObject> self(go);
    _sequence.AppendCallback([self] {
        if (Engine::GameObject* line = self.Get()) line->SetActive(false);
    });
    // Auto-kill is off so that a finished sequence can be restarted. SetUpdate(true) keeps it
    // running while the time scale is 0.
    _sequence.SetAutoKill(false).SetUpdate(true).SetLink(*this);
}

void UINotificationText::OnDestroy() { _sequence.Kill(); }

}  // namespace Game
