#pragma once
// A countdown drawn as minutes and seconds, "01:02".
//
// s = the smallest whole number of seconds not below t; the text is textFormat() (or s_format
// when it is empty) filled with s / 60 and s mod 60, so 61.2 reads 01:02. Minutes are not
// capped (120:00). Main thread only.
#include <string>
#include <string_view>

#include "game/ui/ui_text_time_countdown.h"

namespace Game {

class UITextTimeCountdownMS : public UITextTimeCountdown {
public:
    static inline const std::string s_format = "{0:00}:{1:00}";

    // The pattern of number_format.h; {0} minutes, {1} seconds. Empty: s_format.
    const std::string& textFormat() const { return _textFormat; }
    void setTextFormat(std::string format) { _textFormat = std::move(format); }

    static std::string FormatTime(float timeRemain, std::string_view format = {});

protected:
    void UpdateTimeDisplay(float timeToDisplay) override;

private:
    std::string _textFormat;
};

}  // namespace Game
