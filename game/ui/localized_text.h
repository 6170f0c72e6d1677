#pragma once
// Keeps the Text on the same object showing a localised text: the text of key() in the current
// language (fallbacks as Platform::Localization::Get), with its {0} {1} ... placeholders filled
// from arguments(). The text is written when the component is enabled and again after every
// language switch while it stays enabled; setKey and setArguments rewrite it at once when
// enabled. An empty key leaves the Text alone. Without a Text on the object it logs once and
// does nothing. A copy (Instantiate) takes the key and the arguments. Main thread only.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "platform/core/event.h"
#include "platform/locale/locale_format.h"

namespace Game {

class LocalizedText final : public Engine::Component {
public:
    LocalizedText() = default;
    explicit LocalizedText(std::string key) : _key(std::move(key)) {}
    LocalizedText(const LocalizedText& other);
    LocalizedText& operator=(const LocalizedText&) = delete;

    const std::string& key() const { return _key; }
    void setKey(std::string key);
    const std::vector<std::string>& arguments() const { return _arguments; }
    void setArguments(std::vector<std::string> arguments);
    // setArguments from texts and integers: SetArguments(3), SetArguments(name, 2).
    template <class... A>
    void SetArguments(const A&... args) {
        setArguments({Platform::detail::FormatArgument(args)...});
    }

    // Writes the current text into the Text now.
    void Refresh();

    // query: "localeKey" (the key shown).
    void WriteState(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _key;
    std::vector<std::string> _arguments;
    Platform::Connection _localeChanged;
    bool _reportedNoText = false;
};

}  // namespace Game
