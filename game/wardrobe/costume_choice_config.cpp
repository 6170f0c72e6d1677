/*
 * Turns the authored slot names into slot values for the costume screen. The list getters share
 * ToTypes and convert again on each call, so bad names are logged each time a list is read.
 */
#include "game/wardrobe/costume_choice_config.h"

#include "game/core/config_asset.h"
#include "platform/core/log.h"

namespace Game {

const CostumeChoiceConfig& CostumeChoiceConfig::Get() { return ConfigOrDefaults<CostumeChoiceConfig>(); }

std::vector<CostumeType> CostumeChoiceConfig::ToTypes(const std::vector<std::string>& names, const char* what) {
    std::vector<CostumeType> out;
    for (const std::string& name : names) {
        const auto type = CostumeTypeHelper::FromName(name);
        // A name can match a known type and still be dropped here, when that type is not a slot.
        if (!type || !CostumeTypeHelper::IsSlot(*type)) {
            Platform::Log::Warning(std::string("CostumeChoiceConfig: ") + what + " names no slot \"" + name + "\"; skipped");
            continue;
        }
        out.push_back(*type);
    }
    return out;
}

std::vector<CostumeType> CostumeChoiceConfig::tabs() const {
    // The fallback to every slot depends on the authored list being empty, not on the converted
    // result.
    if (!_tabs.empty()) return ToTypes(_tabs, "_tabs");
    std::vector<CostumeType> all;
    for (CostumeType t : CostumeTypeHelper::types())
        if (CostumeTypeHelper::IsSlot(t)) all.push_back(t);
    return all;
}

std::vector<CostumeType> CostumeChoiceConfig::wardrobeOnly() const { return ToTypes(_wardrobeOnly, "_wardrobeOnly"); }
std::vector<CostumeType> CostumeChoiceConfig::pkRequired() const { return ToTypes(_pkRequired, "_pkRequired"); }

}  // namespace Game
