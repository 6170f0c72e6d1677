/*
 * Picks one drawing component in Find and keeps only a weak reference to it, which each accessor
 * resolves anew. skeleton(), state() and the bool test go through rig(), so once the component is
 * destroyed they give null or false.
 */
#include "game/rig/character_drawing.h"

#include "engine/skeleton/skeleton_graphic.h"
#include "engine/skeleton/skeleton_renderer.h"

namespace Game {
namespace {

Engine::Component* DrawingOn(const Engine::GameObject& object) {
    if (auto* g = object.GetComponent<Engine::SkeletonGraphic>()) return g;
    if (auto* r = object.GetComponent<Engine::SkeletonRenderer>()) return r;
    return nullptr;
}

}  // namespace

CharacterDrawing CharacterDrawing::Find(const Engine::GameObject& character) {
    CharacterDrawing d;
    // The child count is tested first, because child(0) needs a child to exist.
    Engine::Component* found = character.childCount() > 0 ? DrawingOn(character.child(0)) : nullptr;
    // The wider search takes a SkeletonGraphic anywhere below before a SkeletonRenderer, whatever
    // their order in the tree.
    if (!found) {
        if (auto* g = character.GetComponentInChildren<Engine::SkeletonGraphic>(true)) found = g;
        else found = character.GetComponentInChildren<Engine::SkeletonRenderer>(true);
    }
    d._component = found;
    return d;
}

Engine::SkeletonInstance* CharacterDrawing::rig() const {
    Engine::Component* c = _component.Get();
    if (!c) return nullptr;
    // The handle stores the base Component, so the cast finds which rig() to call.
    if (auto* g = dynamic_cast<Engine::SkeletonGraphic*>(c)) return &g->rig();
    if (auto* r = dynamic_cast<Engine::SkeletonRenderer*>(c)) return &r->rig();
    return nullptr;
}

Engine::Skeleton* CharacterDrawing::skeleton() const {
    Engine::SkeletonInstance* r = rig();
    return r ? r->skeleton() : nullptr;
}

Engine::AnimationState* CharacterDrawing::state() const {
    Engine::SkeletonInstance* r = rig();
    return r ? r->state() : nullptr;
}

Engine::GameObject* CharacterDrawing::object() const {
    Engine::Component* c = _component.Get();
    return c ? &c->gameObject() : nullptr;
}

}  // namespace Game
