#pragma once
// One audience comment of the fashion battle's comment feed, written in the four languages the
// feed shows (ConfigFactory::pkCommentConfigs()). Value type; authored, read-only.
#include <string>

namespace Game {

enum class PKCommentLanguage : int { Vietnamese = 0, English = 1, Korean = 2, Japanese = 3 };

class PKBattleCommentConfig {
public:
    void Set(std::string vietnamese, std::string english, std::string korean, std::string japanese);
    // The text in `language`; the empty text for a value outside the enumeration.
    const std::string& GetComment(PKCommentLanguage language) const;

    template <class V>
    void Fields(V& v) {
        v("_vietnamese", _vietnamese);
        v("_english", _english);
        v("_korean", _korean);
        v("_japanese", _japanese);
    }

private:
    std::string _vietnamese;
    std::string _english;
    std::string _korean;
    std::string _japanese;
};

}  // namespace Game
