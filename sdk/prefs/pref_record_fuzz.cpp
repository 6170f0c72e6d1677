// Stored record text from a damaged or foreign preference file: decoding it and reading it into
// the record never crash; what decodes is a JSON object.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/serialize.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "sdk/prefs/base_pref.h"
#include "sdk/prefs/encrypt_utils.h"
#include "sdk/prefs/remote_pref.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
        Platform::Settings::Set(Zintra::Sdk::EncryptUtils::KEY_SETTING, "Fuzz0123456789Fuzz01");
        return true;
    }();
    (void)ready;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // Half the inputs are taken as stored text, half as the plain JSON inside valid cipher text.
    std::string stored(input);
    if (!input.empty() && (input[0] & 1))
        if (auto cipher = Zintra::Sdk::EncryptUtils::Encrypt(input.substr(1))) stored = *cipher;
    std::string error;
    auto doc = Zintra::Sdk::PrefDetail::Decode(stored, error);
    if (!doc) return 0;
    if (!doc->is_object()) __builtin_trap();
    Zintra::Sdk::RemotePref record;
    try {
        Engine::FromJson(*doc, record);
    } catch (const Engine::CodecError&) {
    }
    return 0;
}
