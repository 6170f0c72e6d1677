#pragma once
// The content of the received-items popup: one entry per costume item or coin amount the
// player has just received, and the plain count text of reward views.
//
// Receive: Add(...) makes entries under rootGrid() in call order from the costume / coin entry
// templates and constructs them; each Add ends with Check. Check shows the grid container for
// up to 12 entries; from the 13th it moves every grid entry, first child first, under
// rootScroll() and shows the scrolling container instead.
// ReceiveItem: Construct(costume) shows the item's list picture (made by the factory the scene
// installs with SetCostumePictureFactory; without one the first text of the entry shows the
// item's name) at scale 0.3; Construct(count) writes "x<count>" into the entry's first text.
// ResourceReceive: Construct(count) writes the count as a plain integer.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "framework/singletons/cached_component.h"

namespace Game {

class Costume;

class ReceiveItem final : public Zintra::Framework::CachedComponent {
public:
    using PictureFactory = std::function<Engine::GameObject*(Engine::GameObject& parent, const Costume&)>;
    static constexpr float PICTURE_SCALE = 0.3f;

    // Installs the maker of an item's list picture (empty: none); answers the previous one.
    static PictureFactory SetCostumePictureFactory(PictureFactory factory);

    void Construct(const Costume& costume);
    void Construct(int count);

private:
    Engine::UI::Text* FirstText() const;
    static inline PictureFactory s_pictureFactory;
};

class ResourceReceive final : public Zintra::Framework::CachedComponent {
public:
    ResourceReceive() = default;
    ResourceReceive(const ResourceReceive& other) : CachedComponent(other), _txtCount(other._txtCount) {}
    ResourceReceive& operator=(const ResourceReceive&) = delete;

    void setTxtCount(Engine::UI::Text* text) { _txtCount = text; }
    void Construct(int count);

private:
    Engine::Ref<Engine::UI::Text> _txtCount;
};

class Receive final : public Zintra::Framework::CachedComponent {
public:
    static constexpr size_t GRID_CAPACITY = 12;

    Receive() = default;
    Receive(const Receive& other);
    Receive& operator=(const Receive&) = delete;

    void Add(const std::vector<const Costume*>& costumes);
    void Add(const Costume& costume);
    void Add(int coinCount);
    void Check();

    Engine::GameObject* contentGrid() const { return _contentGrid.Get(); }
    Engine::GameObject* contentScroll() const { return _contentScroll.Get(); }
    Engine::GameObject* rootGrid() const { return _rootGrid.Get(); }
    Engine::GameObject* rootScroll() const { return _rootScroll.Get(); }
    void setContainers(Engine::GameObject* contentGrid, Engine::GameObject* rootGrid, Engine::GameObject* contentScroll,
                       Engine::GameObject* rootScroll);
    void setTemplates(std::string coinEntry, std::string costumeEntry);

private:
    ReceiveItem* MakeEntry(const std::string& templateName);
    void AddCostume(const Costume& costume);

    Engine::Ref<Engine::GameObject> _contentGrid;
    Engine::Ref<Engine::GameObject> _contentScroll;
    Engine::Ref<Engine::GameObject> _rootGrid;
    Engine::Ref<Engine::GameObject> _rootScroll;
    std::string _coinEntryTemplate = "ReceiveCoinEntry";
    std::string _costumeEntryTemplate = "ReceiveCostumeEntry";
};

}  // namespace Game
