/*
 * Reads the service text into key/value pairs, lays process settings over them and turns the
 * result into a typed configuration that becomes the current one. Init drives the path:
 * ParseServiceText, WithOverrides, FromValues, then SetConfig, after which CONFIG() answers with
 * the new object. Fields is the shared list of names and members: one visitor collects the names,
 * another fills the members. Until the first SetConfig, CONFIG() gives a default-constructed
 * configuration.
 */
#include "sdk/config/zintra_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/resources.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/text.h"

namespace Zintra::Sdk {
namespace {

using Platform::Trim;


bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The size test must come first: std::equal gets no end for b and would read past a shorter
    // one.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

// Configurations replaced by SetConfig stay alive, so references handed out never dangle.
struct Slot {
    // Holding pointers keeps each configuration at its address when the vector grows. The
    // constructor adds one entry and nothing removes any, so back() is valid.
    std::vector<std::unique_ptr<ZintraConfig>> all;
    Slot() { all.push_back(std::make_unique<ZintraConfig>()); }
};
Slot& Current() {
    static Slot s_slot;
    return s_slot;
}

// Sets each named field from its text.
struct FromText {
    const std::map<std::string, std::string>& values;
    template <class F>
    void operator()(std::string_view name, F& field) {
        auto it = values.find(std::string(name));
        // A key that is absent leaves the field at its default without a warning; a present but
        // empty text does overwrite a string field.
        if (it == values.end()) return;
        const std::string_view text = it->second;
        if constexpr (std::is_same_v<F, std::string>) {
            field = std::string(text);
        } else if constexpr (std::is_same_v<F, bool>) {
            if (EqualsNoCase(text, "true")) field = true;
            else if (EqualsNoCase(text, "false")) field = false;
            else Platform::Log::Warning("ZintraConfig: " + std::string(name) + " is not true or false; using its default");
        } else {
            if (const std::optional<int> value = Platform::ParseNumber<int>(text)) field = *value;
            else Platform::Log::Warning("ZintraConfig: " + std::string(name) + " is not a whole number; using its default");
        }
    }
};

struct NameCollector {
    std::vector<std::string> names;
    template <class F>
    void operator()(std::string_view name, F&) { names.emplace_back(name); }
};

// The file's pairs with the process settings named after fields laid over them (--set).
std::map<std::string, std::string> WithOverrides(std::map<std::string, std::string> values) {
    ZintraConfig probe;
    NameCollector collector;
    probe.Fields(collector);
    // Looking up field names lets a setting supply a key the file lacks; settings that match no
    // field are not picked up.
    for (const auto& name : collector.names)
        if (auto v = Platform::Settings::Find(name)) values[name] = *v;
    return values;
}

}  // namespace

const ZintraConfig& ZintraConfig::CONFIG() { return *Current().all.back(); }

void ZintraConfig::SetConfig(ZintraConfig config) {
    Current().all.push_back(std::make_unique<ZintraConfig>(std::move(config)));
}

ZintraConfig::ParseResult ZintraConfig::ParseServiceText(std::string_view text) {
    ParseResult out;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const size_t eq = line.find('=');
        // A line needs exactly one '=', so blank lines and "a=b=c" are skipped silently.
        if (eq == std::string_view::npos || line.find('=', eq + 1) != std::string_view::npos) continue;
        std::string key(Trim(line.substr(0, eq)));
        std::string value(Trim(line.substr(eq + 1)));
        // The first repeat ends the parse: "a=1", "b=2", "a=3", "c=4" yields a=1 and b=2,
        // countedLines 2 and repeatedKey "a"; c is never read.
        if (out.values.count(key)) {
            out.repeatedKey = std::move(key);
            return out;
        }
        out.values.emplace(std::move(key), std::move(value));
        ++out.countedLines;
    }
    return out;
}

ZintraConfig ZintraConfig::FromValues(const std::map<std::string, std::string>& values) {
    ZintraConfig config;
    FromText visitor{values};
    config.Fields(visitor);
    return config;
}

void ZintraConfig::Init() {
    Platform::Log::Debug("ZintraConfig Init");
    ParseResult parsed;
    if (auto text = Engine::Resources::LoadText(RESOURCE); text && !text->empty()) parsed = ParseServiceText(*text);
    else Platform::Log::Warning(std::string("ZintraConfig: the service file ") + RESOURCE + " is missing or empty; using the defaults");
    // Installed before the throw below, so a caller that catches the error still has the pairs
    // read before the repeat, plus overrides.
    SetConfig(FromValues(WithOverrides(parsed.values)));
    if (parsed.repeatedKey)
        throw ZintraSdkError("ZintraConfig: the key \"" + *parsed.repeatedKey + "\" appears twice in " + RESOURCE);
}

}  // namespace Zintra::Sdk
