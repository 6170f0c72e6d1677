/*
 * Keeps one table of shared futures, keyed by asset kind and path, which jobs fulfil and a take
 * removes. An entry is in the table before its job is posted, so a take that follows a start finds
 * it even if the job has not begun. The mutex guards the map alone: waiting for a job happens
 * after it is released, so a slow load does not block other callers.
 */
#include "engine/core/asset_loader.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/jobs.h"

namespace Engine {
namespace {

using PendingResult = std::shared_future<std::shared_ptr<const void>>;

struct Table {
    std::mutex mutex;
    std::map<std::string, PendingResult> entries;   // kind + '\n' + normal path
};

Table& Entries() {
    static Table* s_table = new Table();   // jobs may still fulfil entries during exit
    return *s_table;
}

std::string Key(const std::type_info& kind, const std::filesystem::path& path) {
    // Normalising works on the text alone, so a symbolic link and its target are separate entries.
    return std::string(kind.name()) + '\n' + path.lexically_normal().string();
}

}  // namespace

void AssetLoader::Start(const std::type_info& kind, const std::filesystem::path& path, Erased load) {
    // Shared because a promise can only be moved, which would make the job's lambda uncopyable.
    auto promise = std::make_shared<std::promise<std::shared_ptr<const void>>>();
    {
        Table& t = Entries();
        const std::lock_guard lock(t.mutex);
        // When the key is already present, the new promise is dropped and `load` does not run.
        if (!t.entries.try_emplace(Key(kind, path), promise->get_future().share()).second) return;
    }
    Jobs::Post([promise, path, load = std::move(load)] {
        try {
            promise->set_value(load(path));
        } catch (...) {
            // Kept in the future and rethrown by get() in the thread that takes the asset.
            promise->set_exception(std::current_exception());
        }
    });
}

std::shared_ptr<const void> AssetLoader::TakeErased(const std::type_info& kind, const std::filesystem::path& path) {
    PendingResult pending;
    {
        Table& t = Entries();
        const std::lock_guard lock(t.mutex);
        if (t.entries.empty()) return nullptr;
        auto it = t.entries.find(Key(kind, path));
        if (it == t.entries.end()) return nullptr;
        // Removed under the lock, so of two threads asking at once one gets the asset and the
        // other null.
        pending = std::move(it->second);
        t.entries.erase(it);
    }
    return pending.get();
}

bool AssetLoader::IsPending(const std::type_info& kind, const std::filesystem::path& path) {
    Table& t = Entries();
    const std::lock_guard lock(t.mutex);
    return t.entries.count(Key(kind, path)) != 0;
}

bool AssetLoader::Ready() {
    Table& t = Entries();
    const std::lock_guard lock(t.mutex);
    return std::all_of(t.entries.begin(), t.entries.end(), [](const auto& entry) {
        // A zero wait only polls the state. An empty table counts as ready.
        return entry.second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

bool AssetLoader::Ready(const std::filesystem::path& path) {
    // The kind stands before the newline, so this matches the path under every kind. The newline
    // itself keeps "b.png" from matching "a/b.png".
    const std::string suffix = '\n' + path.lexically_normal().string();
    Table& t = Entries();
    const std::lock_guard lock(t.mutex);
    return std::all_of(t.entries.begin(), t.entries.end(), [&](const auto& entry) {
        return !entry.first.ends_with(suffix) || entry.second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

void AssetLoader::Drop() {
    std::map<std::string, PendingResult> entries;
    {
        Table& t = Entries();
        const std::lock_guard lock(t.mutex);
        entries.swap(t.entries);
    }
    // wait() does not rethrow, so a failed load is dropped here without an exception.
    for (auto& [key, pending] : entries) pending.wait();
}

}  // namespace Engine
