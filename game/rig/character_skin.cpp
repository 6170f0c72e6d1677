/*
 * Keeps the worn items in a dictionary by slot and turns them into one skin for the skeleton. The
 * wearing calls edit the dictionary and then rebuild the skin, unless the flag is off, so that
 * several changes can share one rebuild. A rebuild resolves the rig, gathers the attachments of
 * base skins and items, keeps one per slot and name, and then resets, animates and tints the
 * skeleton in that order. The background is updated even when no rig is found. Skins looked up by
 * name go through a cache shared by all characters.
 */
#include "game/rig/character_skin.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skin.h"
#include "engine/skeleton/skin_repack.h"
#include "platform/core/log.h"

namespace Game {
namespace {

using CostumeExtensions::IsValid;

// Skins looked up in one skeleton data, by name (null: the data has none of that name).
struct DataSkins {
    // Weak, so the cache does not keep the data alive and can tell when it is gone.
    std::weak_ptr<const Engine::SkeletonData> data;
    std::map<std::string, Engine::SkinPtr, std::less<>> skins;
};

std::map<const Engine::SkeletonData*, DataSkins>& SkinCache() {
    static std::map<const Engine::SkeletonData*, DataSkins> cache;
    return cache;
}

// Compares ownership rather than addresses, which still works once the old data has expired: new
// data at a reused address has another owner. The empty pointer of a fresh entry also differs from
// live data, so new entries take the same path as stale ones.
bool SameOwner(const std::weak_ptr<const Engine::SkeletonData>& a, const Engine::SkeletonDataPtr& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

// The dictionary must never be null, because Worn, Equip and Clear dereference it without a test.
CharacterSkin::CharacterSkin() : _costumeDict(std::make_shared<Outfit>()) {}

// The rig, its caches, the drawn keys and the repacked texture are left at their defaults, so the
// copy starts dirty and undrawn. The dictionary is copied, but its entries point to the same
// items.
CharacterSkin::CharacterSkin(const CharacterSkin& other)
    : Engine::Component(other),
      _skinBase(other._skinBase),
      _bodySlots(other._bodySlots),
      _costumeBase(other._costumeBase),
      _equipCostumeBaseAtStart(other._equipCostumeBaseAtStart),
      _defaultShirt(other._defaultShirt),
      _defaultPants(other._defaultPants),
      _defaultShoes(other._defaultShoes),
      _background(other._background),
      _costumeDict(std::make_shared<Outfit>(*other._costumeDict)) {}

void CharacterSkin::setSkinBase(std::vector<std::string> names) {
    _skinBase = std::move(names);
    // Only marks the cached skins as stale; the drawing changes at the next UpdateCombinedSkin.
    _rigDirty = true;
}

void CharacterSkin::setBodySlots(std::vector<std::string> names) {
    _bodySlots = std::move(names);
    _rigDirty = true;
}

Engine::SkinPtr CharacterSkin::FindSkin(const Engine::SkeletonDataPtr& data, std::string_view name) {
    if (!data) return nullptr;
    auto& cache = SkinCache();
    DataSkins& entry = cache[data.get()];
    if (!SameOwner(entry.data, data)) {
        // A new data object (possibly at the address of one that is gone): start afresh, and
        // drop the entries of data that no longer exists.
        std::erase_if(cache, [&](const auto& kv) { return kv.first != data.get() && kv.second.data.expired(); });
        entry = DataSkins{data, {}};
    }
    auto it = entry.skins.find(name);
    // A miss is stored as null too, so an unknown name is searched for in the data only once.
    if (it == entry.skins.end()) it = entry.skins.emplace(std::string(name), data->FindSkin(name)).first;
    return it->second;
}

bool CharacterSkin::EnsureRig() {
    if (!_drawing) {
        _drawing = CharacterDrawing::Find(gameObject());
        _rigDirty = true;
    }
    Engine::SkeletonInstance* rig = _drawing.rig();
    if (!rig || !rig->skeleton()) return false;
    const Engine::SkeletonDataPtr& data = rig->data();
    // Cached skins and slot indices belong to one skeleton data, so they are resolved again when
    // the rig has other data, even if the drawing is the same.
    if (_rigDirty || data.get() != _rigData) {
        _skinBaseCached.clear();
        for (const std::string& name : _skinBase) {
            if (Engine::SkinPtr s = FindSkin(data, name)) _skinBaseCached.push_back(std::move(s));
            else Platform::Log::Warning("character skin: the skeleton has no base skin \"" + name + "\"");
        }
        _bodySlotsCached.clear();
        for (const std::string& name : _bodySlots) {
            const int index = data->FindSlotIndex(name);
            if (index >= 0) _bodySlotsCached.push_back(index);
        }
        _rigData = data.get();
        _rigDirty = false;
    }
    return true;
}

// Gives null both for a slot without an entry and for one whose entry was emptied by Unequip.
const Costume* CharacterSkin::Worn(CostumeType type) const {
    auto it = _costumeDict->find(type);
    return it == _costumeDict->end() ? nullptr : it->second;
}

const Costume* CharacterSkin::GetCostumeConfig(CostumeType type) const { return Worn(type); }

void CharacterSkin::Equip(const Costume* costume, bool updateSkin) {
    if (!costume) return;
    Outfit& dict = *_costumeDict;
    // An invalid item is stored as well, but it does not empty the other background slot, and the
    // rebuild treats it as not worn.
    dict[costume->type()] = costume;
    if (IsValid(costume)) {
        // One picture background at a time: a solid colour and a picture exclude each other.
        if (costume->type() == CostumeType::BackgroundSolid) dict[CostumeType::Background] = nullptr;
        else if (costume->type() == CostumeType::Background) dict[CostumeType::BackgroundSolid] = nullptr;
    }
    if (updateSkin) UpdateCombinedSkin();
}

void CharacterSkin::Unequip(CostumeType type, bool updateSkin) {
    if (auto it = _costumeDict->find(type); it != _costumeDict->end()) it->second = nullptr;
    if (updateSkin) UpdateCombinedSkin();
}

void CharacterSkin::Clear(bool updateSkin) {
    _costumeDict->clear();
    if (updateSkin) UpdateCombinedSkin();
}

void CharacterSkin::EquipBase(bool updateSkin) {
    if (_costumeBase)
        for (const Costume* c : _costumeBase->costumes()) Equip(c, false);
    if (updateSkin) UpdateCombinedSkin();
}

void CharacterSkin::EquipCostumeCharacter(const CostumeCharacter* character, bool updateSkin) {
    Clear(false);
    // Items go on in list order, so of two with the same type the later one stays.
    if (character)
        for (const Costume* c : character->costumes()) Equip(c, false);
    if (updateSkin) UpdateCombinedSkin();
}

void CharacterSkin::Equip(std::shared_ptr<Outfit> dictionary) {
    if (dictionary) {
        _costumeDict = std::move(dictionary);
        UpdateCombinedSkin();
    } else {
        Clear(false);
        EquipBase(true);
    }
}

void CharacterSkin::UpdateCombinedSkin() {
    if (EnsureRig()) {
        Engine::SkeletonInstance& rig = *_drawing.rig();
        Engine::Skeleton& skeleton = *rig.skeleton();
        const Engine::SkeletonDataPtr& data = rig.data();

        // Base skins first, then the items in slot order: an item replaces a base attachment
        // of the same slot and name, and a later item an earlier one, exactly as composing
        // "character-base" and "character-item" and then adding the item skin would. The
        // entries are gathered and sorted once rather than merged skin by skin.
        _gathered.clear();
        // Stores pointers into the skins' own entries, so the skins must outlive the merge below;
        // the cached base skins and the lookup cache hold them. The order is the position in the
        // list, taken before the push.
        auto gather = [this](const Engine::Skin& skin) {
            for (const Engine::Skin::Entry& e : skin.entries()) _gathered.push_back({&e, _gathered.size()});
        };
        for (const Engine::SkinPtr& s : _skinBaseCached) gather(*s);

        // Hiding depends on what is worn, not on what can be drawn: a valid dress hides shirt and
        // pants even if the data has no skin for its key.
        const bool boots = IsValid(Worn(CostumeType::Boots));
        const bool dress = IsValid(Worn(CostumeType::Dress));
        const bool skirt = IsValid(Worn(CostumeType::Skirt));
        size_t drawn = 0;
        for (CostumeType type : CostumeTypeHelper::types()) {
            const Costume* fallback = nullptr;
            switch (type) {
                case CostumeType::Unset:
                case CostumeType::BodyColor:
                case CostumeType::Background:
                case CostumeType::BackgroundSolid:
                case CostumeType::BackgroundGradient:
                case CostumeType::BackgroundDecor: continue;
                case CostumeType::Shoes:
                    // Skips the slot before a fallback is chosen, so the default shoes stay hidden
                    // under boots too.
                    if (boots) continue;
                    fallback = _defaultShoes;
                    break;
                case CostumeType::Shirt:
                    if (dress) continue;
                    fallback = _defaultShirt;
                    break;
                case CostumeType::Pants:
                    if (dress || skirt) continue;
                    fallback = _defaultPants;
                    break;
                default: break;
            }
            const Costume* item = Worn(type);
            // An invalid item counts as an empty slot. Slots other than shirt, pants and shoes
            // have no fallback and then draw nothing.
            const Costume* shown = IsValid(item) ? item : fallback;
            if (!shown || shown->skin().empty()) continue;
            const Engine::SkinPtr skin = FindSkin(data, shown->skin());
            if (!skin) continue;
            gather(*skin);
            // Overwrites the strings of the previous rebuild where it can. If five keys were drawn
            // before and three now, the resize after the loop drops the last two.
            if (drawn < _drawnSkins.size()) _drawnSkins[drawn] = shown->skin();
            else _drawnSkins.push_back(shown->skin());
            ++drawn;
        }
        _drawnSkins.resize(drawn);

        // By (slot, name), and for one key the last gathered first: it is the one kept.
        std::sort(_gathered.begin(), _gathered.end(), [](const Gathered& a, const Gathered& b) {
            if (a.entry->slot != b.entry->slot) return a.entry->slot < b.entry->slot;
            if (const int c = a.entry->name.compare(b.entry->name); c != 0) return c < 0;
            // If a base entry has order 4 and an item entry of the same slot and name has order
            // 30, the item comes first and is kept, and the base entry is skipped. Orders are
            // unique, so the result does not depend on the sort being stable.
            return a.order > b.order;
        });
        auto combined = std::make_shared<Engine::Skin>(COMBINED_SKIN_NAME);
        const Engine::Skin::Entry* previous = nullptr;
        for (const Gathered& g : _gathered) {
            if (previous && previous->slot == g.entry->slot && previous->name == g.entry->name) continue;
            // Ascending keys: each one goes to the end of the skin.
            combined->SetAttachment(g.entry->slot, g.entry->name, g.entry->attachment);
            previous = g.entry;
        }
        // Drops the pointers into the skins but keeps the capacity for the next rebuild.
        _gathered.clear();

        skeleton.SetSkin(std::move(combined));
        // Must follow SetSkin, so that the slots take their set-up attachments from the new skin.
        // The animation is applied on top of that pose, and the tint comes last because the reset
        // puts the slot colours back.
        skeleton.SetSlotsToSetupPose();
        rig.ApplyAnimation();
        ApplyBodyColor(skeleton);
        _runtimeAtlas.reset();   // no longer drawn from
        // Set only when a rig was reached; otherwise Start tries again.
        _drawnOnce = true;
    }
    ApplyBackground();
}

void CharacterSkin::ApplyBodyColor(Engine::Skeleton& skeleton) const {
    const Costume* body = Worn(CostumeType::BodyColor);
    // Only null is tested here, so a worn body colour tints without passing IsValid.
    const Engine::Color tint = body ? body->color() : Engine::Color::White();
    auto& slots = skeleton.slots();
    for (int index : _bodySlotsCached)
        if (index >= 0 && static_cast<size_t>(index) < slots.size()) slots[static_cast<size_t>(index)].setColor(tint);
}

void CharacterSkin::ApplyBackground() {
    CharacterBackground* background = _background.Get();
    if (!background) return;
    const Costume* main = Worn(CostumeType::Background);
    // Equip keeps these two slots exclusive, but a dictionary handed in whole may hold both; the
    // picture then wins.
    if (!IsValid(main)) main = Worn(CostumeType::BackgroundSolid);
    if (IsValid(main)) background->SetBackground(main);
    else background->UnsetBackground();
    const Costume* gradient = Worn(CostumeType::BackgroundGradient);
    if (IsValid(gradient)) background->SetBackgroundGradient(gradient);
    else background->UnsetBackgroundGradient();
    const Costume* decor = Worn(CostumeType::BackgroundDecor);
    if (IsValid(decor)) background->SetBackgroundDecor(decor);
    else background->UnsetBackgroundDecor();
}

void CharacterSkin::SetFlip(bool isFlip) {
    // The result is ignored on purpose: a drawing that has no skeleton yet can still be flipped.
    EnsureRig();
    Engine::GameObject* drawing = _drawing.object();
    if (!drawing) return;
    Engine::Vec3 s = drawing->transform().localScale();
    // Taking the size first makes repeated calls harmless: flipping x = -0.5 again leaves -0.5.
    s.x = isFlip ? -std::fabs(s.x) : std::fabs(s.x);
    drawing->transform().setLocalScale(s);
}

bool CharacterSkin::isFlip() const {
    Engine::GameObject* drawing = _drawing.object();
    return drawing && drawing->transform().localScale().x < 0;
}

bool CharacterSkin::OptimizeSkin() {
    Engine::Renderer* renderer = Engine::Renderer::Current();
    // The order of the tests matters: the skeleton is dereferenced only after EnsureRig has
    // confirmed that there is one.
    if (!renderer || !EnsureRig() || !_drawing.skeleton()->skin()) {
        Platform::Log::Warning("character skin: nothing to repack (no renderer or no dressed rig)");
        return false;
    }
    Engine::SkeletonInstance& rig = *_drawing.rig();
    Engine::Skeleton& skeleton = *rig.skeleton();
    _runtimeAtlas.reset();
    Engine::RepackOptions options;
    options.maxSize = 1024;
    options.padding = 2;
    std::optional<Engine::RepackedSkin> packed = Engine::RepackSkin(*renderer, *skeleton.skin(), REPACKED_SKIN_NAME, options);
    if (!packed) return false;
    skeleton.SetSkin(packed->skin);
    skeleton.SetSlotsToSetupPose();
    rig.ApplyAnimation();
    // The set-up pose reset the slot colours; keep the body colour.
    ApplyBodyColor(skeleton);
    _runtimeAtlas = std::move(packed->texture);
    return true;
}

void CharacterSkin::WriteState(nlohmann::json& out) const {
    nlohmann::json costumes = nlohmann::json::object();
    for (const auto& [type, costume] : *_costumeDict) {
        const std::string name(CostumeTypeHelper::Name(type));
        // A type without a name is written under its number, so value 7 would appear as "7". An
        // emptied slot is written as null, while a slot never filled is absent.
        costumes[name.empty() ? std::to_string(static_cast<int>(type)) : name] =
            costume ? nlohmann::json(costume->skin()) : nlohmann::json(nullptr);
    }
    out["costumes"] = std::move(costumes);
    out["drawn"] = _drawnSkins;
}

void CharacterSkin::Awake() {
    // Passes false because the next line rebuilds anyway, with or without the default outfit.
    if (_equipCostumeBaseAtStart) EquipBase(false);
    UpdateCombinedSkin();
}

void CharacterSkin::Start() {
    // The drawing may have been added after this component woke up.
    if (!_drawnOnce) UpdateCombinedSkin();
}

}  // namespace Game
