/*
 * Turns the remaining seconds into hours, minutes and seconds and fills them into a pattern,
 * optionally with a header in front.
 */
#include "game/ui/ui_text_time_countdown_hms.h"

#include <cmath>

#include "game/ui/number_format.h"

namespace Game {

std::string UITextTimeCountdownHMS::FormatTime(float timeRemain, std::string_view format) {
    // Single precision, as the authored rule counts.
    const float u = timeRemain + 1.0f;
    // For 20537.2, u is 20538.2: 5 hours leave 2538.2, which is 42 minutes, and u mod 60 is 18,
    // giving 05:42:18.
    const float hours = std::floor(u / 3600.0f);
    const float minutes = std::floor((u - hours * 3600.0f) / 60.0f);
    const float seconds = std::floor(std::fmod(u, 60.0f));
    return FormatNumbers(format.empty() ? std::string_view(s_timeFormat) : format,
                         {static_cast<int64_t>(hours), static_cast<int64_t>(minutes), static_cast<int64_t>(seconds)});
}

void UITextTimeCountdownHMS::SetStringHeader(std::string_view header) {
    _strFormat = std::string(header) + " " + s_timeFormat;
    // This redraw bypasses Draw, so it repeats the clamp to 0.
    UpdateTimeDisplay(timeRemain() > 0 ? timeRemain() : 0.0f);
}

void UITextTimeCountdownHMS::UpdateTimeDisplay(float timeToDisplay) { SetText(FormatTime(timeToDisplay, _strFormat)); }

}  // namespace Game
