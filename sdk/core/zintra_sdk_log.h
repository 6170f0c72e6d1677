#pragma once
// A marker object of the SDK that survives scene changes; it carries no behaviour. The first
// one created stays INSTANCE(); a later one (a reloaded splash scene) removes its own object.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Zintra::Sdk {

class ZintraSdkLog final : public Engine::Component {
public:
    static ZintraSdkLog* INSTANCE();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<ZintraSdkLog> s_instance;
};

}  // namespace Zintra::Sdk
