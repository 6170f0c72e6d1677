/*
 * Answers size queries over an object's layout elements and rebuilds the layouts that changed. A
 * change goes through MarkLayoutForRebuild, which climbs to the layout root and stores it once in
 * s_dirty; Update later takes that list and rebuilds the active roots, shallowest first. Rebuild
 * makes four passes, in the order horizontal inputs, horizontal placement, vertical inputs,
 * vertical placement, since heights may depend on the widths just set. The state is static and
 * unlocked, so calls must stay on one thread.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {
namespace {

bool IsLive(const Component& c) { return c.enabled() && c.gameObject().activeInHierarchy(); }

template <class T>
bool HasLive(const GameObject& go) {
    for (size_t i = 0; i < go.componentCount(); ++i) {
        const Component& c = go.component(i);
        if (dynamic_cast<const T*>(&c) && IsLive(c)) return true;
    }
    return false;
}

// Scans the live elements for the highest-priority answer that is not negative. With 120 at
// priority 0 and 80 at priority 1 the result is 80; if the second reports -1 it is skipped before
// maxPriority is raised, so 120 stands. Without an answer the default is returned.
float GetLayoutProperty(const RectTransform& rect, float (ILayoutElement::*getter)() const, float defaultValue) {
    float value = defaultValue;
    int maxPriority = std::numeric_limits<int>::min();
    const GameObject& go = rect.gameObject();
    for (size_t i = 0; i < go.componentCount(); ++i) {
        const Component& c = go.component(i);
        auto* element = dynamic_cast<const ILayoutElement*>(&c);
        if (!element || !IsLive(c)) continue;
        const int priority = element->layoutPriority();
        if (priority < maxPriority) continue;
        const float prop = (element->*getter)();
        if (prop < 0) continue;
        if (priority > maxPriority) {
            value = prop;
            maxPriority = priority;
        } else if (prop > value) {
            value = prop;
        }
    }
    return value;
}

std::vector<Ref<RectTransform>> s_dirty;
// Raw pointers: a group has to call Unwatch before it is destroyed, which LayoutGroup does in
// OnDisable.
std::vector<LayoutGroup*> s_watched;
// Root being rebuilt now, null outside a rebuild.
const RectTransform* s_rebuilding = nullptr;
int s_rebuilds = 0;

int Depth(const GameObject& go) {
    int d = 0;
    for (const GameObject* p = go.parent(); p; p = p->parent()) ++d;
    return d;
}

// Children first, then this object's elements; skips subtrees without layout parts.
void PerformLayoutCalculation(RectTransform* rect, void (ILayoutElement::*action)()) {
    if (!rect) return;
    GameObject& go = rect->gameObject();
    if (!go.activeInHierarchy()) return;
    bool any = false;
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component& c = go.component(i);
        if ((dynamic_cast<ILayoutElement*>(&c) || dynamic_cast<ILayoutGroup*>(&c)) && IsLive(c)) any = true;
    }
    // An object without a live layout part ends the descent, even if layouts exist further down;
    // those are roots of their own.
    if (!any) return;
    for (size_t i = 0; i < go.childCount(); ++i) PerformLayoutCalculation(go.child(i).GetComponent<RectTransform>(), action);
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component& c = go.component(i);
        if (auto* e = dynamic_cast<ILayoutElement*>(&c); e && IsLive(c)) (e->*action)();
    }
}

// This object's self controllers, then its group controllers, then the children.
void PerformLayoutControl(RectTransform* rect, void (ILayoutController::*action)()) {
    if (!rect) return;
    GameObject& go = rect->gameObject();
    if (!go.activeInHierarchy()) return;
    bool any = false;
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component& c = go.component(i);
        // Self controllers go first so that a group on the same object places its children in the
        // rect's new size.
        if (auto* ctl = dynamic_cast<ILayoutController*>(&c); ctl && IsLive(c) && dynamic_cast<ILayoutSelfController*>(ctl)) {
            (ctl->*action)();
            any = true;
        }
    }
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component& c = go.component(i);
        if (auto* ctl = dynamic_cast<ILayoutController*>(&c); ctl && IsLive(c) && !dynamic_cast<ILayoutSelfController*>(ctl)) {
            (ctl->*action)();
            any = true;
        }
    }
    if (!any) return;
    for (size_t i = 0; i < go.childCount(); ++i) PerformLayoutControl(go.child(i).GetComponent<RectTransform>(), action);
}

void Rebuild(RectTransform& root) {
    // Kept and restored because a rebuild can start inside another one, for example through
    // ForceRebuildLayoutImmediate.
    const RectTransform* outer = s_rebuilding;
    s_rebuilding = &root;
    ++s_rebuilds;
    RectTransform* r = &root;
    PerformLayoutCalculation(r, &ILayoutElement::CalculateLayoutInputHorizontal);
    PerformLayoutControl(r, &ILayoutController::SetLayoutHorizontal);
    PerformLayoutCalculation(r, &ILayoutElement::CalculateLayoutInputVertical);
    PerformLayoutControl(r, &ILayoutController::SetLayoutVertical);
    s_rebuilding = outer;
}

// Climbs while the parent has a live layout group, so a group nested in two others gives the
// outermost. Returns null when no step was taken and the object has no live controller itself.
RectTransform* LayoutRootOf(RectTransform& rect) {
    RectTransform* root = &rect;
    for (;;) {
        RectTransform* parent = root->parentRect();
        if (!parent || !HasLive<ILayoutGroup>(parent->gameObject())) break;
        root = parent;
    }
    if (root == &rect && !HasLive<ILayoutController>(rect.gameObject())) return nullptr;
    return root;
}

// Drops dead and repeated entries, then goes from shallow to deep so that an inner root is laid
// out after the outer one has set sizes around it. Each root is checked again just before its
// turn, since an earlier rebuild can have changed it. An inactive root is skipped and its mark is
// gone; a layout group marks itself again in OnEnable.
void RebuildRoots(std::vector<Ref<RectTransform>> roots) {
    std::vector<RectTransform*> live;
    for (auto& r : roots)
        if (RectTransform* rt = r.Get(); rt && std::find(live.begin(), live.end(), rt) == live.end()) live.push_back(rt);
    std::stable_sort(live.begin(), live.end(),
                     [](RectTransform* a, RectTransform* b) { return Depth(a->gameObject()) < Depth(b->gameObject()); });
    std::vector<Ref<RectTransform>> refs(live.begin(), live.end());
    for (auto& r : refs)
        if (RectTransform* rt = r.Get(); rt && rt->gameObject().activeInHierarchy()) Rebuild(*rt);
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float min = GetMinSize(rect, axis);
    return std::max(min, GetLayoutProperty(rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    RectTransform* root = LayoutRootOf(rect);
    // Placing children changes rects and so may mark the root in progress; ignoring that keeps a
    // rebuild from queueing itself again.
    if (!root || root == s_rebuilding) return;
    for (auto& r : s_dirty)
        if (r.Get() == root) return;
    s_dirty.emplace_back(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root); }

void LayoutRebuilder::ForceRebuildAll() {
    std::vector<Ref<RectTransform>> roots;
    std::function<void(GameObject&)> visit = [&](GameObject& go) {
        if (!go.activeInHierarchy()) return;
        if (auto* rt = go.GetComponent<RectTransform>())
            if (HasLive<ILayoutController>(go))
                if (RectTransform* root = LayoutRootOf(*rt)) roots.emplace_back(*root);
        for (size_t i = 0; i < go.childCount(); ++i) visit(go.child(i));
    };
    for (Scene* s : SceneManager::LoadedScenes())
        for (size_t i = 0; i < s->rootCount(); ++i) visit(s->root(i));
    for (auto& r : s_dirty) roots.push_back(r);
    // Cleared before the rebuild, so marks made during it survive for the Update below.
    s_dirty.clear();
    RebuildRoots(std::move(roots));
    Update();
}

void LayoutRebuilder::Update() {
    for (LayoutGroup* g : s_watched) {
        const uint32_t v = g->gameObject().childrenVersion();
        if (v != g->seenChildrenVersion()) {
            // The new version is stored right away, so one change marks the group once.
            g->setSeenChildrenVersion(v);
            g->SetDirty();
        }
    }
    // Rebuilding may mark other roots (a fitter's parent); a few rounds settle any real tree.
    for (int round = 0; round < 4 && !s_dirty.empty(); ++round) {
        std::vector<Ref<RectTransform>> roots;
        // The swap leaves s_dirty empty for marks made by this round; what is left after the
        // fourth round waits for the next Update.
        roots.swap(s_dirty);
        RebuildRoots(std::move(roots));
    }
}

int LayoutRebuilder::rebuildCount() { return s_rebuilds; }
size_t LayoutRebuilder::pendingCount() { return s_dirty.size(); }

void LayoutRebuilder::Watch(LayoutGroup& group) {
    if (std::find(s_watched.begin(), s_watched.end(), &group) == s_watched.end()) s_watched.push_back(&group);
}

void LayoutRebuilder::Unwatch(LayoutGroup& group) { std::erase(s_watched, &group); }

}  // namespace Engine::UI
