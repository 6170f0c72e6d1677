#pragma once
// Forward declarations of the skeleton folder, so headers need not include each other.
#include <memory>

namespace Engine {

struct BoneData;
struct SlotData;
struct RegionAttachment;
class Skin;
class Animation;
class SkeletonData;
class Bone;
class Slot;
class Skeleton;
class TrackEntry;
class AnimationState;
class SkeletonDrawer;
class SkeletonInstance;
class SkeletonRenderer;
class SkeletonGraphic;
class SoftwareCanvas;
struct RepackedSkin;

using AttachmentPtr = std::shared_ptr<const RegionAttachment>;
using SkinPtr = std::shared_ptr<const Skin>;
using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

}  // namespace Engine
