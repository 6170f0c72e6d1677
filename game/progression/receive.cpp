/*
 * Fills the list of received items and picks the container that shows it. The Add overloads create
 * entries through MakeEntry, which instantiates a template under the grid root, and ReceiveItem
 * then puts a picture, name or count into the entry. Check runs at the end of an Add and compares
 * the entries under both roots with the grid's capacity. New entries start under the grid even
 * when the scroll view is already in use, and Check moves them over. The containers have to be set
 * before the first Add, or there is no root to hold an entry.
 */
#include "game/progression/receive.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "game/catalogue/costume.h"
#include "platform/core/log.h"

namespace Game {

// The factory is static and so shared by the entries; handing back the old one lets a caller
// restore it later.
ReceiveItem::PictureFactory ReceiveItem::SetCostumePictureFactory(PictureFactory factory) {
    return std::exchange(s_pictureFactory, std::move(factory));
}

Engine::UI::Text* ReceiveItem::FirstText() const {
    // Passing true includes inactive objects, so a text hidden behind a picture is still found.
    return gameObject().GetComponentInChildren<Engine::UI::Text>(true);
}

// Tries the picture first and falls back to the name when no factory is installed or the factory
// answers null for this item.
void ReceiveItem::Construct(const Costume& costume) {
    if (s_pictureFactory) {
        if (Engine::GameObject* picture = s_pictureFactory(gameObject(), costume)) {
            picture->transform().setLocalScale({PICTURE_SCALE, PICTURE_SCALE, 1});
            if (Engine::UI::Text* text = FirstText()) text->gameObject().SetActive(false);
            return;
        }
    }
    if (Engine::UI::Text* text = FirstText()) {
        const std::string& skin = costume.skin();
        const size_t slash = skin.find_last_of('/');
        // Shows the part after the last slash: "hat/bow_0" becomes "bow_0", and a skin without a
        // slash is shown whole.
        text->setText(slash == std::string::npos ? skin : skin.substr(slash + 1));
    }
}

void ReceiveItem::Construct(int count) {
    if (Engine::UI::Text* text = FirstText()) text->setText("x" + std::to_string(count));
}

void ResourceReceive::Construct(int count) {
    if (Engine::UI::Text* text = _txtCount.Get()) text->setText(std::to_string(count));
}

// Lists the members by hand, so a field added to the class has to be added here too, or a copy
// starts with its default.
Receive::Receive(const Receive& other)
    : Zintra::Framework::CachedComponent(other),
      _contentGrid(other._contentGrid),
      _contentScroll(other._contentScroll),
      _rootGrid(other._rootGrid),
      _rootScroll(other._rootScroll),
      _coinEntryTemplate(other._coinEntryTemplate),
      _costumeEntryTemplate(other._costumeEntryTemplate) {}

void Receive::setContainers(Engine::GameObject* contentGrid, Engine::GameObject* rootGrid,
                            Engine::GameObject* contentScroll, Engine::GameObject* rootScroll) {
    _contentGrid = contentGrid;
    _rootGrid = rootGrid;
    _contentScroll = contentScroll;
    _rootScroll = rootScroll;
}

void Receive::setTemplates(std::string coinEntry, std::string costumeEntry) {
    _coinEntryTemplate = std::move(coinEntry);
    _costumeEntryTemplate = std::move(costumeEntry);
}

// Answers null after a warning when the root or the template is missing, and the callers then skip
// the entry.
ReceiveItem* Receive::MakeEntry(const std::string& templateName) {
    Engine::GameObject* root = _rootGrid.Get();
    if (!root || !Engine::Template::Has(templateName)) {
        Platform::Log::Warning("Receive: no grid root or no entry template \"" + templateName + "\"");
        return nullptr;
    }
    Engine::GameObject& entry = Engine::Instantiate(templateName, root);
    ReceiveItem* item = entry.GetComponent<ReceiveItem>();
    // Lets a template without a ReceiveItem of its own serve as an entry.
    if (!item) item = &entry.AddComponent<ReceiveItem>();
    return item;
}

void Receive::AddCostume(const Costume& costume) {
    if (ReceiveItem* item = MakeEntry(_costumeEntryTemplate)) item->Construct(costume);
}

// Null items are skipped. Check runs once after the loop, so a large batch switches containers a
// single time.
void Receive::Add(const std::vector<const Costume*>& costumes) {
    for (const Costume* costume : costumes)
        if (costume) AddCostume(*costume);
    Check();
}

void Receive::Add(const Costume& costume) {
    AddCostume(costume);
    Check();
}

void Receive::Add(int coinCount) {
    if (ReceiveItem* item = MakeEntry(_coinEntryTemplate)) item->Construct(coinCount);
    Check();
}

void Receive::Check() {
    Engine::GameObject* grid = _rootGrid.Get();
    Engine::GameObject* scroll = _rootScroll.Get();
    // Counts both roots, because after the switch the older entries sit under the scroll root.
    // With 13 there and one new in the grid the total is 14, so the list stays in the scroll view.
    const size_t total = (grid ? grid->childCount() : 0) + (scroll ? scroll->childCount() : 0);
    if (total <= GRID_CAPACITY) {
        if (Engine::GameObject* g = _contentGrid.Get()) g->SetActive(true);
        if (Engine::GameObject* s = _contentScroll.Get()) s->SetActive(false);
        return;
    }
    // Moving child 0 makes the next entry child 0, so the loop ends with an empty grid and keeps
    // the order of arrival.
    if (grid && scroll)
        while (grid->childCount() > 0) grid->child(0).SetParent(scroll, false);
    if (Engine::GameObject* g = _contentGrid.Get()) g->SetActive(false);
    if (Engine::GameObject* s = _contentScroll.Get()) s->SetActive(true);
}

}  // namespace Game
