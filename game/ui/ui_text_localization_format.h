#pragma once
// A text composed once, when the component wakes: strFormat() with its {0} {1} ... placeholders
// filled, in order, with the current-language texts of strLocalizeds(). It is not rewritten on a
// language switch (screens that stay up across one use LocalizedText). Main thread only.
#include <string>
#include <vector>

#include "game/ui/ui_text_base.h"
#include "platform/locale/localized_string.h"

namespace Game {

class UITextLocalizationFormat final : public UITextBase {
public:
    const std::string& strFormat() const { return _strFormat; }
    void setStrFormat(std::string format) { _strFormat = std::move(format); }
    const std::vector<Platform::LocalizedString>& strLocalizeds() const { return _strLocalizeds; }
    void setStrLocalizeds(std::vector<Platform::LocalizedString> strings) { _strLocalizeds = std::move(strings); }

    // The composed text in the current language.
    std::string Compose() const;

protected:
    void Awake() override { SetText(Compose()); }

private:
    std::string _strFormat;
    std::vector<Platform::LocalizedString> _strLocalizeds;
};

}  // namespace Game
