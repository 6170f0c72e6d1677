#include "game/modes/game_scene_startup.h"

#include <chrono>
#include <future>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/application.h"
#include "engine/core/asset_loader.h"
#include "engine/core/jobs.h"
#include "engine/render/asset_cache.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_data.h"
#include "framework/audio/audio_config.h"
#include "framework/popup/popup_skin.h"
#include "game/catalogue/costume_catalogue.h"
#include "game/catalogue/costume_manager.h"
#include "game/progression/ui_art.h"
#include "game/rig/character_rig.h"
#include "game/rig/character_rig_config.h"
#include "game/ui/widget_skin.h"
#include "platform/core/paths.h"
#include "platform/locale/localization.h"

namespace Game::GameSceneStartup {
namespace {

uint64_t CurrentRunId() {
    const Engine::Application* app = Engine::Application::Current();
    return app ? app->runId() : 0;
}

// What LoadFilesAhead started and what the steps made, with the application run they belong to.
struct Ahead {
    // The job that lists the files and asks for them; it answers the skeleton file's path.
    std::shared_future<std::filesystem::path> requested;
    std::shared_future<std::optional<CostumeCatalogue>> catalogue;
    uint64_t texturesRun = 0;   // the run whose UI pictures MakeUiTextures made
    uint64_t themeRun = 0;
    std::optional<GameSceneTheme> theme;
    uint64_t managerRun = 0;
    std::unique_ptr<CostumeManager> manager;   // null also when the catalogue is missing
};
Ahead& A() {
    static Ahead s_ahead;
    return s_ahead;
}

template <class T>
bool IsReady(const std::shared_future<T>& f) {
    return !f.valid() || f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The catalogue, parsed ahead or now, as the costume manager (null when it is missing).
std::unique_ptr<CostumeManager> ManagerFromCatalogue() {
    std::optional<CostumeCatalogue> catalogue;
    if (A().catalogue.valid()) {
        catalogue = A().catalogue.get();
        A().catalogue = {};
    } else {
        catalogue = CostumeCatalogue::LoadAsset();
    }
    if (!catalogue) return nullptr;
    return std::make_unique<CostumeManager>(*catalogue);
}

}  // namespace

void LoadFilesAhead() {
    Ahead& a = A();
    // Even the folder listing and the path look-ups run as a job.
    a.requested = Engine::Jobs::Run([folders = Platform::Paths::AssetSearchPaths()] {
                      Engine::Texture::LoadAhead(UiArt::PicturePaths(folders));
                      std::filesystem::path skeleton =
                          Engine::AssetCache::ResolveIn(folders, CharacterRigConfig::Load()._skeleton);
                      Engine::SkeletonData::LoadAhead(skeleton);
                      return skeleton;
                  }).share();
    a.catalogue = Engine::Jobs::Run([] { return CostumeCatalogue::LoadAsset(); }).share();
    // The texts' tables load as a job too; the scene's first look-up finds them.
    Platform::Localization::Main().Initialize();
}

bool PicturesDecoded() { return IsReady(A().requested) && Engine::AssetLoader::Ready(); }

bool CatalogueParsed() { return IsReady(A().catalogue); }

bool SkeletonRead() {
    const Ahead& a = A();
    return !a.requested.valid() || (IsReady(a.requested) && Engine::AssetLoader::Ready(a.requested.get()));
}

void MakeUiTextures() {
    UiArt::PreloadAll();
    A().texturesRun = CurrentRunId();
}

void DrawTheme() {
    A().theme = DrawGameSceneTheme();
    A().themeRun = CurrentRunId();
}

void DrawWidgetPictures() { WidgetSkin::Pill(); }   // draws every widget picture on first use

void DrawPopupPictures() { Zintra::Framework::PopupSkin::Star(); }   // every popup picture likewise

void DecodeHubMusic() {
    if (const auto music = Zintra::Framework::AudioConfig::Load("bgm_hub")) Engine::AudioClips::LoadAhead(music->clipPath());
}

void MakeCostumeManager() {
    A().manager = ManagerFromCatalogue();
    A().managerRun = CurrentRunId();
}

void BindCharacterRig() { CharacterRig::Shared(); }

bool TakeUiTexturesMade() {
    const bool made = A().texturesRun != 0 && A().texturesRun == CurrentRunId();
    A().texturesRun = 0;
    return made;
}

std::optional<GameSceneTheme> TakeTheme() {
    Ahead& a = A();
    std::optional<GameSceneTheme> theme;
    if (a.theme && a.themeRun == CurrentRunId()) theme = std::move(a.theme);
    a.theme.reset();
    a.themeRun = 0;
    return theme;
}

std::unique_ptr<CostumeManager> TakeCostumeManager() {
    Ahead& a = A();
    const bool made = a.managerRun != 0 && a.managerRun == CurrentRunId();
    std::unique_ptr<CostumeManager> manager = made ? std::move(a.manager) : ManagerFromCatalogue();
    a.manager.reset();
    a.managerRun = 0;
    return manager;
}

}  // namespace Game::GameSceneStartup
