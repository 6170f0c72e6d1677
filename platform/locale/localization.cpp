/*
 * Loads string tables on a worker job and answers text lookups from them on the main thread. The
 * job fills a local map, hands it over under a mutex and posts a completion task. Whichever comes
 * first, that task or a call that needs texts, moves the map into main-thread state and picks the
 * language; `applied` makes the later one skip this. Lookups then read the tables without a lock,
 * because nothing changes them again.
 */
#include "platform/locale/localization.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <future>

#include "platform/core/jobs.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/paths.h"
#include "platform/locale/locale_table.h"
#include "platform/prefs/pref_store.h"

namespace Platform {

namespace {
using Tables = std::map<std::string, LocaleTable, std::less<>>;

std::unique_ptr<Localization>& MainSlot() {
    static std::unique_ptr<Localization> s_main;
    return s_main;
}
}  // namespace

struct Localization::Impl {
    Options options;
    std::atomic<bool> initialized{false};

    // Hand-off from the worker: written once under the mutex, then signalled.
    std::mutex loadMutex;
    std::condition_variable loadDone;
    // Empty means the worker has not delivered yet; a load in which no table could be read still
    // delivers an empty map, so waiters wake.
    std::optional<Tables> loaded;
    std::future<void> worker;   // the job that loads the tables
    bool started = false;

    // Main-thread state, valid once `applied`.
    bool applied = false;
    Tables tables;
    std::vector<LocaleInfo> available;
    std::string selected = FALLBACK_LOCALE;
    mutable std::set<std::string, std::less<>> reported;   // "code\nkey" or "*\nkey" already logged

    Event<std::string_view> localeChanged;
    Event<> initializedListeners;

    PrefStore& prefs() const { return options.prefs ? *options.prefs : PrefStore::Main(); }
    MainThreadQueue& queue() const { return options.queue ? *options.queue : MainThreadQueue::Main(); }

    bool IsAvailable(std::string_view code) const {
        return std::any_of(available.begin(), available.end(), [&](const LocaleInfo& l) { return l.code == code; });
    }

    // `started` is a plain bool, so calls must stay on one thread.
    void Start(const std::weak_ptr<Impl>& self) {
        if (started) return;
        started = true;
        const std::filesystem::path dir =
            options.tablesDir.empty() ? Paths::AssetsDir() / "locales" : options.tablesDir;
        // The job reads only its own copies; it reaches this object through the hand-off,
        // which the destructor keeps alive by waiting for the job first.
        auto load = [this, self, dir, codes = options.codes, target = &queue()] {
            Tables result;
            for (const std::string& code : codes)
                if (auto table = LocaleTable::Load(dir / (code + ".json"))) result.emplace(code, std::move(*table));
            {
                std::lock_guard lock(loadMutex);
                loaded = std::move(result);
            }
            loadDone.notify_all();
            // Posted after the hand-off, so when the task runs, Apply() has nothing to wait for.
            target->Post([self] {
                if (auto impl = self.lock()) impl->Complete();
            });
        };
        worker = Jobs::Run(load);
    }

    // Takes the loaded tables into use; waits for the worker when it has not finished.
    void Apply() {
        // Needed for more than speed: `loaded` is emptied below, so a second pass would wait on it
        // with nobody left to fill it.
        if (applied) return;
        {
            std::unique_lock lock(loadMutex);
            loadDone.wait(lock, [&] { return loaded.has_value(); });
            tables = std::move(*loaded);
            loaded.reset();
        }
        // Walks the configured codes, not the map, because the map is sorted: en, vi, ko, ja would
        // come out as en, ja, ko, vi.
        for (const std::string& code : options.codes) {
            const auto it = tables.find(code);
            if (it == tables.end() && code != FALLBACK_LOCALE) continue;
            const std::string name = it != tables.end() && !it->second.name().empty() ? it->second.name() : code;
            available.push_back({code, name});
        }

        const std::string saved = prefs().GetString(PREF_SELECTED_LOCALE);
        const std::string system = SystemLanguage(options.environment ? options.environment : ReadProcessEnvironment);
        // A saved choice wins, then the environment, then English. With "vi" saved but its table
        // failed and a system language of "ko", the result is "ko" if that table loaded. The store
        // keeps "vi" for a later run.
        if (!saved.empty() && IsAvailable(saved)) {
            selected = saved;
        } else {
            selected = !system.empty() && IsAvailable(system) ? system : FALLBACK_LOCALE;
            if (!saved.empty())
                Log::Warning("saved language '" + saved.substr(0, 32) + "' is not available; using " + selected);
        }
        applied = true;
        // Set last, once the tables and the selection are in place, since other threads may read
        // this flag.
        initialized = true;
        Log::Info("Localization: " + std::to_string(available.size()) + " languages, using " + selected);
    }

