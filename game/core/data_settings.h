#pragma once
// Save block Game.DataSettings: volumes (0 … 1; the settings toggles write 1 or 0 and show "on"
// above 0) and vibration. Mirrored into the audio and vibration layers at start-up.
// Main thread only.
#include "framework/persistence/z_data_block.h"

namespace Game {

class DataSettings : public Zintra::Framework::ZDataBlock<DataSettings> {
public:
    static Zintra::Framework::ZValue<float>& soundVolume() { return instance()._soundVolume; }
    static Zintra::Framework::ZValue<float>& musicVolume() { return instance()._musicVolume; }
    static Zintra::Framework::ZValue<bool>& vibration() { return instance()._vibration; }

    template <class V>
    void Fields(V& v) {
        v("_soundVolume", _soundVolume);
        v("_musicVolume", _musicVolume);
        v("_vibration", _vibration);
    }

private:
    Zintra::Framework::ZValue<float> _soundVolume{1.0f};
    Zintra::Framework::ZValue<float> _musicVolume{1.0f};
    Zintra::Framework::ZValue<bool> _vibration{true};
};

}  // namespace Game
