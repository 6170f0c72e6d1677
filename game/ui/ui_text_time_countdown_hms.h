#pragma once
// A countdown drawn as hours, minutes and seconds, "05:42:17".
//
// With u = t + 1 seconds: hours = floor(u / 3600), minutes = floor((u - hours * 3600) / 60),
// seconds = floor(u mod 60), filled into strFormat() (or s_timeFormat when it is empty). The
// added second shows the second in progress, so 3599.5 reads 01:00:00 and 0 reads 00:00:01.
// Hours are not capped (100:00:00). Main thread only.
#include <string>
#include <string_view>

#include "game/ui/ui_text_time_countdown.h"

namespace Game {

class UITextTimeCountdownHMS : public UITextTimeCountdown {
public:
    static inline const std::string s_timeFormat = "{0:00}:{1:00}:{2:00}";

    // The pattern of number_format.h; {0} hours, {1} minutes, {2} seconds. Empty: s_timeFormat.
    const std::string& strFormat() const { return _strFormat; }
    void setStrFormat(std::string format) { _strFormat = std::move(format); }
    // strFormat() = header + " " + s_timeFormat ("Next reward in 05:42:17"); redraws.
    void SetStringHeader(std::string_view header);

    // The text for `timeRemain` seconds with `format` (empty: s_timeFormat).
    static std::string FormatTime(float timeRemain, std::string_view format = {});

protected:
    void UpdateTimeDisplay(float timeToDisplay) override;

private:
    std::string _strFormat;
};

}  // namespace Game
