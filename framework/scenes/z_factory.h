#pragma once
// The framework settings record: assets/config/ZFactory.json, read once through AssetSingleton.
//
//   {"_sceneTransitionFadeInDuration": 0.2, "_sceneTransitionLoadDuration": 0.1,
//    "_sceneTransitionFadeOutDuration": 0.2, "_sceneTransitionTemplate": "SceneTransition"}
//
// The static accessors answer the defaults below when the asset is missing or unreadable.
// Durations are seconds of real time; the template is an Engine::Template name (empty: none,
// and scene transitions are then not available). Main thread only.
#include <string>

#include "framework/singletons/asset_singleton.h"

namespace Zintra::Framework {

class ZFactory : public AssetSingleton<ZFactory> {
public:
    static float sceneTransitionFadeInDuration() { return Current()._sceneTransitionFadeInDuration; }
    static float sceneTransitionLoadDuration() { return Current()._sceneTransitionLoadDuration; }
    static float sceneTransitionFadeOutDuration() { return Current()._sceneTransitionFadeOutDuration; }
    static const std::string& sceneTransitionTemplate() { return Current()._sceneTransitionTemplate; }

    template <class V>
    void Fields(V& v) {
        v("_sceneTransitionFadeInDuration", _sceneTransitionFadeInDuration);
        v("_sceneTransitionLoadDuration", _sceneTransitionLoadDuration);
        v("_sceneTransitionFadeOutDuration", _sceneTransitionFadeOutDuration);
        v("_sceneTransitionTemplate", _sceneTransitionTemplate);
    }

private:
    static const ZFactory& Current() {
        static const ZFactory s_defaults;
        const ZFactory* loaded = instance();
        return loaded ? *loaded : s_defaults;
    }

    float _sceneTransitionFadeInDuration = 0.2f;
    float _sceneTransitionLoadDuration = 0.1f;   // extra covered time before the new scene may activate
    float _sceneTransitionFadeOutDuration = 0.2f;
    std::string _sceneTransitionTemplate;
};

}  // namespace Zintra::Framework
