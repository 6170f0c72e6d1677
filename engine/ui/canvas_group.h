#pragma once
// Opacity and input switches for a whole subtree (like a canvas group of common toolkits).
//
//   alpha               multiplies the alpha of every graphic below (0..1)
//   interactable        false: selectables below (buttons, sliders, fields) take no input and
//                       show their disabled state
//   blocksRaycasts      false: graphics below are not raycast targets, so pointer input falls
//                       through to whatever lies behind
//   ignoreParentGroups  the groups above stop counting from here down
//
// Effective values multiply (alpha) or AND (the flags) from the object up to the first group
// that ignores its parents. A disabled group component counts as absent. Main thread only.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class CanvasGroup final : public Component {
public:
    using RoleClass = CanvasGroup;
    static constexpr Role ROLE = Role::CanvasGroup;
    CanvasGroup() : Component(ROLE) {}

    float alpha() const { return _alpha; }
    void setAlpha(float a);
    bool interactable() const { return _interactable; }
    void setInteractable(bool v) { _interactable = v; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void setBlocksRaycasts(bool v) { _blocksRaycasts = v; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void setIgnoreParentGroups(bool v) { _ignoreParentGroups = v; }

    // Effective values for `object` through the groups on it and above it.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

    // query: "groupAlpha", "blocksRaycasts".
    void WriteState(nlohmann::json& out) const override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Engine::UI
