#pragma once
// The framework's protected preference store (Zintra::Framework::IProtectedPrefs, used by
// DataBase objects) on encrypted records: each key and each value is stored in the preference
// store as EncryptUtils text, so neither shows in the database file.
//
// A stored value that does not decrypt (another key, damaged text) reads as absent text with one
// warning; the raw stored text is first copied to "<stored key>.corrupt-<unix seconds>" so a
// later write destroys nothing. DeleteAll() removes only the entries this store wrote (those
// whose key decrypts with the current key). Without the key setting every write fails (logged)
// and every read answers nothing. Main thread only.
#include <string>
#include <string_view>

#include "framework/persistence/data_base.h"

namespace Platform {
class PrefStore;
}

namespace Zintra::Sdk {

class EncryptedProtectedPrefs final : public Framework::IProtectedPrefs {
public:
    // Over `store` (which must outlive this), or PrefStore::Main() when null.
    explicit EncryptedProtectedPrefs(Platform::PrefStore* store = nullptr) : _store(store) {}

    std::string GetString(std::string_view key) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    bool DeleteAll() override;

    // Makes this the framework's protected store (over PrefStore::Main()).
    static void Install();

private:
    Platform::PrefStore& store() const;
    Platform::PrefStore* _store;
};

}  // namespace Zintra::Sdk
