/*
 * Reads authored JSON into plain entry lists and checks their content in a separate pass.
 * LoadAsset fetches the text and hands it to Parse, which drops only what cannot be decoded;
 * Validate then examines the remaining entries without changing them. Both report through
 * IssueList, but Parse also logs while Validate only collects. ResolveSlot, ColorOf and SkinsOf
 * interpret the raw fields, so a value such as an unknown slot stays in the lists until it is
 * resolved.
 */
#include "game/catalogue/costume_catalogue.h"

#include <cmath>
#include <set>

#include "engine/core/resources.h"
#include "engine/core/serialize.h"
#include "game/catalogue/costume_character.h"
#include "platform/core/log.h"
#include "platform/core/json_parse.h"

namespace Game {
namespace {

using Kind = CatalogueIssue::Kind;
using nlohmann::json;

// Authored catalogues are flat; anything nested deeper is refused before it is copied around.
constexpr int MAX_DEPTH = 32;

// A short rendering of an authored value for messages.
std::string Shown(const json& value) {
    // The replace handler substitutes invalid UTF-8, where the default one would throw. A text of
    // 41 bytes becomes its first 37 and three dots, 40 in all.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Falls back to the position in the parsed list, since an empty key would leave the message
// without a subject.
std::string ItemSubject(const CostumeEntry& e, size_t i) { return e._skin.empty() ? "item " + std::to_string(i) : e._skin; }

std::string CharacterSubject(int type) { return "character " + std::to_string(type); }

// Unset is what an outfit entry without a "_type" holds, so refusing it here gets such an entry
// reported.
bool IsOwner(int type) {
    const auto t = static_cast<CostumeCharacterType>(type);
    return t != CostumeCharacterType::Unset && CostumeCharacterTypeHelper::IsKnown(t);
}

// Sends an issue to the log, to the caller's vector, or to both. The source is held as a view, so
// its text has to outlive the list.
class IssueList {
public:
    IssueList(std::vector<CatalogueIssue>* out, std::string_view source, bool log) : _out(out), _source(source), _log(log) {}
    void Add(Kind kind, std::string subject, const std::string& detail) {
        std::string message = subject + ": " + detail;
        if (_log) Platform::Log::Warning(std::string(_source) + ": " + message);
        // The message has to be composed before this point, because the subject is moved away
        // here.
        if (_out) _out->push_back({kind, std::move(subject), std::move(message)});
    }

private:
    std::vector<CatalogueIssue>* _out;
    std::string_view _source;
    bool _log;
};

// A missing or null key counts as an empty list and raises no issue. Decoding goes into a fresh
// entry, so one that throws halfway leaves nothing behind in the output.
template <class Entry>
void ReadList(const json& doc, const char* key, std::vector<Entry>& out, IssueList& issues, const char* what) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return;
    if (!it->is_array()) {
        issues.Add(Kind::Malformed, key, "is not a list; it is ignored");
        return;
    }
    size_t index = 0;
    for (const json& element : *it) {
        // The index also advances for elements that are left out, so messages give the position in
        // the authored list.
        const std::string subject = std::string(what) + " " + std::to_string(index++);
        if (!element.is_object()) {
            issues.Add(Kind::Malformed, subject, "is not an object; it is left out");
            continue;
        }
        Entry entry;
        try {
            Engine::FromJson(element, entry);
        } catch (const Engine::CodecError& e) {
            issues.Add(Kind::Malformed, subject, std::string(e.what()) + "; it is left out");
            continue;
        }
        out.push_back(std::move(entry));
    }
}

}  // namespace

CostumeCatalogue CostumeCatalogue::Parse(std::string_view text, std::string_view source, std::vector<CatalogueIssue>* issues) {
    CostumeCatalogue out;
    IssueList list(issues, source, true);

    std::string why;
    std::optional<json> parsed = Platform::JsonParse(text, MAX_DEPTH, &why);
    // A failed parse becomes a discarded value, so one check below covers both broken text and
    // valid JSON of another kind, such as [1,2].
    json doc = parsed ? std::move(*parsed) : json(json::value_t::discarded);
    // The reason is recognised by its first word, so this branch depends on the wording JsonParse
    // uses.
    if (!parsed && why.starts_with("nesting")) {
        list.Add(Kind::Malformed, "catalogue", "nested deeper than " + std::to_string(MAX_DEPTH) + " levels; nothing is read");
        return out;
    }
    if (doc.is_discarded() || !doc.is_object()) {
        list.Add(Kind::Malformed, "catalogue", "is not a JSON object; nothing is read");
        return out;
    }
    ReadList(doc, "_costumes", out.costumes, list, "item");
    ReadList(doc, "_costumeCharacters", out.characters, list, "character entry");
    return out;
}

// An absent asset gives nothing and adds no issue, only a log line; an asset with broken text
// still gives a catalogue, though an empty one.
std::optional<CostumeCatalogue> CostumeCatalogue::LoadAsset(std::string_view resourcePath, std::vector<CatalogueIssue>* issues) {
    std::optional<std::string> text = Engine::Resources::LoadText(resourcePath);
    if (!text) {
        Platform::Log::Error("costume catalogue " + std::string(resourcePath) + " is missing; the wardrobe is empty");
        return std::nullopt;
    }
    return Parse(*text, resourcePath, issues);
}

// A missing "_type" is JSON null, matches neither branch and ends as no slot. The cast accepts any
// int, so IsSlot has the last word on numbers as well as names.
std::optional<CostumeType> CostumeCatalogue::ResolveSlot(const json& type) {
    std::optional<CostumeType> slot;
    if (type.is_string()) {
        slot = CostumeTypeHelper::FromName(type.get_ref<const std::string&>());
    } else if (type.is_number_integer() || type.is_number_unsigned()) {
        int value = 0;
        try {
            Engine::FromJson(type, value);
        } catch (const Engine::CodecError&) {
            return std::nullopt;
        }
        slot = static_cast<CostumeType>(value);
    }
    if (slot && CostumeTypeHelper::IsSlot(*slot)) return slot;
    return std::nullopt;
}

// Length and finiteness are checked here, not the range: [9] becomes white, while [2,0,0] is
// passed on as authored and reported by Validate.
Engine::Color CostumeCatalogue::ColorOf(const CostumeEntry& entry) {
    const auto& c = entry._color;
    if (c.size() != 3 && c.size() != 4) return Engine::Color::White();
    for (float v : c) {
        if (!std::isfinite(v)) return Engine::Color::White();
    }
    return {c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f};
}

std::vector<std::string> CostumeCatalogue::SkinsOf(const CostumeCharacterEntry& character) const {
    // A list that is present but empty stays empty; only an absent one falls back to the owner's
    // items.
    if (character._costumes) return *character._costumes;
    std::vector<std::string> skins;
    for (const CostumeEntry& e : costumes) {
        if (e._characterType == character._type) skins.push_back(e._skin);
    }
    return skins;
}

std::vector<CatalogueIssue> CostumeCatalogue::Validate(const SkinPredicate& skinExists) const {
    std::vector<CatalogueIssue> found;
    IssueList issues(&found, {}, false);

    // Holds the non-empty keys whatever their slot, so an outfit that names an item without a slot
    // is not told that the item is unknown.
    std::set<std::string, std::less<>> allKeys;
    std::set<std::string, std::less<>> usableKeys;   // what the manager will turn into items
    for (size_t i = 0; i < costumes.size(); ++i) {
        const CostumeEntry& e = costumes[i];
        const std::string subject = ItemSubject(e, i);
        const bool hasSlot = ResolveSlot(e._type).has_value();
        if (e._skin.empty()) {
            issues.Add(Kind::EmptySkin, subject, "has no skin key");
        } else if (!allKeys.insert(e._skin).second) {
            issues.Add(Kind::DuplicateSkin, subject, "skin key is used by an earlier item");
        } else if (hasSlot) {
            usableKeys.insert(e._skin);
        }
        if (!hasSlot) issues.Add(Kind::UnknownSlot, subject, "unknown slot " + Shown(e._type));
        if (!IsOwner(e._characterType)) {
            issues.Add(Kind::UnknownCharacterType, subject, "unknown owner " + std::to_string(e._characterType));
        }
        if (e._index < 0 || e._index >= CostumeCharacter::MAX_VARIANTS) {
            issues.Add(Kind::BadIndex, subject,
                       "outfit variant " + std::to_string(e._index) + " is outside 0 … " +
                           std::to_string(CostumeCharacter::MAX_VARIANTS - 1));
        }
        if (!e._color.empty()) {
            bool good = e._color.size() == 3 || e._color.size() == 4;
            for (float v : e._color) good = good && std::isfinite(v) && v >= 0.0f && v <= 1.0f;
            if (!good) issues.Add(Kind::BadColor, subject, "colour must be 3 or 4 numbers in 0 … 1");
        }
        // An empty key has been reported above and is not looked up in the skeletal data.
        if (skinExists && !e._skin.empty() && !skinExists(e._skin)) {
            issues.Add(Kind::MissingSkeletonSkin, subject, "the skeletal data has no skin of this name");
        }
    }

    std::set<int> owners;
    for (const CostumeCharacterEntry& c : characters) {
        const std::string subject = CharacterSubject(c._type);
        if (!IsOwner(c._type)) issues.Add(Kind::UnknownCharacterType, subject, "is not a known outfit owner");
        else if (!owners.insert(c._type).second) issues.Add(Kind::DuplicateCharacter, subject, "has an earlier outfit");
        int usable = 0;
        for (const std::string& skin : SkinsOf(c)) {
            if (!allKeys.contains(skin)) issues.Add(Kind::UnknownSkin, subject, "names unknown item \"" + skin + "\"");
            if (usableKeys.contains(skin)) ++usable;
        }
        if (usable == 0) issues.Add(Kind::CharacterWithoutItems, subject, "has no items");
    }
    return found;
}

}  // namespace Game