    // The completion task, on the main thread.
    void Complete() {
        // Does nothing when an early reader already applied the tables; the listeners still run
        // here, as Apply() never calls them.
        Apply();
        initializedListeners.Invoke();
        initializedListeners.Clear();
    }

    // Null covers both a language without a table and a table without the key, so callers fall
    // back the same way.
    const std::string* Find(std::string_view code, std::string_view key) const {
        const auto it = tables.find(code);
        return it == tables.end() ? nullptr : it->second.Find(key);
    }

    // Logs `line` the first time `id` is reported.
    void ReportOnce(std::string id, const std::string& line) const {
        if (reported.insert(std::move(id)).second) Log::Warning(line);
    }
};

Localization::Localization() : Localization(Options{}) {}

Localization::Localization(Options options) : _impl(std::make_shared<Impl>()) {
    // {"ko", "ja"} becomes {"en", "ko", "ja"}, while {"ko", "en"} keeps its order. Apply() needs
    // the entry to list English even without a table.
    if (std::find(options.codes.begin(), options.codes.end(), FALLBACK_LOCALE) == options.codes.end())
        options.codes.insert(options.codes.begin(), FALLBACK_LOCALE);
    _impl->options = std::move(options);
}

Localization::~Localization() {
    // The job uses a raw pointer to the Impl, so it must end before `_impl` is released. The
    // future is not valid when the load was never started.
    if (_impl->worker.valid()) _impl->worker.wait();
}

Localization& Localization::Main() {
    auto& slot = MainSlot();
    if (!slot) slot = std::make_unique<Localization>();
    return *slot;
}

void Localization::ResetMainForTests() { MainSlot().reset(); }

void Localization::Initialize() { _impl->Start(_impl); }

bool Localization::isInitialized() const { return _impl->initialized.load(); }

Connection Localization::WhenInitialized(std::function<void()> callback) {
    // This can be true while the completion task is still queued, if a reader applied the tables
    // first; the callback then runs before those already waiting.
    if (isInitialized()) {
        callback();
        return {};
    }
    // Starting before connecting loses nothing: the waiting callbacks run only when the main
    // thread drains the queue, which cannot happen between these two lines.
    Initialize();
    return _impl->initializedListeners.Connect(std::move(callback));
}

std::vector<LocaleInfo> Localization::locales() const {
    _impl->Start(_impl);
    _impl->Apply();
    return _impl->available;
}

std::string Localization::selectedLocale() const {
    _impl->Start(_impl);
    _impl->Apply();
    return _impl->selected;
}

bool Localization::SelectLocale(std::string_view code) {
    _impl->Start(_impl);
    _impl->Apply();
    if (!_impl->IsAvailable(code)) {
        Log::Warning("cannot select language '" + std::string(code.substr(0, 32)) + "': it is not available");
        return false;
    }
    // Stored before the comparison below, so picking the language already shown by default still
    // records it as a choice.
    _impl->prefs().SetString(PREF_SELECTED_LOCALE, code);
    if (_impl->selected == code) return true;
    _impl->selected = std::string(code);
    Log::Info("Localization: language changed to " + _impl->selected);
    const std::string changed = _impl->selected;   // a listener may select again
    _impl->localeChanged.Invoke(changed);
    return true;
}

Connection Localization::AddLocaleChanged(std::function<void(std::string_view code)> callback) {
    return _impl->localeChanged.Connect(std::move(callback));
}

std::string Localization::Get(std::string_view key) const {
    Impl& impl = *_impl;
    impl.Start(_impl);
    impl.Apply();
    if (const std::string* text = impl.Find(impl.selected, key)) return *text;
    if (const std::string* text = impl.Find(FALLBACK_LOCALE, key)) {
        // The id carries the language, so "vi\nday" and "ko\nday" are logged separately; the "*"
        // id below is shared by all languages.
        impl.ReportOnce(impl.selected + "\n" + std::string(key),
                        "language " + impl.selected + " has no text for '" + std::string(key) + "'; showing English");
        return *text;
    }
    const std::string shown = "#" + std::string(key) + "#";
    impl.ReportOnce("*\n" + std::string(key), "no text for '" + std::string(key) + "' in any language; showing " + shown);
    return shown;
}

bool Localization::Has(std::string_view key) const {
    _impl->Start(_impl);
    _impl->Apply();
    return _impl->Find(_impl->selected, key) || _impl->Find(FALLBACK_LOCALE, key);
}

}  // namespace Platform
