#pragma once
// The named pictures shared by many screens: a configuration asset,
// assets/config/FactorySprite.json, read on first use and kept for the run.
//
//   { "_avatars": ["avatar_00", "avatar_01", …] }
//
// Pictures are named by sprite id (the art tool's atlas names) and looked up by the screens
// that draw them. Without the asset the list is empty (logged once). Main thread only.
#include <string>
#include <vector>

#include "framework/singletons/asset_singleton.h"

namespace Game {

class FactorySprite : public Zintra::Framework::AssetSingleton<FactorySprite> {
public:
    static const FactorySprite& Get();

    // The avatar pictures; DataPlayer::avatarIndex and RankingData::avatarIndex select one.
    static const std::vector<std::string>& avatars() { return Get()._avatars; }
    // The avatar for an index, clamped to the list; empty when there are none.
    static const std::string& GetAvatar(long index);

    template <class V>
    void Fields(V& v) {
        v("_avatars", _avatars);
    }

private:
    std::vector<std::string> _avatars;
};

}  // namespace Game
