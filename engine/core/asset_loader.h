#pragma once
// The asset loader: assets read and decoded ahead of their use on the job system, handed out
// ready when asked for. Each kind of asset says what "ready" holds for it (texels decoded, a
// file parsed, a clip decoded, a face opened) and takes its result when it is loaded:
//
//   AssetLoader::Ahead<DecodedPicture>(path, &DecodePicture);    // starts the job
//   std::shared_ptr<DecodedPicture> ahead = AssetLoader::Take<DecodedPicture>(path);
//
// Take waits for a job still running and answers null when nothing was started for that kind
// and path; a result is taken once. Paths are keyed in lexically normal form, so "a/./b.png"
// and "a/b.png" are one entry. A job's exception reaches the caller of Take.
// Threads: every function may be called from any thread.
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <typeinfo>

namespace Engine {

class AssetLoader {
public:
    template <class T>
    using Load = std::function<std::shared_ptr<T>(const std::filesystem::path&)>;

    // Starts `load(path)` on the job system unless `path` is already on its way as a T.
    template <class T>
    static void Ahead(const std::filesystem::path& path, Load<T> load) {
        Start(typeid(T), path, [load = std::move(load)](const std::filesystem::path& p) -> std::shared_ptr<const void> {
            return load(p);
        });
    }
    // The T loaded ahead for `path` (waiting for it), taken out; null when none was started.
    template <class T>
    static std::shared_ptr<T> Take(const std::filesystem::path& path) {
        return std::static_pointer_cast<T>(std::const_pointer_cast<void>(TakeErased(typeid(T), path)));
    }
    // Whether a T for `path` was started and not taken yet.
    template <class T>
    static bool Pending(const std::filesystem::path& path) {
        return IsPending(typeid(T), path);
    }

    // Every asset started and not taken yet is ready: taking it would not wait.
    static bool Ready();
    // The same for the assets (of any kind) started for `path`.
    static bool Ready(const std::filesystem::path& path);
    // Forgets every result not taken yet, waiting for the jobs still running.
    static void Drop();

private:
    using Erased = std::function<std::shared_ptr<const void>(const std::filesystem::path&)>;
    static void Start(const std::type_info& kind, const std::filesystem::path& path, Erased load);
    static std::shared_ptr<const void> TakeErased(const std::type_info& kind, const std::filesystem::path& path);
    static bool IsPending(const std::type_info& kind, const std::filesystem::path& path);
};

}  // namespace Engine
