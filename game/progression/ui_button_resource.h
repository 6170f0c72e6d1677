#pragma once
// Buttons that pay a fixed price.
//
// UIButtonResource pays `count()` of `type()`; UIButtonCoin always pays coins. Construct stores
// the price, writes it as a plain integer ("1234567", no separators) into the price text and
// refreshes the layout group among the children (re-enabled at once and again after the end of
// the frame, so it re-measures the new text). A UIButtonResource with constructAtStart set
// shows the price it was given on its first frame.
//
// A press: when the balance is below the price, pushes the localised "not enough coins/gems"
// notice and raises eventPurchase(false), taking nothing; otherwise takes the price and raises
// eventPurchase(true). A balance never goes below zero. Copies keep price, currency and texts,
// not the subscribers. Main thread only.
#include "engine/core/event.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "framework/popup/ui_button_base.h"
#include "game/catalogue/resource_type.h"

namespace Game {

// The shared behaviour of both paying buttons.
class UIButtonPayBase : public Zintra::Framework::UIButtonBase {
public:
    UIButtonPayBase() = default;
    UIButtonPayBase(const UIButtonPayBase& other);
    UIButtonPayBase& operator=(const UIButtonPayBase&) = delete;

    // Raised after every press: true = paid, false = not enough.
    Engine::Event<bool> eventPurchase;

    int count() const { return _count; }
    Engine::UI::Text* txtCount() const { return _txtCount.Get(); }
    void setTxtCount(Engine::UI::Text* text) { _txtCount = text; }

    // What a press does (also for code that presses the button).
    void Purchase();

protected:
    void Awake() override;
    void Button_OnClick() override;
    void ConstructPrice(int count, ResourceType type);
    ResourceType payType() const { return _type; }

    int _count = 0;

private:
    void RefreshLayout();

    ResourceType _type = ResourceType::Coin;
    Engine::Ref<Engine::UI::Text> _txtCount;
    Engine::Ref<Engine::UI::LayoutGroup> _layout;
};

class UIButtonResource final : public UIButtonPayBase {
public:
    UIButtonResource() = default;
    UIButtonResource(const UIButtonResource& other) = default;

    void Construct(int count, ResourceType type) { ConstructPrice(count, type); }
    ResourceType type() const { return payType(); }

    // Authored price and currency, shown on the first frame when constructAtStart is set.
    void setPrice(int count, ResourceType type);
    bool constructAtStart() const { return _constructAtStart; }
    void setConstructAtStart(bool value) { _constructAtStart = value; }

protected:
    void Start() override;

private:
    bool _constructAtStart = false;
    ResourceType _authoredType = ResourceType::Coin;
};

}  // namespace Game
