#pragma once
// The game's shared tuning values and authored lists: a configuration asset read from
// assets/config/ConfigFactory.json on first use and kept for the run (see ConfigOrDefaults).
// Fields the file leaves out keep the defaults below; a malformed file is refused as a whole
// (logged) and the defaults are used. Nothing writes the object at run time.
//
// Every getter is static and named after its field without the underscore. Units: durations in
// seconds; eases by name ("OutSine"); colours as [r, g, b(, a)] in 0 … 1.
//
// The quest groups name their quests by id (quest_config.h). The ids are resolved on the first
// call of questGroups(): an id that names no quest is left out of its group, a repeated quest
// id keeps its first quest, and a target count below 1 reads as 1; each case is logged once.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/audio_config.h"
#include "framework/singletons/asset_singleton.h"
#include "game/core/config_values.h"
#include "game/core/pk_battle_comment_config.h"
#include "game/core/quest_config.h"
#include "game/core/ranking_data.h"

namespace Game {

class ConfigFactory : public Zintra::Framework::AssetSingleton<ConfigFactory> {
public:
    ConfigFactory() = default;
    // The quest groups point into this object's quests: it is never copied.
    ConfigFactory(const ConfigFactory&) = delete;
    ConfigFactory& operator=(const ConfigFactory&) = delete;

    // The asset, or an object with the defaults when it is missing or unreadable.
    static const ConfigFactory& Get();

    // Seconds after the last daily-reward claim before the next one is ready.
    static double dailyRewardDuration() { return Get()._dailyRewardDuration; }

    // The leaderboard rivals, most points first; also the pool of battle rival names.
    static const std::vector<RankingData>& rankingDatas() { return Get()._rankingDatas; }
    static IntRange rankingPointRange() { return Get()._rankingPointRange; }
    // A leaderboard row moving to its new place, and the rows stepping aside.
    static float rankingMoveDuration() { return Get()._rankingMoveDuration; }
    static Engine::Ease rankingMoveEase() { return Get()._rankingMoveEase; }
    static float rankingEvadeDuration() { return Get()._rankingEvadeDuration; }
    static Engine::Ease rankingEvadeEase() { return Get()._rankingEvadeEase; }

    static int rewardCostumeMinMatchCount() { return Get()._rewardCostumeMinMatchCount; }
    static int rewardCostumeLoopCount() { return Get()._rewardCostumeLoopCount; }

    // The battle's audience comments, each in four languages.
    static const std::vector<PKBattleCommentConfig>& pkCommentConfigs() { return Get()._pkCommentConfigs; }
    // Battle timeline: before the points start counting, between point steps, before the
    // result is posted, and after the result before the completion step.
    static float pkBattlePointDelay() { return Get()._pkBattlePointDelay; }
    static float pkBattlePointDelayBetween() { return Get()._pkBattlePointDelayBetween; }
    static float pkBattlePointDelayResult() { return Get()._pkBattlePointDelayResult; }
    static float pkBattleCompleteDelay() { return Get()._pkBattleCompleteDelay; }
    // The compliment badge: delay before it shows, its entrance, delay before it fades, the fade.
    static float pkBattleComplimentDelay() { return Get()._pkBattleComplimentDelay; }
    static float pkBattleComplimentDuration() { return Get()._pkBattleComplimentDuration; }
    static Engine::Ease pkBattleComplimentEase() { return Get()._pkBattleComplimentEase; }
    static float pkBattleComplimentFadeDelay() { return Get()._pkBattleComplimentFadeDelay; }
    static float pkBattleComplimentFadeDuration() { return Get()._pkBattleComplimentFadeDuration; }

    // The photo filters; swatch i shows colour i, and filter index 0 means no filter.
    static std::vector<Engine::Color> photographFilterColors();
    static float photographFilterColorAlpha() { return Get()._photographFilterColorAlpha; }

    // Every quest, and the quest lists offered in turn (resolved; see above).
    static const std::vector<QuestConfig>& quests() { return Get()._quests; }
    static const std::vector<QuestConfigGroup>& questGroups();
    // Seconds a quest list stays active before it is replaced.
    static double questDuration() { return Get()._questDuration; }

