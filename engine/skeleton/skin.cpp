/*
 * Places region rectangles in bone space and keeps each skin's attachments in a vector sorted by
 * slot, then name. Lookups, edits and merging rely on that order: LowerBound finds a key's
 * position by binary search, SetAttachment inserts there, and AddSkin merges two sorted lists in
 * one pass.
 */
#include "engine/skeleton/skin.h"

#include <algorithm>

namespace Engine {
namespace {

bool EntryLess(const Skin::Entry& e, int slot, std::string_view name) {
    return e.slot != slot ? e.slot < slot : std::string_view(e.name) < name;
}

}  // namespace

Affine2D RegionAttachment::RegionToBone() const {
    // Unit square -> centred rectangle (v down becomes y up), then the attachment's own
    // scale, rotation and offset within the bone.
    const Affine2D unitToRect{width, 0, 0, -height, -width * 0.5f, height * 0.5f};
    // For a 30 x 40 region the first step takes (0, 0) to (-15, 20), the top-left, and (1, 1) to
    // (15, -20).
    return Affine2D::TRS({x, y}, rotation, {scaleX, scaleY}) * unitToRect;
}

std::array<Vec2, 4> RegionAttachment::Corners() const {
    const Affine2D m = RegionToBone();
    // v runs downwards, so the bottom corners are the ones with v = 1.
    return {m.Apply({0, 1}), m.Apply({1, 1}), m.Apply({1, 0}), m.Apply({0, 0})};
}

std::vector<Skin::Entry>::iterator Skin::LowerBound(int slot, std::string_view name) {
    // The 0 is a dummy, as the lambda captures the real key. The result may be the end or the next
    // greater entry, so callers compare slot and name before using it.
    return std::lower_bound(_entries.begin(), _entries.end(), 0, [&](const Entry& e, int) { return EntryLess(e, slot, name); });
}

std::vector<Skin::Entry>::const_iterator Skin::LowerBound(int slot, std::string_view name) const {
    return std::lower_bound(_entries.begin(), _entries.end(), 0, [&](const Entry& e, int) { return EntryLess(e, slot, name); });
}

void Skin::SetAttachment(int slot, std::string_view name, AttachmentPtr attachment) {
    auto it = LowerBound(slot, name);
    const bool found = it != _entries.end() && it->slot == slot && it->name == name;
    if (!attachment) {
        if (found) _entries.erase(it);
        return;
    }
    if (found) it->attachment = std::move(attachment);
    else _entries.insert(it, Entry{slot, std::string(name), std::move(attachment)});
}

const AttachmentPtr& Skin::GetAttachment(int slot, std::string_view name) const {
    // Lets a miss return a reference too, without pointing at a temporary.
    static const AttachmentPtr s_none;
    auto it = LowerBound(slot, name);
    if (it != _entries.end() && it->slot == slot && it->name == name) return it->attachment;
    return s_none;
}

void Skin::AddSkin(const Skin& other) {
    if (&other == this) return;
    if (_entries.empty()) {
        _entries = other._entries;
        return;
    }
    // Both lists are sorted: merge them, preferring the other skin on equal keys.
    std::vector<Entry> merged;
    merged.reserve(_entries.size() + other._entries.size());
    auto a = _entries.begin();
    auto b = other._entries.begin();
    while (a != _entries.end() || b != other._entries.end()) {
        if (b == other._entries.end() || (a != _entries.end() && EntryLess(*a, b->slot, b->name))) {
            merged.push_back(std::move(*a++));
        } else {
            // On equal keys this skin's entry is dropped for the other's: {0 body, 1 hat} with {0
            // body, 2 arm} gives the other's body, then hat, then arm.
            if (a != _entries.end() && a->slot == b->slot && a->name == b->name) ++a;
            merged.push_back(*b++);
        }
    }
    _entries = std::move(merged);
}

}  // namespace Engine
