#pragma once
// Scenes: registered builders by name and build index ("Splash" = 0, "Game" = 1, ...).
//
// Exactly one scene is active at a time; loading another replaces it as a whole (its root
// objects are destroyed), except objects moved to the persistent scene with DontDestroyOnLoad.
// LoadSceneAsync reports progress over a few frames, stops at 0.9 until activation is allowed,
// then builds the new scene at the end of that frame, awakens it and reaches 1.0 / isDone.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"

namespace Engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    bool isLoaded() const { return _loaded; }

    size_t rootCount() const { return _roots.size(); }
    GameObject& root(size_t index) const { return *_roots[index]; }
    GameObject& CreateRoot(std::string name);
    // Takes ownership; awakens the object when the scene is loaded.
    GameObject& AddRoot(std::unique_ptr<GameObject> object, int index = -1);
    // An object by a path of names whose first part is a root ("Canvas/Home/BtnPK").
    GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class World;
    friend class SceneManager;
    friend void DestroyImmediate(GameObject&);
    std::unique_ptr<GameObject> TakeRoot(GameObject& object);

    std::string _name;
    int _buildIndex;
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation() const { return _allowActivation; }
    void setAllowSceneActivation(bool allow) { _allowActivation = allow; }
    const std::string& sceneName() const { return _sceneName; }
    Event<> completed;   // after the new scene was built and awoken

private:
    friend class SceneManager;
    std::string _sceneName;
    float _progress = 0;
    bool _done = false;
    bool _allowActivation = true;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void Register(std::string name, int buildIndex, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);
    static std::string NameOfBuildIndex(int buildIndex);   // empty when unknown

    // Starts loading; the scene replaces the active one once loaded and allowed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Replaces the active scene at the end of this frame (at once when no frame is running).
    static void LoadScene(std::string_view name);

    static Scene* ActiveScene();
    // The scene of objects that survive scene changes.
    static Scene& PersistentScene();
    // Moves the root of `object`'s tree into the persistent scene.
    static void DontDestroyOnLoad(GameObject& object);
    static std::vector<Scene*> LoadedScenes();   // active first, then persistent
    // An object by path in any loaded scene; a leading scene name is accepted ("Game/Canvas/X").
    static GameObject* FindByPath(std::string_view path);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);

    static Event<Scene&> sceneLoaded;

    // Frame loop: advances pending loads (end of frame).
    static void Tick();
    // Destroys every scene, the persistent one too (quit and tests); keeps the registry.
    static void UnloadAll();
    static void ClearRegistry();

private:
    static void Activate(const std::string& name, int buildIndex);
};

template <class T>
T* SceneManager::FindObjectOfType(bool includeInactive) {
    for (Scene* s : LoadedScenes())
        for (size_t i = 0; i < s->rootCount(); ++i)
            if (T* t = s->root(i).GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace Engine
