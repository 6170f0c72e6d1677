/*
 * Formats the remaining time as whole minutes and seconds.
 */
#include "game/ui/ui_text_time_countdown_ms.h"

#include <cmath>

#include "game/ui/number_format.h"

namespace Game {

std::string UITextTimeCountdownMS::FormatTime(float timeRemain, std::string_view format) {
    // Rounding up before the split carries into the minutes: 59.01 becomes 60 and reads 01:00, not
    // 00:60.
    const auto s = static_cast<int64_t>(std::ceil(timeRemain));
    return FormatNumbers(format.empty() ? std::string_view(s_format) : format, {s / 60, s % 60});
}

void UITextTimeCountdownMS::UpdateTimeDisplay(float timeToDisplay) { SetText(FormatTime(timeToDisplay, _textFormat)); }

}  // namespace Game
