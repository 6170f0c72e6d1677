#pragma once
// The game's share of the start-up (part of Game::RuntimeInit): the frame rate, and the saved
// settings pushed into the layers that use them.
//
//   InitFrameRate   on a phone or tablet the target frame rate becomes the display's refresh
//                   rate capped at 60 (30 Hz runs at 30, 120 Hz at 60); elsewhere (desktops,
//                   headless runs) nothing is changed
//   InitSettings    the audio layer's music and sound volumes (AudioManager) take
//                   DataSettings::musicVolume / soundVolume, and the vibration switch
//                   (Platform::Vibration) takes DataSettings::vibration; change subscriptions
//                   copy every later change at once
//   InitRemoveAds   the advert layer's remove-ads flag (ZintraAdsSdk::SetRemoveAds) takes
//                   DataMaster::adInterSkip, kept equal the same way
//
// These reads are the first touches of DataSettings and DataMaster, so both blocks load here
// (and DataPlayer with DataMaster, for its battle-tutorial default). Each Init… may run again:
// the subscriptions are made once per loaded block. Main thread only.
#include <optional>

namespace Game {

class GameMasterInit {
public:
    static constexpr int HANDHELD_FRAME_RATE_CAP = 60;

    // What the frame-rate rule needs to know about the device.
    struct Display {
        bool isHandheld = false;   // a phone or a tablet
        int refreshRate = 0;       // Hz; 0 or below when the display does not say
    };

    // InitFrameRate, InitSettings, InitRemoveAds, in this order.
    static void RuntimeInit();

    static void InitFrameRate(const Display& display);
    static void InitSettings();
    static void InitRemoveAds();

    // The target frame rate for a device: on a handheld min(refresh rate, 60), or 60 when the
    // rate is unknown; nothing (keep the engine's own) on other devices.
    static std::optional<int> TargetFrameRate(const Display& display);
    // The device this runs on.
    static Display CurrentDisplay();
};

}  // namespace Game
