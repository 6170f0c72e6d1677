#pragma once
// The current play mode and the fields that go with it: a process-wide value that every shared
// screen reads to decide how it behaves. Only the Play… operations change the mode and the
// characters; they are synchronous and post no event. None of this is saved.
//
//   operation            effect, in order
//   PlayHome()           mode Home; gachaCharacter cleared
//   PlayWardrobe()       mode Wardrobe; "game_mode" location=doll_maker
//   PlayCosplay(target)  mode Cosplay; cosplayCharacter = target; "game_mode" location=cosplay
//   PlayPK()             quest condition PlayPK + 1; pkEnemyName = the name of a rival drawn
//                        uniformly from ConfigFactory::rankingDatas() (empty, logged, when the
//                        table is empty); mode PK; cosplayCharacter cleared;
//                        "game_mode" location=pk
//   PlayGacha(set)       mode Gacha; gachaCharacter = set
//
// cosplayCharacter survives PlayHome and PlayWardrobe. Switching between two non-home modes is
// allowed: each operation overwrites only what it names. RuntimeInit (part of Game::RuntimeInit)
// makes every post of EventHomeStart run PlayHome, and sets the mode to Home.
//
// The characters are outfits of the live CostumeManager (not owned; may be null). Main thread only.
#include <string>

#include "game/catalogue/costume.h"
#include "game/catalogue/costume_character.h"
#include "game/catalogue/events.h"

namespace Game {

class GameStateManager {
public:
    enum class State : int { Home = 0, Cosplay = 1, Wardrobe = 2, PK = 3, Gacha = 4 };

    GameStateManager() = delete;

    // Subscribes PlayHome to EventHomeStart (once, however often it is called) and sets mode Home.
    static void RuntimeInit();

    static void PlayHome();
    static void PlayWardrobe();
    static void PlayCosplay(const CostumeCharacter* character);
    static void PlayPK();
    static void PlayGacha(const CostumeCharacter* character);

    static State mode() { return s_mode; }
    static bool isHome() { return s_mode == State::Home; }
    static bool isCosplay() { return s_mode == State::Cosplay; }
    static bool isWardrobe() { return s_mode == State::Wardrobe; }
    static bool isPK() { return s_mode == State::PK; }
    static bool isGacha() { return s_mode == State::Gacha; }

    // The cosplay target of the Cosplay mode; null when none was chosen or after PlayPK.
    static const CostumeCharacter* cosplayCharacter() { return s_cosplayCharacter; }
    // The outfit set chosen in the Gacha mode; null after PlayHome.
    static const CostumeCharacter* gachaCharacter() { return s_gachaCharacter; }
    // The rival's display name of the current fashion battle.
    static const std::string& pkEnemyName() { return s_pkEnemyName; }

    // The two outfits sent into the fashion battle, written by the battle wardrobe.
    static Outfit& pkPlayerCostume() { return s_pkPlayerCostume; }
    static Outfit& pkEnemyCostume() { return s_pkEnemyCostume; }

    // Back to the state of a fresh process, without the EventHomeStart subscription (tests).
    static void ResetForTests();

private:
    static void StaticBus_HomeStart(const EventHomeStart& event);

    static inline State s_mode = State::Home;
    static inline const CostumeCharacter* s_cosplayCharacter = nullptr;
    static inline const CostumeCharacter* s_gachaCharacter = nullptr;
    static inline std::string s_pkEnemyName;
    static inline Outfit s_pkPlayerCostume;
    static inline Outfit s_pkEnemyCostume;
};

}  // namespace Game
