#pragma once
// One rival of the offline leaderboard (ConfigFactory::rankingDatas(), authored most points
// first); also the pool of fashion-battle rival names. Value type; authored, read-only.
#include <string>
#include <utility>

namespace Game {

class RankingData {
public:
    RankingData() = default;
    RankingData(std::string name, std::string country, int point, int avatarIndex)
        : _name(std::move(name)), _country(std::move(country)), _avatarIndex(avatarIndex), _point(point) {}

    // The shown name.
    const std::string& name() const { return _name; }
    // ISO 3166 alpha-2 code in lower case ("vn"); kept with the record, not shown by the rows.
    const std::string& country() const { return _country; }
    // Index into FactorySprite::avatars(), clamped to the list by the reader.
    int avatarIndex() const { return _avatarIndex; }
    // Ranking points.
    int point() const { return _point; }

    // Leaderboard order, most points first: negative when this record comes before `other`,
    // 0 for equal points.
    int CompareTo(const RankingData& other) const { return _point > other._point ? -1 : _point < other._point ? 1 : 0; }

    bool operator==(const RankingData&) const = default;

    template <class V>
    void Fields(V& v) {
        v("_name", _name);
        v("_country", _country);
        v("_avatarIndex", _avatarIndex);
        v("_point", _point);
    }

private:
    std::string _name;
    std::string _country;
    int _avatarIndex = 0;
    int _point = 0;
};

}  // namespace Game
