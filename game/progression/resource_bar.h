#pragma once
// The counter of one currency in the top bar: follows DataResources' balance of type() and
// counts up or down to each new balance.
//
// When it wakes it shows the balance at once and subscribes to the balance's changes. On every
// change UpdateValue runs: when the shown number already equals the balance only the text is
// rewritten; otherwise an integer count from the previous number to the balance over
// s_duration (0.7 s, real time, the tween library's default ease) writes UpdateText on every
// step, replacing a count in progress. ForceUpdateValue shows a number at once (the fly-out
// uses it to show the balance from before a reward). Destroying the bar stops the count and
// unsubscribes. Main thread only.
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "framework/persistence/z_value.h"
#include "framework/singletons/cached_component.h"
#include "game/catalogue/resource_type.h"

namespace Game {

class ResourceBar final : public Zintra::Framework::CachedComponent {
public:
    static constexpr float s_duration = 0.7f;   // seconds of a count
    static inline const char* s_format = "{0:n0}";

    // Text offsets and bar widths (canvas units) with the "+" badge shown and hidden.
    static constexpr float TEXT_RIGHT_WITH_PLUS = -48;
    static constexpr float TEXT_RIGHT_WITHOUT_PLUS = -20;
    // Wide enough for "9,999,999" at the counter's size; larger balances are abbreviated.
    static constexpr float WIDTH_WITH_PLUS = 260;
    static constexpr float WIDTH_WITHOUT_PLUS = 235;
    // From here on the counter shows "12.3M" (tenths, rounded down: never more than is there).
    static constexpr int64_t ABBREVIATE_FROM = 10'000'000;
    // The counter's text for `value`.
    static std::string CountText(int64_t value);

    ResourceBar() = default;
    ResourceBar(const ResourceBar& other);
    ResourceBar& operator=(const ResourceBar&) = delete;

    ResourceType type() const { return _type; }
    void setType(ResourceType type) { _type = type; }
    Engine::UI::Text* txtCount() const { return _txtCount.Get(); }
    void setTxtCount(Engine::UI::Text* text) { _txtCount = text; }
    // The "+" badge (carries the button that opens the shop popup); may be null.
    Engine::GameObject* objPlus() const { return _objPlus.Get(); }
    void setObjPlus(Engine::GameObject* plus) { _objPlus = plus; }

    // The balance shown by this bar (0 for a type that is no currency).
    int value() const;
    // The number the bar stands for (the end of the count in progress).
    int currentValue() const { return _currentValue; }

    void UpdateValue();
    void ForceUpdateValue(int newValue);
    // Writes `value` with thousands separators ("1,234,567").
    void UpdateText(int value);
    // Shows or hides the "+" badge; the text's right offset becomes -48 (shown) or -20 and the
    // bar's own width 190 (shown) or 165.
    void SetPlusEnabled(bool enabled);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBalanceChanged(int balance);

    ResourceType _type = ResourceType::Coin;
    Engine::Ref<Engine::UI::Text> _txtCount;
    Engine::Ref<Engine::GameObject> _objPlus;
    Engine::Tween _tween;
    int _currentValue = 0;
    Zintra::Framework::ZValue<int>* _balance = nullptr;   // the subscribed value (blocks never die)
};

}  // namespace Game
