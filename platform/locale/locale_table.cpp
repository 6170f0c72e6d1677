/*
 * Turns a JSON object into an in-memory map from text keys to texts. Load reads a file and hands
 * its contents to Parse, which rejects the whole input when the root is unusable but merely skips
 * single bad entries. Find then looks texts up in the finished map. Failures are logged here, so a
 * caller just has to test for an empty result.
 */
#include "platform/locale/locale_table.h"

#include <nlohmann/json.hpp>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/json_parse.h"

namespace Platform {

std::optional<LocaleTable> LocaleTable::Parse(std::string_view json, std::string_view source) {
    // A syntax error, bytes that are not UTF-8 or a runaway nesting give a discarded value.
    const nlohmann::json root = JsonParseOrDiscarded(json);
    if (root.is_discarded()) {
        Log::Error("locale table " + std::string(source) + " is malformed: not valid UTF-8 JSON");
        return std::nullopt;
    }
    if (!root.is_object()) {
        Log::Error("locale table " + std::string(source) + " is malformed: the top level is not an object");
        return std::nullopt;
    }

    LocaleTable table;
    size_t skipped = 0;
    std::string firstSkipped;
    // Reserved keys are sorted out first, then unusable entries, and what remains is stored as
    // text.
    for (const auto& [key, value] : root.items()) {
        if (key == "_meta") {
            // When the value is not an object, name is just an end iterator; the checks on the
            // next line stop before dereferencing it.
            const auto name = value.is_object() ? value.find("name") : value.end();
            if (value.is_object() && name != value.end() && name->is_string()) table._name = name->get<std::string>();
            else Log::Warning("locale table " + std::string(source) + ": \"_meta\" has no text \"name\"");
            continue;
        }
        // Must come before the type check: a note holding a number or an object would otherwise be
        // counted as a skipped entry. The empty test protects front().
        if (!key.empty() && key.front() == '_') continue;   // translator notes
        if (key.empty() || !value.is_string()) {
            // The counter is still 0 at the first bad entry alone, so that key is the one
            // remembered, cut to 64 bytes to keep the log line short.
            if (skipped++ == 0) firstSkipped = key.substr(0, 64);
            continue;
        }
        table._texts.emplace(key, value.get<std::string>());
    }
    // Covers an absent "_meta"; a present but odd one was already reported in the loop, so a table
    // gets one of the two warnings, not both.
    if (!root.contains("_meta")) Log::Warning("locale table " + std::string(source) + " has no \"_meta\" name");
    if (skipped > 0)
        Log::Warning("locale table " + std::string(source) + ": skipped " + std::to_string(skipped) +
                     " entries that are not text (first: '" + firstSkipped + "')");
    return table;
}

std::optional<LocaleTable> LocaleTable::Load(const std::filesystem::path& file) {
    const auto text = ReadFileText(file);
    if (!text) {
        Log::Error("locale table " + file.string() + " is missing or unreadable");
        return std::nullopt;
    }
    // The path serves as the source name, so Parse's messages point at the file.
    return Parse(*text, file.string());
}

// The map's transparent comparator allows searching by string_view without building a std::string.
// The pointer refers into the map, so it must not outlive the table. An empty text yields a
// pointer to an empty string, not nullptr.
const std::string* LocaleTable::Find(std::string_view key) const {
    const auto it = _texts.find(key);
    return it == _texts.end() ? nullptr : &it->second;
}

}  // namespace Platform
