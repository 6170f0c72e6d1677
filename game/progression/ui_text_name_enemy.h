#pragma once
// A text showing the current battle rival's name, written once when the component wakes.
// The name is the play mode's rival name (GameStateManager::pkEnemyName), or what the source
// installed with setEnemyNameSource answers (tests, previews); an empty name leaves the text as
// authored. Main thread only.
#include <functional>
#include <string>

#include "game/core/game_state_manager.h"
#include "game/ui/ui_text_base.h"

namespace Game {

class UITextNameEnemy final : public UITextBase {
public:
    using NameSource = std::function<std::string()>;
    static void setEnemyNameSource(NameSource source) { s_enemyNameSource = std::move(source); }
    static const NameSource& enemyNameSource() { return s_enemyNameSource; }

protected:
    void Awake() override {
        std::string name = s_enemyNameSource ? s_enemyNameSource() : GameStateManager::pkEnemyName();
        if (!name.empty()) SetText(name);
    }

private:
    static inline NameSource s_enemyNameSource;
};

}  // namespace Game
