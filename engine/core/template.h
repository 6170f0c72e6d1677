#pragma once
// Object templates: C++ builder functions registered by name. A builder fills a detached root
// object (already named after the template); Instantiate attaches the result, which awakens it
// after the whole tree is built, so Awake sees the builder's set-up. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"

namespace Engine {

using TemplateBuilder = std::function<void(GameObject& root)>;

class Template {
public:
    static void Register(std::string name, TemplateBuilder builder);
    static bool Has(std::string_view name);
    // Builds a detached tree; throws std::out_of_range for an unknown name.
    static std::unique_ptr<GameObject> Build(std::string_view name);
    static void Clear();
};

// Builds the template and attaches it under `parent` (nullptr: a root of the active scene).
GameObject& Instantiate(std::string_view templateName, GameObject* parent = nullptr);
// Deep-copies a live object (with its children) and attaches the copy under `parent`.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace Engine
