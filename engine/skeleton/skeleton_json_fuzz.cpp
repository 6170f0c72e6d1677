// Feeds arbitrary bytes to the skeleton JSON loader (no atlas). It must answer data or
// nullptr, never crash, hang or leak; loaded data must pose and animate without faults.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool s_quiet = [] {
        Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)s_quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto skeleton = Engine::SkeletonData::Parse(text, "fuzz");
    if (!skeleton) return 0;
    Engine::Skeleton pose(skeleton);
    Engine::AnimationState state(skeleton);
    for (const Engine::SkinPtr& skin : skeleton->skins()) pose.SetSkin(skin);
    pose.SetSlotsToSetupPose();
    int track = 0;
    for (const Engine::Animation& a : skeleton->animations()) {
        state.AddAnimation(track % 3, a.name(), track % 2 == 0, 0);
        ++track;
    }
    for (int i = 0; i < 8; ++i) {
        state.Update(0.37f);
        state.Apply(pose);
        pose.UpdateWorldTransform();
    }
    (void)pose.Bounds();
    return 0;
}
