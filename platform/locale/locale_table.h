#pragma once
// One language's texts, read from a table file assets/locales/<code>.json:
//
//   { "_meta": { "name": "Tiếng Việt" },
//     "home.btn.battle": "Thi đấu", ... }
//
// A flat JSON object of key -> text. "_meta" carries the language's own name (shown on the
// language buttons). Other keys starting with "_" are notes for translators and are ignored.
// Read-only once parsed; safe to share between threads.
//
// Bad input never throws: a file that is missing, not UTF-8 JSON, or not an object gives no
// table and one log line naming the file. Inside a good object, entries whose value is not text
// (or whose key is empty) are skipped, and one warning line counts them and names the first;
// a missing or odd "_meta" gives an empty name() with a warning.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class LocaleTable {
public:
    using Texts = std::map<std::string, std::string, std::less<>>;

    // `source` names the input in log lines (a file name).
    static std::optional<LocaleTable> Parse(std::string_view json, std::string_view source);
    static std::optional<LocaleTable> Load(const std::filesystem::path& file);

    // The text of `key`, or nullptr when the table has none.
    const std::string* Find(std::string_view key) const;
    // The language's own name from "_meta"; empty when the file gave none.
    const std::string& name() const { return _name; }
    const Texts& texts() const { return _texts; }

private:
    std::string _name;
    Texts _texts;
};

}  // namespace Platform
