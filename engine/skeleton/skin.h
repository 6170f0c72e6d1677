#pragma once
// Region attachments and skins: what a slot can show, and named sets of those pictures.
//
// A RegionAttachment is a textured rectangle placed relative to its slot's bone. Attachments
// are immutable once made and shared (std::shared_ptr<const RegionAttachment>) by every skin
// that holds them, so composing outfits copies pointers, never pictures.
//
// A Skin maps (slot index, attachment name) to an attachment. Skins read from skeleton data
// are shared and immutable (SkinPtr); a character composes its own outfit into a fresh
// skin with AddSkin. Main thread only (no internal locking; distinct skins may be used from
// distinct threads).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/skeleton/fwd.h"

namespace Engine {

struct RegionAttachment {
    std::string name;              // key of the attachment within its slot
    std::string region;            // atlas region it shows
    float x = 0, y = 0;            // centre of the rectangle in bone space (skeleton units, y up)
    float rotation = 0;            // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
    float width = 0, height = 0;   // skeleton units
    Color color = Color::White();  // multiplied with the slot's colour
    Sprite sprite;                 // the bound region; no texture: the attachment draws nothing

    // Maps the region's unit square (u to the right, v downwards from the region's top edge,
    // both 0..1) into bone space.
    Affine2D RegionToBone() const;
    // Bone-space corners: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> Corners() const;
    bool drawable() const { return sprite.texture && width != 0 && height != 0; }
};

class Skin {
public:
    struct Entry {
        int slot = 0;
        std::string name;
        AttachmentPtr attachment;
    };

    explicit Skin(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    // Entries sorted by slot index, then name.
    const std::vector<Entry>& entries() const { return _entries; }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    // Adds or replaces the attachment under (slot, name); a null attachment removes the entry.
    void SetAttachment(int slot, std::string_view name, AttachmentPtr attachment);
    // The attachment under (slot, name), or null.
    const AttachmentPtr& GetAttachment(int slot, std::string_view name) const;
    // Copies every entry of `other` into this skin; an entry of `other` replaces one of this
    // skin with the same slot and name. Adding a skin to itself changes nothing.
    void AddSkin(const Skin& other);
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry>::iterator LowerBound(int slot, std::string_view name);
    std::vector<Entry>::const_iterator LowerBound(int slot, std::string_view name) const;

    std::string _name;
    std::vector<Entry> _entries;
};

}  // namespace Engine
