#pragma once
// The game's shared localised texts: a scene singleton of the game scene (not kept across scene
// loads) holding one text reference per property. Each property answers its text in the current
// language at the moment it is read; nothing is cached, so a language switch shows at the next
// read. Texts with placeholders have a filling helper beside them.
//
// When it wakes up it starts the localisation service's load (Platform::Localization::Main())
// if nobody has yet, and relays the service's language changes as eventLocaleChanged.
// Main thread only.
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "framework/singletons/scene_singleton.h"
#include "platform/locale/localized_string.h"

namespace Game {

class LocalizationManager final : public Zintra::Framework::SceneSingleton<LocalizationManager> {
public:
    // Confirm questions of the costume-choice screen's home button, per play mode.
    std::string costumeChoiceExitPK() const { return _costumeChoiceExitPK.Get(); }
    std::string costumeChoiceExitCosplay() const { return _costumeChoiceExitCosplay.Get(); }
    std::string costumeChoiceExitWardrobe() const { return _costumeChoiceExitWardrobe.Get(); }
    // Notification after the photo mode's save button stored the character.
    std::string strAvatarSaveSuccess() const { return _strAvatarSaveSuccess.Get(); }
    // "Version {0}": the pattern; VersionText fills it.
    std::string strVersion() const { return _strVersion.Get(); }
    std::string VersionText(std::string_view version) const { return _strVersion.Format(version); }
    std::string strAvatarMakerConfirmExit() const { return _strAvatarMakerConfirmExit.Get(); }
    // "Day {0}": the pattern; DayText fills it with a 1-based day number.
    std::string strDay() const { return _strDay.Get(); }
    std::string DayText(int day) const { return _strDay.Format(day); }
    std::string strToday() const { return _strToday.Get(); }
    std::string strNoAdsAvailable() const { return _strNoAdsAvailable.Get(); }
    std::string strNotEnoughCoin() const { return _strNotEnoughCoin.Get(); }
    std::string strNotEnoughGem() const { return _strNotEnoughGem.Get(); }
    // Notification when the game's progress could not be written (SaveFailureNotice).
    std::string strProgressNotSaved() const { return _strProgressNotSaved.Get(); }
    // Header of the daily reward's countdown; the countdown follows after a space.
    std::string strNextReward() const { return _strNextReward.Get(); }

    // Raised on the main thread after every change of the selected language.
    Engine::Event<> eventLocaleChanged;

protected:
    bool _dontDestroyOnLoad() const override { return false; }
    void Awake() override;
    void OnDestroy() override;

private:
    Platform::LocalizedString _costumeChoiceExitPK{"wardrobe.exit.pk"};
    Platform::LocalizedString _costumeChoiceExitCosplay{"wardrobe.exit.cosplay"};
    Platform::LocalizedString _costumeChoiceExitWardrobe{"wardrobe.exit.wardrobe"};
    Platform::LocalizedString _strAvatarSaveSuccess{"photo.saveSuccess"};
    Platform::LocalizedString _strVersion{"settings.version"};
    Platform::LocalizedString _strAvatarMakerConfirmExit{"wardrobe.exit.avatarMaker"};
    Platform::LocalizedString _strDay{"dailyReward.day"};
    Platform::LocalizedString _strToday{"dailyReward.today"};
    Platform::LocalizedString _strNoAdsAvailable{"notice.noAdsAvailable"};
    Platform::LocalizedString _strNotEnoughCoin{"notice.notEnoughCoin"};
    Platform::LocalizedString _strNotEnoughGem{"notice.notEnoughGem"};
    Platform::LocalizedString _strProgressNotSaved{"notice.progressNotSaved"};
    Platform::LocalizedString _strNextReward{"dailyReward.nextReward"};

    Platform::Connection _localeChanged;
};

}  // namespace Game
