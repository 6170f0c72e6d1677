/*
 * Keeps a text in step with the balance of one currency. Awake shows the balance and subscribes to
 * it; a change then reaches UpdateValue, which starts a tween that writes its steps through
 * UpdateText and CountText. _currentValue holds the number a count is heading for, not the one on
 * screen. The type has to be set before Awake, because the subscription is made there for the type
 * of that moment.
 */
#include "game/progression/resource_bar.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/popup/ui_button_open_popup.h"
#include "game/core/data_resources.h"
#include "game/ui/number_format.h"

namespace Game {

namespace {
using BalanceHandler = Engine::Delegate<int>;
}

// Leaves the tween, the current value and the subscribed balance at their defaults; the copy gets
// its own when it wakes.
ResourceBar::ResourceBar(const ResourceBar& other)
    : Zintra::Framework::CachedComponent(other), _type(other._type), _txtCount(other._txtCount), _objPlus(other._objPlus) {}

int ResourceBar::value() const {
    const auto* balance = DataResources::Get(_type);
    return balance ? DataResources::Usable(*balance) : 0;
}

void ResourceBar::Awake() {
    _currentValue = value();
    UpdateText(_currentValue);
    _balance = DataResources::Get(_type);
    if (_balance) Hold(_balance->eventValueChanged.Connect(BalanceHandler::From<&ResourceBar::OnBalanceChanged>(*this)));
}

void ResourceBar::OnDestroy() {
    // The tween's setter writes through this object, so it has to stop before the bar is gone.
    _tween.Kill();
    _balance = nullptr;
}

// Ignores the number passed in and lets UpdateValue read value() again, so the count heads for the
// usable amount.
void ResourceBar::OnBalanceChanged(int) { UpdateValue(); }

void ResourceBar::UpdateValue() {
    const int target = value();
    if (_currentValue == target) {
        UpdateText(target);
        return;
    }
    // Taken before _currentValue moves on: the new count starts where the previous one was to end.
    const int from = _currentValue;
    _currentValue = target;
    _tween.Kill();
    // The getter and the setter share this number, and both outlive the function, so it lives on
    // the heap.
    auto shown = std::make_shared<int>(from);
    _tween = Engine::Tween::To([shown] { return *shown; },
                               [this, shown](int v) {
                                   *shown = v;
                                   UpdateText(v);
                               },
                               target, s_duration)
                 .SetUpdate(true)
                 .SetLink(*this);
}

// Leaves the balance itself alone, so a later UpdateValue counts from here to the real amount:
// forced to 12,480 with a balance of 12,980, the bar counts up the missing 500.
void ResourceBar::ForceUpdateValue(int newValue) {
    _tween.Kill();
    _currentValue = newValue;
    UpdateText(newValue);
}

std::string ResourceBar::CountText(int64_t value) {
    if (value < ABBREVIATE_FROM) return FormatNumbers(s_format, {value});
    const bool billions = value >= 1'000'000'000;
    // Integer division cuts off the rest: 12,380,000 gives 123 tenths and "12.3M", 1,500,000,000
    // gives 15 and "1.5B". 999,999,999 gives 9999 and "999M", so it never rounds up to the next
    // unit.
    const int64_t tenths = value / (billions ? 100'000'000 : 100'000);
    std::string text = FormatNumbers(s_format, {tenths / 10});
    if (tenths < 1000) text += "." + std::to_string(tenths % 10);   // "12.3M", "123M"
    return text + (billions ? "B" : "M");
}

void ResourceBar::UpdateText(int value) {
    if (Engine::UI::Text* text = _txtCount.Get()) text->setText(CountText(value));
}

void ResourceBar::SetPlusEnabled(bool enabled) {
    // A "+" that would open no popup (the gem shop is not built yet) stays hidden.
    if (Engine::GameObject* plus = _objPlus.Get())
        if (auto* open = plus->GetComponentInChildren<Zintra::Framework::UIButtonOpenPopup>(true); open && open->popup().empty())
            enabled = false;
    // By now enabled may have been cleared above, and the text offset and bar width below use the
    // same value, so they match the badge.
    if (Engine::GameObject* plus = _objPlus.Get()) plus->SetActive(enabled);
    if (Engine::UI::Text* text = _txtCount.Get())
        if (auto* rect = text->gameObject().GetComponent<Engine::UI::RectTransform>()) {
            // Read first so that the vertical offset is kept and x alone changes.
            Engine::Vec2 offset = rect->offsetMax();
            offset.x = enabled ? TEXT_RIGHT_WITH_PLUS : TEXT_RIGHT_WITHOUT_PLUS;
            rect->setOffsetMax(offset);
        }
    if (auto* rect = gameObject().GetComponent<Engine::UI::RectTransform>())
        rect->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal,
                                        enabled ? WIDTH_WITH_PLUS : WIDTH_WITHOUT_PLUS);
}

}  // namespace Game
