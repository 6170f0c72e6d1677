#pragma once
// A complete outfit of one owner (a cosplay target, a gacha set, a reward set) in one or more
// variants. Set 0 is the canonical outfit; the cosplay match counts against it.
//
// Holds `const Costume*` to items owned by the CostumeManager that built it. Read-only after
// Construct. Main thread only.
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/catalogue/costume.h"

namespace Game {

class CostumeCharacterSet {
public:
    CostumeCharacterSet() = default;
    explicit CostumeCharacterSet(std::vector<const Costume*> costumes) : _costumes(std::move(costumes)) {}
    // At most one item per slot; the order carries no meaning.
    const std::vector<const Costume*>& costumes() const { return _costumes; }

private:
    std::vector<const Costume*> _costumes;
};

class CostumeCharacter {
public:
    // Variants beyond this are authoring mistakes; items with a larger index are ignored.
    static constexpr int MAX_VARIANTS = 100;

    explicit CostumeCharacter(CostumeCharacterType type, std::string name = {}) : _type(type), _name(std::move(name)) {}

    // Builds the variants from a flat item list:
    //   - there are 1 + the largest index variants (none for no items);
    //   - an item is part of every variant from its own index on, replacing an earlier item of
    //     its slot there;
    //   - in each variant that takes it, a Dress removes Shirt and Pants, a Shirt or Pants
    //     removes the Dress.
    // Null items are skipped; a negative index counts as 0. Replaces earlier sets.
    void Construct(std::span<const Costume* const> costumes);

    CostumeCharacterType type() const { return _type; }
    // The display name authored with the outfit (may be empty).
    const std::string& name() const { return _name; }
    const std::vector<CostumeCharacterSet>& sets() const { return _sets; }
    // The items of set 0 (empty without sets).
    const std::vector<const Costume*>& costumes() const;

    // How many items of set 0 the outfit holds: by skin key, or by item identity. Each item of
    // set 0 counts at most once, however often it occurs.
    int GetMatchCount(std::span<const std::string> skins) const;
    int GetMatchCount(std::span<const Costume* const> costumes) const;

    // The first item of `type`, searching the sets in order; nullptr when there is none.
    const Costume* GetCostumeByType(CostumeType type) const;

private:
    CostumeCharacterType _type;
    std::string _name;
    std::vector<CostumeCharacterSet> _sets;
};

}  // namespace Game
