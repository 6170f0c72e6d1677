/*
 * Runs SystemLanguage over a table of made-up environments, so the results do not depend on the
 * machine's own variables. Each row's map goes through FixedEnvironment, where a variable absent
 * from the map reads as unset.
 */
#include "platform/locale/locale_environment.h"

#include <gtest/gtest.h>

#include "platform/locale/locale_test_support.h"

namespace Platform {
namespace {
using Testing::FixedEnvironment;

TEST(SystemLanguage, KeepsTheLanguagePartOfTheFirstSetVariable) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* expected;
    };
    // "JA_jp.eucJP@cjk" stops at the underscore with "JA" lowered to "ja"; "x" is under the
    // two-letter minimum, and "../../etc" ends at its first dot with nothing collected.
    const Case cases[] = {
        {{{"LANG", "vi_VN.UTF-8"}}, "vi"},
        {{{"LANG", "ko_KR"}}, "ko"},
        {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANG", "fr_FR"}}, "fr"},
        {{{"LANG", "JA_jp.eucJP@cjk"}}, "ja"},
        {{{"LANG", "pt-BR"}}, "pt"},
        {{}, ""},
        {{{"LANG", ""}}, ""},
        {{{"LANG", "C"}}, ""},
        {{{"LANG", "C.UTF-8"}}, ""},
        {{{"LANG", "POSIX"}}, ""},
        {{{"LANG", "x"}}, ""},
        {{{"LANG", "../../etc"}}, ""},
        // POSIX order: LC_ALL, then LC_MESSAGES, then LANG; an empty value counts as unset.
        {{{"LC_ALL", "ko_KR.UTF-8"}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "vi_VN"}}, "ko"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "vi_VN"}}, "ja"},
        {{{"LC_MESSAGES", ""}, {"LANG", "vi_VN"}}, "vi"},
        {{{"LC_ALL", "C"}, {"LANG", "vi_VN"}}, ""},   // LC_ALL=C overrides: the plain locale
    };
    for (const Case& c : cases) {
        std::string shown;
        // Several rows expect the same answer, so a failure prints the row's variables, as in
        // "LC_ALL=C LANG=vi_VN ".
        for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
        EXPECT_EQ(SystemLanguage(FixedEnvironment(c.env)), c.expected) << shown;
    }
}

}  // namespace
}  // namespace Platform
