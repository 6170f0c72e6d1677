/*
 * Keeps one table of builder functions and turns an entry into an attached object tree. Both
 * Instantiate overloads first get a detached tree, from a builder or from a clone, then pass it to
 * one shared attach step. Registering a name again replaces its builder.
 */
#include "engine/core/template.h"

#include <map>
#include <stdexcept>

#include "engine/core/scene.h"

namespace Engine {
namespace {
// A function-local static exists from its first use, so Register can also run during static
// initialisation.
std::map<std::string, TemplateBuilder, std::less<>>& Builders() {
    static std::map<std::string, TemplateBuilder, std::less<>> s_builders;
    return s_builders;
}

GameObject& Attach(std::unique_ptr<GameObject> tree, GameObject* parent) {
    if (parent) return parent->AddChild(std::move(tree));
    Scene* scene = SceneManager::ActiveScene();
    if (!scene) scene = &SceneManager::PersistentScene();
    return scene->AddRoot(std::move(tree));
}
}  // namespace

void Template::Register(std::string name, TemplateBuilder builder) { Builders()[std::move(name)] = std::move(builder); }

bool Template::Has(std::string_view name) { return Builders().find(name) != Builders().end(); }

std::unique_ptr<GameObject> Template::Build(std::string_view name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) throw std::out_of_range("no template named '" + std::string(name) + "'");
    auto root = GameObject::Create(std::string(name));
    // Copied because re-registering this same name would replace the function while it runs.
    TemplateBuilder builder = it->second;   // the builder may register templates
    builder(*root);
    return root;
}

void Template::Clear() { Builders().clear(); }

GameObject& Instantiate(std::string_view templateName, GameObject* parent) {
    return Attach(Template::Build(templateName), parent);
}

GameObject& Instantiate(const GameObject& original, GameObject* parent) { return Attach(original.Clone(), parent); }

}  // namespace Engine
