/*
 * Checks the encrypted records from single cipher texts up to whole objects, against a preference
 * database in a temporary folder. A second run is played by closing the database and dropping or
 * reloading the object in memory, after which the same accessors must give the stored values. The
 * key setting, the RemotePref instance and the framework's protected store are shared by the
 * process, so the fixtures reset them around a test. For unreadable text the tests look at two
 * results: defaults in memory, and the raw text still present in the store.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/persistence/data_base.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/crypto/crypto.h"
#include "platform/prefs/pref_store.h"
#include "sdk/prefs/base_pref.h"
#include "sdk/prefs/encrypt_utils.h"
#include "sdk/prefs/encrypted_prefs.h"
#include "sdk/prefs/prefs_test_support.h"
#include "sdk/prefs/remote_pref.h"

namespace PrefsTest {

// A small persistent object for the protected store tests. Its initial values, 3 and "none", are
// what a fresh start must show, so the tests save different ones.
struct Options : Zintra::Framework::DataBase<Options> {
    static constexpr const char* DATA_PREF = "pref_options";
    int _volume = 3;
    std::string _name = "none";
    template <class V>
    void Fields(V& v) {
        v("_volume", _volume);
        v("_name", _name);
    }
};

}  // namespace PrefsTest

namespace Zintra::Sdk {
namespace {

using Testing::PrefsScope;

// Empty text is refused explicitly, so a missing entry cannot pass as Base64.
bool IsBase64(const std::string& text) { return !text.empty() && Platform::Base64Decode(text).has_value(); }

// Fills the id, rank, country and properties, one of them with a non-ASCII UTF-8 character, so a
// round trip that loses a field or damages multi-byte text fails the equality check.
UserInfo SampleUser() {
    UserInfo u;
    u.setId("u-42");
    u.setRank(7);
    u.setCountry("VN");
    u.setProperty("level", "12");
    u.setProperty("name", "Mai \xE2\x9C\xBF");
    return u;
}

// The scope member is constructed before SetUp() runs, so the data folder and the test key are in
// place when a test first touches RemotePref.
class Prefs : public ::testing::Test {
protected:
    // Drops an instance left by an earlier test, which would otherwise hide what is in this test's
    // database.
    void SetUp() override { RemotePref::Unload(); }
    void TearDown() override {
        RemotePref::Unload();
        // Removes the store that ProtectedStore installs, so it does not reach into the next test.
        Framework::SetProtectedPrefs(nullptr);
    }
    PrefsScope scope;
};

// Padding fills up to whole 8-byte blocks: the 11 bytes of "remote_pref" become 16 and give 24
// Base64 characters, and the 7 bytes of the JSON text become 8 and give 12. A change in these
// values means records already stored can no longer be read.
TEST_F(Prefs, EncryptMatchesTwoKeyTripleDesOfTheMd5OfTheKeyInBase64) {
    // Reference values from `openssl enc -des-ede -K <md5 of the key> -nosalt | base64`.
    EXPECT_EQ(EncryptUtils::Encrypt("remote_pref"), "/fnPklJ9bj8+88aDnDbWeg==");
    EXPECT_EQ(EncryptUtils::Encrypt("{\"a\":1}"), "bbzds7kWhA0=");
    EXPECT_EQ(EncryptUtils::Decrypt("bbzds7kWhA0="), "{\"a\":1}");
}

TEST_F(Prefs, DecryptRefusesTextOfAnotherKeyOrNotBase64) {
    const std::string cipher = *EncryptUtils::Encrypt("hello, wardrobe");
    EXPECT_FALSE(EncryptUtils::Decrypt("not base64!"));
    EXPECT_FALSE(EncryptUtils::Decrypt("QUJD"));   // three bytes: not a whole block
    Platform::Settings::Set(EncryptUtils::KEY_SETTING, "ZZZZZZ0123456789ZZZZ");
    // Compares with the old text instead of expecting nothing, because a wrong key can by chance
    // leave bytes that look like valid padding. The result is then some other text, not nullopt.
    EXPECT_NE(EncryptUtils::Decrypt(cipher), std::optional<std::string>("hello, wardrobe"));
}

TEST_F(Prefs, WithoutTheKeySettingNothingIsEncryptedAndTheKeyIsNeverLogged) {
    Platform::LogCapture log;
    // An empty setting counts as a missing one.
    Platform::Settings::Set(EncryptUtils::KEY_SETTING, "");
    EXPECT_FALSE(EncryptUtils::Encrypt("x"));
    EXPECT_FALSE(EncryptUtils::Decrypt("bbzds7kWhA0="));
    // The missing-key error is logged once per process, so this check relies on no earlier test in
    // the same process having used the cipher without a key.
    EXPECT_TRUE(log.Contains("encryptUtils.key"));
    Platform::Settings::Set(EncryptUtils::KEY_SETTING, Testing::TEST_KEY);
    // A save with the key restored sends the key through the normal write path while the log is
    // still being captured.
    RemotePref::Instance().setAccessToken("t");
    RemotePref::Instance().Save();
    EXPECT_FALSE(log.Contains(Testing::TEST_KEY));
}

TEST_F(Prefs, ARecordSavedIsReadBackInTheNextRunWithEqualFields) {
    RemotePref& pref = RemotePref::Instance();
    pref.setAccessToken("token-abc");
    pref.setLaunchCount(5);
    pref.setUserInfo(SampleUser());
    pref.setRemoteConfigId(9);
    ASSERT_TRUE(pref.Save());

    // Closing the database and unloading the instance belong together: without the unload,
    // Instance() would answer from memory and the file would go untested.
    scope.Reopen();
    RemotePref::Unload();
    const RemotePref& again = RemotePref::Instance();
    EXPECT_NE(&again, &pref);
    EXPECT_EQ(again.accessToken(), "token-abc");
    EXPECT_EQ(again.launchCount(), 5);
    EXPECT_EQ(again.userInfo(), SampleUser());
    EXPECT_EQ(again.remoteConfigId(), 9);
}

TEST_F(Prefs, TheStoredKeyAndValueAreBase64TextThatHidesTheRecord) {
    RemotePref::Instance().setAccessToken("visible-token");
    ASSERT_TRUE(RemotePref::Instance().Save());
    const auto keys = Platform::PrefStore::Main().Keys();
    // One save makes exactly one entry, so keys[0] below is certainly the record.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], RemotePref::prefName());
    EXPECT_EQ(keys[0], *EncryptUtils::Encrypt("remote_pref"));   // the same on every device
    EXPECT_TRUE(IsBase64(keys[0]));
    const std::string value = Platform::PrefStore::Main().GetString(keys[0]);
    EXPECT_TRUE(IsBase64(value));
    EXPECT_EQ(value.find("visible-token"), std::string::npos);
    // The JSON field names must be hidden as well as the values.
    EXPECT_EQ(value.find("AccessToken"), std::string::npos);
}

TEST_F(Prefs, UnreadableStoredTextStartsAFreshRecordAndIsKeptAside) {
    const std::string key = RemotePref::prefName();
    // The texts are bad at different layers: the first is not Base64, the second decrypts to
    // broken JSON, the third has text where LaunchCount needs a number, and the fourth is valid
    // JSON but an array.
    struct Case {
        const char* what;
        std::string stored;
    } cases[] = {
        {"not base64", "%%% garbage %%%"},
        {"not JSON", *EncryptUtils::Encrypt("{not json")},
        {"JSON of another shape", *EncryptUtils::Encrypt("{\"LaunchCount\":\"many\"}")},
        {"not an object", *EncryptUtils::Encrypt("[1,2]")},
    };
    for (const auto& c : cases) {
        // Removes the copies kept aside by the previous case, so a match below can come only from
        // this one.
        Platform::PrefStore::Main().DeleteAll();
        ASSERT_TRUE(Platform::PrefStore::Main().SetString(key, c.stored));
        // Makes the next Instance() read the stored text again.
        RemotePref::Unload();
        Platform::LogCapture log;
        const RemotePref& fresh = RemotePref::Instance();
        EXPECT_EQ(fresh.launchCount(), 0) << c.what;
        EXPECT_TRUE(log.Contains("unreadable")) << c.what;
        bool keptAside = false;
        // rfind with position 0 matches only at the start, which makes it a prefix test. The part
        // after the prefix is a time and is not checked.
        for (const auto& k : Platform::PrefStore::Main().Keys())
            if (k.rfind(key + ".corrupt-", 0) == 0 && Platform::PrefStore::Main().GetString(k) == c.stored) keptAside = true;
        EXPECT_TRUE(keptAside) << c.what;
    }
}

TEST_F(Prefs, AChangedKeyMakesTheOldRecordUnreadableButNotLost) {
    RemotePref::Instance().setLaunchCount(3);
    ASSERT_TRUE(RemotePref::Instance().Save());
    // Taken before the key changes, because prefName() then no longer leads to this entry. The
    // loop below therefore searches by value.
    const std::string oldCipher = Platform::PrefStore::Main().GetString(RemotePref::prefName());
    RemotePref::Unload();
    Platform::Settings::Set(EncryptUtils::KEY_SETTING, "Other0123456789Other");
    // Under the new key the record has a new storage key: nothing is found, a fresh record starts.
    EXPECT_EQ(RemotePref::Instance().launchCount(), 0);
    bool oldKept = false;
    for (const auto& k : Platform::PrefStore::Main().Keys()) oldKept |= Platform::PrefStore::Main().GetString(k) == oldCipher;
    EXPECT_TRUE(oldKept);
}

// " 12 " reads as 12 because outer white space is trimmed, while "12x" gives the default because a
// character is left over after the number.
TEST(UserInfoProperties, TypedReadsFallBackToTheDefault) {
    UserInfo u;
    u.setProperty("n", " 12 ");
    u.setProperty("f", "1.5");
    u.setProperty("b", "True");
    u.setProperty("bad", "12x");
    EXPECT_EQ(u.GetIntProperty("n", -1), 12);
    EXPECT_EQ(u.GetIntProperty("bad", -1), -1);
    EXPECT_EQ(u.GetIntProperty("missing", -1), -1);
    EXPECT_FLOAT_EQ(u.GetFloatProperty("f"), 1.5f);
    EXPECT_DOUBLE_EQ(u.GetDoubleProperty("bad", 2.0), 2.0);
    EXPECT_TRUE(u.GetBooleanProperty("b"));
    // The default here is true, so the check tells a returned default from a plain false.
    EXPECT_TRUE(u.GetBooleanProperty("bad", true));
    EXPECT_EQ(u.GetProperty("missing", "def"), "def");
}

// Adds the encrypted store to the base fixture. The inherited TearDown() takes it out again.
class ProtectedStore : public Prefs {
protected:
    void SetUp() override {
        Prefs::SetUp();
        EncryptedProtectedPrefs::Install();
        // The object is static, so values set by an earlier test would otherwise still be there.
        PrefsTest::Options::INSTANCE.reset();
    }
};

TEST_F(ProtectedStore, DataBaseObjectsRoundTripThroughEncryptedEntries) {
    PrefsTest::Options::Init();
    PrefsTest::Options::INSTANCE->_volume = 8;
    PrefsTest::Options::INSTANCE->_name = "Mai";
    ASSERT_TRUE(PrefsTest::Options::Save());

    // The plain name must not appear as a key, since the entry is filed under its encrypted form.
    EXPECT_FALSE(Platform::PrefStore::Main().HasKey("pref_options"));
    for (const auto& k : Platform::PrefStore::Main().Keys()) {
        EXPECT_TRUE(IsBase64(k)) << k;
        EXPECT_EQ(Platform::PrefStore::Main().GetString(k).find("Mai"), std::string::npos);
    }

    scope.Reopen();
    PrefsTest::Options::Init();
    EXPECT_EQ(PrefsTest::Options::INSTANCE->_volume, 8);
    EXPECT_EQ(PrefsTest::Options::INSTANCE->_name, "Mai");
}

TEST_F(ProtectedStore, AValueThatDoesNotDecryptStartsFreshAndKeepsTheRawText) {
    const std::string storedKey = *EncryptUtils::Encrypt("pref_options");
    // "damaged==" has nine characters. Padded Base64 comes in groups of four, so decoding already
    // fails before the cipher is reached.
    ASSERT_TRUE(Platform::PrefStore::Main().SetString(storedKey, "damaged=="));
    Platform::LogCapture log;
    PrefsTest::Options::Init();
    EXPECT_EQ(PrefsTest::Options::INSTANCE->_volume, 3);
    EXPECT_TRUE(log.Contains("does not decrypt"));
    bool kept = false;
    for (const auto& k : Platform::PrefStore::Main().Keys()) kept |= Platform::PrefStore::Main().GetString(k) == "damaged==";
    EXPECT_TRUE(kept);
}

// "plain_key" contains an underscore, which standard Base64 does not use, so the name does not
// decrypt and DeleteAll() passes over it.
TEST_F(ProtectedStore, DeleteAllRemovesOnlyTheEncryptedEntries) {
    Framework::IProtectedPrefs& prefs = Framework::ProtectedPrefs();
    ASSERT_TRUE(prefs.SetString("a", "1"));
    ASSERT_TRUE(prefs.SetString("b", "2"));
    ASSERT_TRUE(Platform::PrefStore::Main().SetString("plain_key", "kept"));
    EXPECT_TRUE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.DeleteAll());
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_EQ(Platform::PrefStore::Main().GetString("plain_key"), "kept");
}

}  // namespace
}  // namespace Zintra::Sdk
