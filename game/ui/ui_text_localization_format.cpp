/*
 * Resolves each localised string to its current text and hands the list to FormatText, where entry
 * 0 fills {0}.
 */
#include "game/ui/ui_text_localization_format.h"

#include "platform/locale/locale_format.h"

namespace Game {

std::string UITextLocalizationFormat::Compose() const {
    std::vector<std::string> texts;
    texts.reserve(_strLocalizeds.size());
    for (const auto& s : _strLocalizeds) texts.push_back(s.Get());
    return Platform::FormatText(_strFormat, std::span<const std::string>(texts));
}

}  // namespace Game
