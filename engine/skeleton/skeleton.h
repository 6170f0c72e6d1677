#pragma once
// A skeleton instance: one character's pose over shared SkeletonData.
//
// Bones hold local transforms (relative to the parent bone) and world transforms in skeleton
// space (y up, skeleton units), computed parent first by UpdateWorldTransform(). The skeleton's
// own position and scale (a negative x scale mirrors it) sit above the root bones. Slots, in
// draw order (back to front), hold the current attachment and colour (tint).
//
// The skeleton keeps its data and its skin alive (shared pointers). It is a value type: a copy
// is an independent pose over the same data and skin. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/skeleton/fwd.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skin.h"

namespace Engine {

// A bone's local transform relative to its parent: offset, degrees counter-clockwise, scale.
struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    constexpr bool operator==(const BonePose&) const = default;
};

class Bone {
public:
    explicit Bone(const BoneData& data) : _data(&data) { SetToSetupPose(); }

    const BoneData& data() const { return *_data; }
    const std::string& name() const { return _data->name; }
    int index() const { return _data->index; }
    int parentIndex() const { return _data->parent; }   // -1 for a root bone

    BonePose& local() { return _local; }
    const BonePose& local() const { return _local; }
    void setLocal(const BonePose& pose) { _local = pose; }
    void SetToSetupPose();

    // Bone -> skeleton space, as of the last UpdateWorldTransform.
    const Affine2D& world() const { return _world; }
    Vec2 worldPosition() const { return {_world.tx, _world.ty}; }
    // Direction of the bone's x axis in skeleton space, degrees counter-clockwise.
    float worldRotation() const;

private:
    friend class Skeleton;
    const BoneData* _data;
    BonePose _local;
    Affine2D _world;
};

class Slot {
public:
    Slot(const SlotData& data) : _data(&data), _color(data.color) {}

    const SlotData& data() const { return *_data; }
    const std::string& name() const { return _data->name; }
    int index() const { return _data->index; }
    int boneIndex() const { return _data->bone; }

    // Tint multiplied with the attachment's own colour when drawn.
    Color color() const { return _color; }
    void setColor(Color c) { _color = c; }
    // The attachment shown, or null.
    const RegionAttachment* attachment() const { return _attachment.get(); }
    const AttachmentPtr& attachmentPtr() const { return _attachment; }
    void setAttachment(AttachmentPtr attachment) { _attachment = std::move(attachment); }

private:
    const SlotData* _data;
    Color _color;
    AttachmentPtr _attachment;
};

class Skeleton {
public:
    // Starts in the set-up pose with the data's default skin (if any) and world transforms
    // computed. `data` must not be null.
    explicit Skeleton(SkeletonDataPtr data);

    const SkeletonData& data() const { return *_data; }
    const SkeletonDataPtr& dataPtr() const { return _data; }
    std::vector<Bone>& bones() { return _bones; }
    const std::vector<Bone>& bones() const { return _bones; }
    // In draw order, back to front.
    std::vector<Slot>& slots() { return _slots; }
    const std::vector<Slot>& slots() const { return _slots; }

    // Null when there is no such bone or slot.
    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;
    Slot* FindSlot(std::string_view name);
    const Slot* FindSlot(std::string_view name) const;

    // --- skins ---
    // The skin in use, or null (then only the data's default skin is searched).
    const SkinPtr& skin() const { return _skin; }
    // Uses `skin` (may be null). Slots keep the names of the attachments they show, resolved
    // again in the new skin (then the default skin); a name found in neither shows nothing.
    // Call SetSlotsToSetupPose() afterwards to show the set-up attachments instead.
    void SetSkin(SkinPtr skin);
    // The data's skin of that name; false (skin unchanged) when the data has none.
    bool SetSkin(std::string_view name);
    // (slot, name) in the current skin, then in the data's default skin; null when absent.
    AttachmentPtr GetAttachment(int slot, std::string_view name) const;
    // Shows the named attachment in the named slot (empty name: none). False when the slot
    // or the attachment does not exist.
    bool SetAttachment(std::string_view slot, std::string_view attachment);

    // --- set-up pose ---
    void SetToSetupPose() { SetBonesToSetupPose(); SetSlotsToSetupPose(); }
    void SetBonesToSetupPose();
    // Every slot's colour and attachment back to its set-up values (attachments resolved in
    // the current skin).
    void SetSlotsToSetupPose();
    void SetSlotToSetupPose(int slot, bool color, bool attachment);

    // Computes every bone's world transform from the local transforms, parents first.
    void UpdateWorldTransform();

    // --- placement of the whole skeleton in its own space ---
    Vec2 position() const { return _position; }
    void setPosition(Vec2 p) { _position = p; }
    float scaleX() const { return _scaleX; }
    void setScaleX(float s) { _scaleX = s; }
    float scaleY() const { return _scaleY; }
    void setScaleY(float s) { _scaleY = s; }
    // Mirrored horizontally: the x scale is negative.
    bool flipX() const { return _scaleX < 0; }
    void setFlipX(bool flip) { _scaleX = flip ? -std::fabs(_scaleX) : std::fabs(_scaleX); }
    // Tint of the whole skeleton, multiplied with every slot colour.
    Color color() const { return _color; }
    void setColor(Color c) { _color = c; }

    // Skeleton-space bounding box of the drawable attachments at the current world
    // transforms; empty (zero size at the origin) when nothing is drawn.
    Rect Bounds() const;

private:
    SkeletonDataPtr _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    SkinPtr _skin;
    Vec2 _position{};
    float _scaleX = 1, _scaleY = 1;
    Color _color = Color::White();
};

}  // namespace Engine
