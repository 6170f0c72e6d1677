#pragma once
// A player's public record on the game server's leaderboards, as the server sends it and as
// RemotePref keeps it: an id, a rank, a country and text properties. JSON keys "id", "rank",
// "country", "properties". Value type.
#include <map>
#include <string>
#include <string_view>

namespace Zintra::Sdk {

class UserInfo {
public:
    const std::string& id() const { return _id; }
    void setId(std::string id) { _id = std::move(id); }
    int rank() const { return _rank; }
    void setRank(int rank) { _rank = rank; }
    const std::string& country() const { return _country; }
    void setCountry(std::string country) { _country = std::move(country); }
    const std::map<std::string, std::string>& properties() const { return _properties; }
    void setProperty(std::string key, std::string value) { _properties[std::move(key)] = std::move(value); }

    // The property's text, or `def` when the key is missing.
    std::string GetProperty(std::string_view key, std::string_view def = "") const;
    // The property read as the type (surrounding white space allowed; "true"/"false" in any
    // case), or `def` when the key is missing or the text does not read.
    int GetIntProperty(std::string_view key, int def = 0) const;
    float GetFloatProperty(std::string_view key, float def = 0) const;
    double GetDoubleProperty(std::string_view key, double def = 0) const;
    bool GetBooleanProperty(std::string_view key, bool def = false) const;

    template <class V>
    void Fields(V& v) {
        v("id", _id);
        v("rank", _rank);
        v("country", _country);
        v("properties", _properties);
    }

    bool operator==(const UserInfo&) const = default;

private:
    std::string _id;
    int _rank = 0;
    std::string _country;
    std::map<std::string, std::string> _properties;
};

}  // namespace Zintra::Sdk
