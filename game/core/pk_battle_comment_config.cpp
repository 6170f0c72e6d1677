/*
 * Stores one comment's four texts and picks one by language, returning a reference into the object
 * rather than a copy.
 */
#include "game/core/pk_battle_comment_config.h"

#include <utility>

namespace Game {

void PKBattleCommentConfig::Set(std::string vietnamese, std::string english, std::string korean, std::string japanese) {
    _vietnamese = std::move(vietnamese);
    _english = std::move(english);
    _korean = std::move(korean);
    _japanese = std::move(japanese);
}

const std::string& PKBattleCommentConfig::GetComment(PKCommentLanguage language) const {
    // The fallback is static because the caller receives a reference, which must outlive this
    // call.
    static const std::string s_empty;
    switch (language) {
        case PKCommentLanguage::Vietnamese: return _vietnamese;
        case PKCommentLanguage::English: return _english;
        case PKCommentLanguage::Korean: return _korean;
        case PKCommentLanguage::Japanese: return _japanese;
    }
    return s_empty;
}

}  // namespace Game
