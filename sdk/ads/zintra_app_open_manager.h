#pragma once
// Shows an app-open advert whenever the application comes back from the background, and once
// right after the first app-open advert of a run has loaded when the remote configuration asks
// for it (AdsConfig::showAppOpenFirst). One scene object "ZintraAppOpen", made by
// ZintraAdsSdk::InitAds, that survives scene changes. Main thread only.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Zintra::Sdk {

class ZintraAppOpenManager final : public Engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "ZintraAppOpen";

    // The live manager, or nullptr.
    static ZintraAppOpenManager* INSTANCE() { return s_instance.Get(); }
    // The chance to show the first loaded app-open advert has not been used yet in this run.
    static bool needShowAppOpenFirst() { return s_needShowAppOpenFirst; }
    static void setNeedShowAppOpenFirst(bool v) { s_needShowAppOpenFirst = v; }

    // Uses up the first-advert chance; shows an app-open advert when the remote configuration
    // asks for one at first load. Later calls do nothing.
    void CheckShowAppOpenFirst();

protected:
    void Awake() override;
    void OnDestroy() override;
    // The end of a pause asks for an app-open advert; going into the background does nothing.
    void OnApplicationPause(bool paused) override;

private:
    static inline Engine::Ref<ZintraAppOpenManager> s_instance;
    static inline bool s_needShowAppOpenFirst = true;
};

}  // namespace Zintra::Sdk
