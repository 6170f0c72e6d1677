#pragma once
// A paying button whose currency is always coins (see ui_button_resource.h for the press).
#include "game/progression/ui_button_resource.h"

namespace Game {

class UIButtonCoin final : public UIButtonPayBase {
public:
    UIButtonCoin() = default;
    UIButtonCoin(const UIButtonCoin& other) = default;

    void Construct(int count) { ConstructPrice(count, ResourceType::Coin); }

};

}  // namespace Game
