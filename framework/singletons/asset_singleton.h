#pragma once
// A read-only settings asset loaded once from the assets folder (CRTP: class X : AssetSingleton<X>).
//
// instance() reads "<s_rootFolderName>/<X's class name>" (assets/config/X.json) on first use and
// keeps the object for the run. X lists its authored fields with `template <class V> void
// Fields(V& v)`; fields the file leaves out keep the defaults X sets itself. A missing asset
// gives nullptr; a malformed one (bad JSON, a value of the wrong type) gives nullptr with a log
// line naming the asset. Main thread only.
#include <memory>
#include <string>

#include "engine/core/resources.h"
#include "engine/core/serialize.h"
#include "engine/core/type_name.h"
#include "platform/core/log.h"
#include "platform/core/json_parse.h"

namespace Zintra::Framework {

template <class T>
class AssetSingleton {
public:
    static inline const std::string s_rootFolderName = "config";

    static const T* instance() {
        if (!s_loaded) {
            s_loaded = true;
            s_instance = Load();
        }
        return s_instance.get();
    }

    // Replaces the asset for the rest of the run (tests, tools).
    static void SetInstanceForTests(std::unique_ptr<T> value) {
        s_instance = std::move(value);
        s_loaded = true;
    }
    static void ResetForTests() {
        s_instance.reset();
        s_loaded = false;
    }

private:
    static std::unique_ptr<T> Load() {
        const std::string path = s_rootFolderName + "/" + Engine::ShortTypeName<T>();
        auto text = Engine::Resources::LoadText(path);
        if (!text) return nullptr;
        nlohmann::json doc = Platform::JsonParseOrDiscarded(*text);
        if (doc.is_discarded() || !doc.is_object()) {
            Platform::Log::Error("settings asset " + path + " is not a JSON object; it is ignored");
            return nullptr;
        }
        auto value = std::make_unique<T>();
        try {
            Engine::FromJson(doc, *value);
        } catch (const std::exception& e) {
            Platform::Log::Error("settings asset " + path + " is malformed (" + e.what() + "); it is ignored");
            return nullptr;
        }
        return value;
    }

    static inline std::unique_ptr<T> s_instance;
    static inline bool s_loaded = false;
};

}  // namespace Zintra::Framework
