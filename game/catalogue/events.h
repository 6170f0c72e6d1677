#pragma once
// The event records of the game: small immutable records posted on the static event bus
// (Zintra::Framework::StaticBus<T>) by the screen that acts and handled by the screens that
// react. Fields are set by the constructor in the order listed and read through getters named
// after the field. Records are made fresh for each post and not kept.
//
// Costume pointers are items of the live CostumeManager (or nullptr where a record says so);
// handlers must not keep them beyond the manager's life.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "framework/events/static_bus.h"
#include "game/catalogue/costume.h"
#include "game/catalogue/resource_type.h"

namespace Game {

// ---- Navigation and screens ----

// Back to the hub; every post also resets the play mode to Home.
class EventHomeStart : public Zintra::Framework::IEvent {
public:
    explicit EventHomeStart(bool initCheck) : _initCheck(initCheck) {}
    // Run the hub's start checks behind a loading screen.
    bool initCheck() const { return _initCheck; }

private:
    bool _initCheck;
};

// The top bar's home button was pressed. The screen showing answers it by marking it handled
// (the hub: nothing to do; the wardrobe: its exit question); unanswered, the hub opens.
class EventTopHome : public Zintra::Framework::IEvent {
public:
    void setHandled() const { _handled = true; }
    bool handled() const { return _handled; }

private:
    mutable bool _handled = false;
};

// Shows the loading screen; `onLoadingComplete` runs when it ends (may be empty).
class EventLoadingStart : public Zintra::Framework::IEvent {
public:
    explicit EventLoadingStart(std::function<void()> onLoadingComplete) : _onLoadingComplete(std::move(onLoadingComplete)) {}
    const std::function<void()>& onLoadingComplete() const { return _onLoadingComplete; }

private:
    std::function<void()> _onLoadingComplete;
};

class EventCosplaySelectionStart : public Zintra::Framework::IEvent {};

class EventArchiveStart : public Zintra::Framework::IEvent {};

// An archive entry was pressed.
class EventArchiveEdit : public Zintra::Framework::IEvent {
public:
    explicit EventArchiveEdit(int index) : _index(index) {}
    int index() const { return _index; }

private:
    int _index;
};

class EventResultStart : public Zintra::Framework::IEvent {
public:
    explicit EventResultStart(bool isWin) : _isWin(isWin) {}
    bool isWin() const { return _isWin; }

private:
    bool _isWin;
};

// ---- Costume-choice screen ----

class EventCostumeChoiceStart : public Zintra::Framework::IEvent {
public:
    explicit EventCostumeChoiceStart(bool isSkipLoading) : _isSkipLoading(isSkipLoading) {}
    // True: show the screen again as it was, without reloading the outfit or a loading screen.
    bool isSkipLoading() const { return _isSkipLoading; }

private:
    bool _isSkipLoading;
};

// The slot whose items are listed.
class EventCostumeChoiceTabItem : public Zintra::Framework::IEvent {
public:
    explicit EventCostumeChoiceTabItem(CostumeType costumeType) : _costumeType(costumeType) {}
    CostumeType costumeType() const { return _costumeType; }

private:
    CostumeType _costumeType;
};

// Wear (true) or take off (false) an item.
class EventCostumeChoiceItem : public Zintra::Framework::IEvent {
public:
    EventCostumeChoiceItem(const Costume* costume, bool isEquip) : _costume(costume), _isEquip(isEquip) {}
    const Costume* costume() const { return _costume; }
    bool isEquip() const { return _isEquip; }

private:
    const Costume* _costume;
    bool _isEquip;
};

// Empty a slot.
class EventCostumeChoiceItemNone : public Zintra::Framework::IEvent {
public:
    explicit EventCostumeChoiceItemNone(CostumeType costumeType) : _costumeType(costumeType) {}
    CostumeType costumeType() const { return _costumeType; }

private:
    CostumeType _costumeType;
};

// The character now wears `costume`.
class EventCostumeChoiceItemConfirm : public Zintra::Framework::IEvent {
public:
    explicit EventCostumeChoiceItemConfirm(const Costume* costume) : _costume(costume) {}
    const Costume* costume() const { return _costume; }

private:
    const Costume* _costume;
};

// A slot is now empty (also for each slot emptied by an exclusion).
class EventCostumeChoiceItemUnconfirm : public Zintra::Framework::IEvent {
public:
    explicit EventCostumeChoiceItemUnconfirm(CostumeType costumeType) : _costumeType(costumeType) {}
    CostumeType costumeType() const { return _costumeType; }

private:
    CostumeType _costumeType;
};

// Item entries redraw their badges (ownership or prices changed).
class EventCostumeChoiceItemUpdate : public Zintra::Framework::IEvent {};

class EventCostumeChoiceCharacterReset : public Zintra::Framework::IEvent {};

class EventCostumeChoiceCharacterShuffle : public Zintra::Framework::IEvent {};

class EventCostumeChoiceConfirmStart : public Zintra::Framework::IEvent {};

class EventCostumeChoiceConfirm : public Zintra::Framework::IEvent {};

class EventCostumeChoiceUnlock : public Zintra::Framework::IEvent {
public:
    EventCostumeChoiceUnlock(bool isSuccess, const Costume* costumeConfig) : _isSuccess(isSuccess), _costumeConfig(costumeConfig) {}
    bool isSuccess() const { return _isSuccess; }
    const Costume* costumeConfig() const { return _costumeConfig; }

private:
    bool _isSuccess;
    const Costume* _costumeConfig;
};

class EventCostumeChoiceItemColor : public Zintra::Framework::IEvent {
public:
    EventCostumeChoiceItemColor(const Costume* costumeConfig, std::vector<const Costume*> costumeConfigs)
        : _costumeConfig(costumeConfig), _costumeConfigs(std::move(costumeConfigs)) {}
    const Costume* costumeConfig() const { return _costumeConfig; }
    const std::vector<const Costume*>& costumeConfigs() const { return _costumeConfigs; }

private:
    const Costume* _costumeConfig;
    std::vector<const Costume*> _costumeConfigs;
};

class EventCostumeChoiceItemColorConfirm : public Zintra::Framework::IEvent {
public:
    explicit EventCostumeChoiceItemColorConfirm(const Costume* costumeConfig) : _costumeConfig(costumeConfig) {}
    const Costume* costumeConfig() const { return _costumeConfig; }

private:
    const Costume* _costumeConfig;
};

// ---- Photo mode ----

// The outfit to photograph, passed by reference: handlers see (and may change) the poster's
// outfit, which must outlive the post.
class EventPhotographStart : public Zintra::Framework::IEvent {
public:
    explicit EventPhotographStart(Outfit& costumes) : _costumes(&costumes) {}
    Outfit& costumes() const { return *_costumes; }

private:
    Outfit* _costumes;
};

class EventPhotographComplete : public Zintra::Framework::IEvent {
public:
    explicit EventPhotographComplete(bool isSave) : _isSave(isSave) {}
    bool isSave() const { return _isSave; }

private:
    bool _isSave;
};

class EventPhotographCapture : public Zintra::Framework::IEvent {};

// A photo filter was chosen: its index and strength.
class EventPhotographFilter : public Zintra::Framework::IEvent {
public:
    EventPhotographFilter(int index, float value) : _index(index), _value(value) {}
    int index() const { return _index; }
    float value() const { return _value; }

private:
    int _index;
    float _value;
};

// ---- Fashion battle ----

// One step of the battle's points.
class EventPKBattlePoint : public Zintra::Framework::IEvent {
public:
    EventPKBattlePoint(int point, bool isPlayer, bool isBonus) : _point(point), _isPlayer(isPlayer), _isBonus(isBonus) {}
    int point() const { return _point; }
    bool isPlayer() const { return _isPlayer; }
    bool isBonus() const { return _isBonus; }

private:
    int _point;
    bool _isPlayer;
    bool _isBonus;
};

class EventPKBattleResult : public Zintra::Framework::IEvent {
public:
    explicit EventPKBattleResult(bool isPlayerWin) : _isPlayerWin(isPlayerWin) {}
    bool isPlayerWin() const { return _isPlayerWin; }

private:
    bool _isPlayerWin;
};

class EventPKComplete : public Zintra::Framework::IEvent {};

// ---- Economy and progress ----

// Starts the fly-out of a gain towards its resource bar.
class EventResourceSpreadStart : public Zintra::Framework::IEvent {
public:
    EventResourceSpreadStart(int count, Engine::Vec3 startPosition, ResourceType resourceType)
        : _count(count), _startPosition(startPosition), _resourceType(resourceType) {}
    int count() const { return _count; }
    // Where the gain was earned, in world units.
    const Engine::Vec3& startPosition() const { return _startPosition; }
    ResourceType resourceType() const { return _resourceType; }

private:
    int _count;
    Engine::Vec3 _startPosition;
    ResourceType _resourceType;
};

class EventResourceSpreadEnd : public Zintra::Framework::IEvent {};

// A quest became ready to claim for the first time.
class EventQuestComplete : public Zintra::Framework::IEvent {};

// ---- Declared for completeness; nothing posts or handles them ----

class EventGameRemoteConfigLoaded : public Zintra::Framework::IEvent {};

class EventPKCharacter : public Zintra::Framework::IEvent {
public:
    EventPKCharacter(Outfit playerCostume, Outfit enemyCostume)
        : _playerCostume(std::move(playerCostume)), _enemyCostume(std::move(enemyCostume)) {}
    const Outfit& playerCostume() const { return _playerCostume; }
    const Outfit& enemyCostume() const { return _enemyCostume; }

private:
    Outfit _playerCostume;
    Outfit _enemyCostume;
};

class EventPKCompleteReward : public Zintra::Framework::IEvent {
public:
    explicit EventPKCompleteReward(bool isRewardedAd) : _isRewardedAd(isRewardedAd) {}
    bool isRewardedAd() const { return _isRewardedAd; }

private:
    bool _isRewardedAd;
};

}  // namespace Game