    // The sound of any button press: the audio config "config/audio/<name>" (null, logged,
    // when it does not exist), and its name.
    static Zintra::Framework::AudioConfigPtr uiButtonSfx();
    static const std::string& uiButtonSfxName() { return Get()._uiButtonSfx; }

    // The quest with this id, or nullptr.
    static const QuestConfig* FindQuest(int id);

    template <class V>
    void Fields(V& v) {
        v("_dailyRewardDuration", _dailyRewardDuration);
        v("_rankingDatas", _rankingDatas);
        v("_rankingPointRange", _rankingPointRange);
        v("_rankingMoveDuration", _rankingMoveDuration);
        v("_rankingMoveEase", _rankingMoveEase);
        v("_rankingEvadeDuration", _rankingEvadeDuration);
        v("_rankingEvadeEase", _rankingEvadeEase);
        v("_rewardCostumeMinMatchCount", _rewardCostumeMinMatchCount);
        v("_rewardCostumeLoopCount", _rewardCostumeLoopCount);
        v("_pkCommentConfigs", _pkCommentConfigs);
        v("_pkBattlePointDelay", _pkBattlePointDelay);
        v("_pkBattlePointDelayBetween", _pkBattlePointDelayBetween);
        v("_pkBattlePointDelayResult", _pkBattlePointDelayResult);
        v("_pkBattleComplimentDelay", _pkBattleComplimentDelay);
        v("_pkBattleComplimentDuration", _pkBattleComplimentDuration);
        v("_pkBattleComplimentEase", _pkBattleComplimentEase);
        v("_pkBattleComplimentFadeDelay", _pkBattleComplimentFadeDelay);
        v("_pkBattleComplimentFadeDuration", _pkBattleComplimentFadeDuration);
        v("_pkBattleCompleteDelay", _pkBattleCompleteDelay);
        v("_photographFilterColors", _photographFilterColors);
        v("_photographFilterColorAlpha", _photographFilterColorAlpha);
        v("_quests", _quests);
        v("_questGroups", _questGroups);
        v("_questDuration", _questDuration);
        v("_uiButtonSfx", _uiButtonSfx);
    }

private:
    // Fills the groups' quest pointers once (the object is read-only otherwise).
    void ResolveQuestGroups() const;
    const QuestConfig* FindQuestIn(int id) const;

    double _dailyRewardDuration = 0;
    std::vector<RankingData> _rankingDatas;
    IntRange _rankingPointRange;
    float _rankingMoveDuration = 1.0f;
    ConfigEase _rankingMoveEase{Engine::Ease::OutSine};
    float _rankingEvadeDuration = 0.3f;
    ConfigEase _rankingEvadeEase{Engine::Ease::OutSine};
    int _rewardCostumeMinMatchCount = 0;
    int _rewardCostumeLoopCount = 0;
    std::vector<PKBattleCommentConfig> _pkCommentConfigs;
    float _pkBattlePointDelay = 1.0f;
    float _pkBattlePointDelayBetween = 2.5f;
    float _pkBattlePointDelayResult = 2.5f;
    float _pkBattleComplimentDelay = 0;
    float _pkBattleComplimentDuration = 0;
    ConfigEase _pkBattleComplimentEase{Engine::Ease::Linear};
    float _pkBattleComplimentFadeDelay = 0;
    float _pkBattleComplimentFadeDuration = 0;
    float _pkBattleCompleteDelay = 1.0f;
    std::vector<ConfigColor> _photographFilterColors;
    float _photographFilterColorAlpha = 0.4f;
    std::vector<QuestConfig> _quests;
    // mutable: the resolved pointers are filled on first use of questGroups().
    mutable std::vector<QuestConfigGroup> _questGroups;
    mutable bool _questGroupsResolved = false;
    double _questDuration = 0;
    std::string _uiButtonSfx;
};

}  // namespace Game
