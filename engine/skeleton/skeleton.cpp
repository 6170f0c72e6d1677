/*
 * Turns shared skeleton data into one posable instance: it resolves attachments through skins,
 * restores set-up values and composes local bone transforms into skeleton space. World transforms
 * are computed only by UpdateWorldTransform, so after a change to local poses, position or scale
 * they stay stale until it is called again.
 */
#include "engine/skeleton/skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

void Bone::SetToSetupPose() {
    _local = {_data->x, _data->y, _data->rotation, _data->scaleX, _data->scaleY};
}

// Takes the angle of the transformed x axis, so the result lies within -180..180 and full turns
// are lost.
float Bone::worldRotation() const { return std::atan2(_world.b, _world.a) * RAD2DEG; }

// Bones and slots keep pointers into the data, which the shared pointer keeps alive. The skin is
// set before the slots are posed because their attachments are looked up through it.
Skeleton::Skeleton(SkeletonDataPtr data) : _data(std::move(data)) {
    _bones.reserve(_data->bones().size());
    for (const BoneData& b : _data->bones()) _bones.emplace_back(b);
    _slots.reserve(_data->slots().size());
    for (const SlotData& s : _data->slots()) _slots.emplace_back(s);
    _skin = _data->defaultSkin();
    SetSlotsToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    for (Bone& b : _bones)
        if (b.name() == name) return &b;
    return nullptr;
}

const Bone* Skeleton::FindBone(std::string_view name) const { return const_cast<Skeleton*>(this)->FindBone(name); }

Slot* Skeleton::FindSlot(std::string_view name) {
    for (Slot& s : _slots)
        if (s.name() == name) return &s;
    return nullptr;
}

const Slot* Skeleton::FindSlot(std::string_view name) const { return const_cast<Skeleton*>(this)->FindSlot(name); }

void Skeleton::SetSkin(SkinPtr skin) {
    // The new skin must be in place before the loop, since GetAttachment searches it. Slots that
    // show nothing are skipped and stay empty.
    _skin = std::move(skin);
    for (Slot& slot : _slots) {
        if (const RegionAttachment* current = slot.attachment())
            slot.setAttachment(GetAttachment(slot.index(), current->name));
    }
}

bool Skeleton::SetSkin(std::string_view name) {
    SkinPtr skin = _data->FindSkin(name);
    if (!skin) return false;
    SetSkin(std::move(skin));
    return true;
}

AttachmentPtr Skeleton::GetAttachment(int slot, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (_skin) {
        if (const AttachmentPtr& a = _skin->GetAttachment(slot, name)) return a;
    }
    const SkinPtr& fallback = _data->defaultSkin();
    // Skips the second search when the current skin is the default one and has just been searched.
    if (fallback && fallback != _skin) return fallback->GetAttachment(slot, name);
    return nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachment) {
    Slot* slot = FindSlot(slotName);
    if (!slot) return false;
    if (attachment.empty()) {
        slot->setAttachment(nullptr);
        return true;
    }
    AttachmentPtr a = GetAttachment(slot->index(), attachment);
    // An unknown name leaves the slot showing what it showed before.
    if (!a) return false;
    slot->setAttachment(std::move(a));
    return true;
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : _bones) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : _slots) SetSlotToSetupPose(s.index(), true, true);
}

void Skeleton::SetSlotToSetupPose(int index, bool color, bool attachment) {
    if (index < 0 || index >= static_cast<int>(_slots.size())) return;
    Slot& s = _slots[index];
    if (color) s.setColor(s.data().color);
    // A slot with no set-up attachment has an empty name, which resolves to null and clears it.
    if (attachment) s.setAttachment(GetAttachment(index, s.data().attachment));
}

void Skeleton::UpdateWorldTransform() {
    const Affine2D root = Affine2D::TRS(_position, 0, {_scaleX, _scaleY});
    // One pass is enough only if each parent comes before its children in the list; a child placed
    // earlier would use its parent's old transform.
    for (Bone& b : _bones) {
        const BonePose& p = b._local;
        const Affine2D local = Affine2D::TRS({p.x, p.y}, p.rotation, {p.scaleX, p.scaleY});
        const int parent = b.parentIndex();
        b._world = (parent >= 0 ? _bones[parent]._world : root) * local;
    }
}

Rect Skeleton::Bounds() const {
    // The box starts inside out, so the first corner sets all four sides.
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = -x0, y1 = -x0;
    bool any = false;
    for (const Slot& s : _slots) {
        const RegionAttachment* a = s.attachment();
        if (!a || !a->drawable()) continue;
        const Affine2D& bone = _bones[s.boneIndex()].world();
        // All corners are transformed because a rotated bone can make any of them the outermost.
        for (Vec2 c : a->Corners()) {
            const Vec2 p = bone.Apply(c);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            any = true;
        }
    }
    if (!any) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Engine
