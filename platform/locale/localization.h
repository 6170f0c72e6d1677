#pragma once
// The localisation service: the texts a player reads, by key, in the selected language.
//
//  [x] one string table per language, assets/locales/<code>.json (LocaleTable), loaded on a
//      worker thread; en, vi, ko and ja
//  [x] the selected language kept in the preference store under "locale.selected"; until the
//      player picks one, the environment's language when it is available, else English
//  [x] fallbacks: the selected language, then English, then the visible "#key#"
//  [x] {0} {1} placeholders (locale_format.h), change notifications
//  [ ] plural forms, per-language number formatting (not needed by the game)
//
// Initialisation
//   Initialize() starts loading every table on a worker thread and returns at once. When the
//   load is done, the service becomes initialised on the main thread: the completion task is
//   posted to the main-thread queue, and the frame loop's drain runs it (tests drain by hand).
//   That task resolves the selected language, sets isInitialized() and calls the WhenInitialized
//   callbacks. Calls that need the texts (Get, locales, selectedLocale, SelectLocale) never see
//   a half-loaded state: before the load is applied they finish it on the calling thread,
//   waiting for the worker if it is still running (a few small files), and call Initialize()
//   themselves when nobody did. The callbacks still wait for the queued task.
//
// Failures never stop the game: a missing or malformed table logs one line and the language is
// left out of locales() (English is always listed, even when its own table failed, since it is
// the fallback). A saved language that is no longer available is ignored with a warning. Each
// key missing from the selected language logs one warning the first time it is asked for, and
// each key missing everywhere logs one warning and shows as "#key#".
//
// Threads: every call but isInitialized() is for the main thread. Callbacks run on the main
// thread. Destroying the service joins the worker; a completion task still in the queue then
// does nothing.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/locale/locale_environment.h"
#include "platform/locale/locale_format.h"

namespace Platform {

class MainThreadQueue;
class PrefStore;

struct LocaleInfo {
    std::string code;   // "vi"
    std::string name;   // the language's own name, "Tiếng Việt" (the code when the table has none)
};

class Localization {
public:
    static constexpr const char* FALLBACK_LOCALE = "en";
    static constexpr const char* PREF_SELECTED_LOCALE = "locale.selected";

    struct Options {
        // Folder of the <code>.json tables; empty: Paths::AssetsDir() / "locales" at Initialize.
        std::filesystem::path tablesDir;
        // Languages in display order; English is added first when missing.
        std::vector<std::string> codes = {"en", "vi", "ko", "ja"};
        PrefStore* prefs = nullptr;          // null: PrefStore::Main(); not owned
        MainThreadQueue* queue = nullptr;    // null: MainThreadQueue::Main(); not owned, must outlive the load
        EnvironmentReader environment;       // empty: the process environment
    };

    Localization();
    explicit Localization(Options options);
    ~Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // The game's service, with the default options; made on first use.
    static Localization& Main();
    // Destroys the game's service; the next Main() makes a fresh one (tests).
    static void ResetMainForTests();

    // Starts the load (once; later calls do nothing).
    void Initialize();
    // True once the loaded tables are in use (any thread).
    bool isInitialized() const;
    // Calls `callback` on the main thread once initialised: at once when it already is (the
    // answer is then empty), else from the completion task unless the answer is reset first.
    Connection WhenInitialized(std::function<void()> callback);

    // The available languages in display order.
    std::vector<LocaleInfo> locales() const;
    std::string selectedLocale() const;
    // Selects an available language and stores it in the preference store; answers false (and
    // logs) for a language that is not available. Notifies the listeners only when the
    // selection changes.
    bool SelectLocale(std::string_view code);
    // Called with the new code after every change of the selection.
    Connection AddLocaleChanged(std::function<void(std::string_view code)> callback);

    // The text of `key` in the selected language, else in English, else "#key#".
    std::string Get(std::string_view key) const;
    // Whether the selected language or English has a text for `key`.
    bool Has(std::string_view key) const;
    // Get(key) with its placeholders filled: Format("dailyReward.day", 3).
    template <class... A>
    std::string Format(std::string_view key, const A&... args) const {
        if constexpr (sizeof...(A) == 0) return FormatText(Get(key), std::span<const std::string>{});
        else return FormatText(Get(key), args...);
    }

private:
    struct Impl;
    std::shared_ptr<Impl> _impl;   // shared so that a queued completion task can tell it is gone
};

}  // namespace Platform
