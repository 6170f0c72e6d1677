#pragma once
// Results being made ahead of their use on worker threads, by file path: a worker fulfils the
// promise Add hands out, and the user takes the result once (waiting for it if need be).
// Paths are keyed in lexically normal form, so "a/./b.png" and "a/b.png" are one entry.
// Threads: every method may be called from any thread.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Engine {

template <class T>
class PrefetchTable {
public:
    using Promise = std::promise<std::shared_ptr<T>>;

    // Registers `path`; the promise its worker fulfils, or nothing when it is registered already.
    std::optional<Promise> Add(const std::filesystem::path& path) {
        Promise promise;
        const std::lock_guard lock(_mutex);
        if (!_entries.try_emplace(Key(path), promise.get_future().share()).second) return std::nullopt;
        return promise;
    }
    // The result for `path`, taken out of the table (waiting for it), or null when the path is
    // not registered.
    std::shared_ptr<T> Take(const std::filesystem::path& path) {
        std::shared_future<std::shared_ptr<T>> pending;
        {
            const std::lock_guard lock(_mutex);
            if (_entries.empty()) return nullptr;
            auto it = _entries.find(Key(path));
            if (it == _entries.end()) return nullptr;
            pending = std::move(it->second);
            _entries.erase(it);
        }
        return pending.get();
    }
    // Forgets every result not taken yet, waiting for those still being made.
    void Drop() {
        std::map<std::string, std::shared_future<std::shared_ptr<T>>> entries;
        {
            const std::lock_guard lock(_mutex);
            entries.swap(_entries);
        }
        for (auto& [key, pending] : entries) pending.wait();
    }
    // Every result not taken yet is made (taking one would not wait).
    bool Done() const {
        const std::lock_guard lock(_mutex);
        return std::all_of(_entries.begin(), _entries.end(), [](const auto& entry) {
            return entry.second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    }

private:
    static std::string Key(const std::filesystem::path& path) { return path.lexically_normal().string(); }
    mutable std::mutex _mutex;
    std::map<std::string, std::shared_future<std::shared_ptr<T>>> _entries;
};

}  // namespace Engine
