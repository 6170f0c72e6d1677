/*
 * Answers what the groups on and above an object add up to, by walking the parent chain anew on
 * each call. The three queries share ForEachGroup and nothing is cached, so a changed setting
 * shows in the next query.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"

namespace Engine::UI {

void CanvasGroup::setAlpha(float a) { _alpha = std::clamp(a, 0.0f, 1.0f); }

namespace {
// Calls `f` for each enabled group from `object` upwards until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
    for (const GameObject* g = &object; g; g = g->parent()) {
        bool stop = false;
        for (size_t i = 0; i < g->componentCount(); ++i) {
            const Component& c = g->component(i);
            // The role check is what makes the static_cast below valid.
            if (c.role() != Component::Role::CanvasGroup || !c.enabled()) continue;
            const auto* group = static_cast<const CanvasGroup*>(&c);
            f(*group);
            stop = stop || group->ignoreParentGroups();
        }
        // Tested after the inner loop, so a second group on the same object still counts when the
        // first ignores its parents.
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    // No group leaves 1; groups of 0.5 and 0.4 on the path give 0.2.
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable(); });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts(); });
    return ok;
}

void CanvasGroup::WriteState(nlohmann::json& out) const {
    out["groupAlpha"] = _alpha;
    out["blocksRaycasts"] = _blocksRaycasts;
}

}  // namespace Engine::UI
