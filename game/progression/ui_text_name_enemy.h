#pragma once
// A text showing the current battle rival's name, written once when the component wakes.
// The name comes from the source installed with setEnemyNameSource (the play-mode manager
// installs its rival name); without a source the text is left as authored. Main thread only.
#include <functional>
#include <string>

#include "game/progression/ui_text_base.h"

namespace Game {

class UITextNameEnemy final : public UITextBase {
public:
    using NameSource = std::function<std::string()>;
    static void setEnemyNameSource(NameSource source) { s_enemyNameSource = std::move(source); }
    static const NameSource& enemyNameSource() { return s_enemyNameSource; }

    std::string TypeName() const override { return "UITextNameEnemy"; }

protected:
    void Awake() override {
        if (s_enemyNameSource) SetText(s_enemyNameSource());
    }

private:
    static inline NameSource s_enemyNameSource;
};

}  // namespace Game
