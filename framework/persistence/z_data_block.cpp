#include "framework/persistence/z_data_block.h"

#include <algorithm>
#include <vector>

#include "engine/core/application.h"

namespace Zintra::Framework {
namespace {

// Both lists are deliberately never destroyed: blocks may be touched by code that runs during
// static destruction, and a retired block must outlive every reference to it.
std::vector<void (*)()>& Loaded() {
    static auto* s_loaded = new std::vector<void (*)()>();
    return *s_loaded;
}

std::vector<std::unique_ptr<ZDataBlockBase>>& Retired() {
    static auto* s_retired = new std::vector<std::unique_ptr<ZDataBlockBase>>();
    return *s_retired;
}

}  // namespace

void ZDataBlocks::DetachAll() {
    // Walk a copy: each detach unregisters itself.
    const std::vector<DetachFn> loaded = Loaded();
    for (DetachFn detach : loaded) detach();
}

namespace {
size_t s_failedSaves = 0;
}  // namespace

void ZDataBlocks::ReportSaveFailure(const std::string& what) {
    ++s_failedSaves;
    Platform::Log::Error(what);
    Engine::Application::ReportNotificationFailure(what);
    eventSaveFailed.Invoke();
}

size_t ZDataBlocks::failedSaveCount() { return s_failedSaves; }

size_t ZDataBlocks::loadedCount() { return Loaded().size(); }

void ZDataBlocks::Register(DetachFn detach) { Loaded().push_back(detach); }

void ZDataBlocks::Unregister(DetachFn detach) {
    auto& loaded = Loaded();
    loaded.erase(std::remove(loaded.begin(), loaded.end(), detach), loaded.end());
}

void ZDataBlocks::Retire(std::unique_ptr<ZDataBlockBase> block) { Retired().push_back(std::move(block)); }

}  // namespace Zintra::Framework
