#pragma once
// A save block: one lazily loaded, process-wide object per class, stored whole in its own file
// (ZDataHelper) and written on application pause, on quit and on explicit Save().
//
//   class DataResources : public ZDataBlock<DataResources> {
//   public:
//       static ZValue<int>& coin() { return instance()._gem; }
//       template <class V> void Fields(V& v) { v("_gem", _gem); v("_gemReal", _gemReal); }
//   protected:
//       void Init() override { ZDataBlock::Init(); /* derived set-up */ }
//   private:
//       ZValue<int> _gem{0};
//       ZValue<int> _gemReal{0};
//   };
//
// - instance(): on first use reads the file over a freshly constructed T, so every field the
//   file does not hold (an older save) keeps the default it was constructed with; a missing or
//   unreadable file gives a fresh T. Then Init() runs once on that object and it stays loaded.
//   Defaults that depend on the moment of creation are set in Init() for the fields that
//   WasSaved() denies.
// - Base Init() subscribes the block to LifecycleCallback: pause with the flag true saves it,
//   resume does nothing, quit saves it. Without a hub (the application quits, or no engine is
//   running) nothing is subscribed. Derived blocks call the base Init() first.
// - Save(): OnSaved(), then the file is written; write failures throw to the caller. Saves made
//   by the pause and quit notifications catch the failure and log it instead, so one full disk
//   does not stop the other blocks from saving, nor the application from pausing; the failure
//   is reported (ZDataBlocks::ReportSaveFailure) so the player and the caller learn of it.
// - Delete(): OnDeleted(), the block is detached, its file deleted; the next instance() starts
//   from defaults.
// - A detached block (Delete, Unload, ZDataBlocks::DetachAll) is no longer saved by anything
//   but stays alive until the process ends, so references to its values held by screens never
//   dangle; they simply stop being the saved state.
// Main thread only. T must be default-constructible and list its fields with Fields().
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/delegate.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"
#include "framework/persistence/z_data_helper.h"
#include "framework/persistence/z_value.h"
#include "framework/singletons/lifecycle_callback.h"
#include "platform/core/log.h"

namespace Zintra::Framework {

class ZDataBlockBase {
public:
    virtual ~ZDataBlockBase() = default;
    ZDataBlockBase(const ZDataBlockBase&) = delete;
    ZDataBlockBase& operator=(const ZDataBlockBase&) = delete;

protected:
    ZDataBlockBase() = default;
};

// The loaded blocks of every type.
class ZDataBlocks {
public:
    // Detaches every loaded block (as Delete does, without touching files).
    static void DetachAll();
    static size_t loadedCount();

    // A block the pause or quit notification could not write: logged as an error, reported to
    // the application as the notification's failure, then eventSaveFailed is raised.
    static void ReportSaveFailure(const std::string& what);
    // Blocks that could not be written on pause or quit since the process started.
    static size_t failedSaveCount();
    static inline Engine::Event<> eventSaveFailed;

private:
    template <class T>
    friend class ZDataBlock;
    using DetachFn = void (*)();
    static void Register(DetachFn detach);
    static void Unregister(DetachFn detach);
    // Keeps a detached block alive until the process ends.
    static void Retire(std::unique_ptr<ZDataBlockBase> block);
};

template <class T>
class ZDataBlock : public ZDataBlockBase {
public:
    // The loaded block, loading or creating it on first use.
    static T& instance() {
        if (!s_instance) LoadInstance();
        return *s_instance;
    }
    static bool isLoaded() { return s_instance != nullptr; }
    // The full type name ("Game.DataResources"), also the file name.
    static const std::string& name() {
        static const std::string s_name = Engine::FullTypeName<T>();
        return s_name;
    }

    static void Save() {
        T& data = instance();
        static_cast<ZDataBlock&>(data).OnSaved();
        ZDataHelper::Save(data, name());
    }

    static void Delete() {
        T& data = instance();
        static_cast<ZDataBlock&>(data).OnDeleted();
        Detach();
        ZDataHelper::Delete(name());
    }

    // Tests: forgets the loaded block without saving it, as a restart of the game would.
    static void Unload() { Detach(); }

protected:
    ZDataBlock() = default;

    virtual void Init() {
        if (_hub) return;   // already subscribed
        LifecycleCallback* hub = LifecycleCallback::instance();
        if (!hub) return;
        _hub = hub;
        _lifecycle.Reset();
        _lifecycle += hub->eventApplicationPause.Connect(Engine::Delegate<bool>::From<&ZDataBlock::OnApplicationPause>(*this));
        _lifecycle += hub->eventApplicationQuit.Connect(Engine::Delegate<>::From<&ZDataBlock::OnApplicationQuit>(*this));
    }
    // Just before the block is written.
    virtual void OnSaved() {}
    // Just before the block is deleted.
    virtual void OnDeleted() {}

    // Whether the file this block was loaded from held the top-level field `field`; false for
    // every field of a newly created block.
    bool WasSaved(std::string_view field) const { return _savedFields.contains(field); }

private:
    static void LoadInstance() {
        FieldNames saved;
        std::unique_ptr<T> block = ZDataHelper::Load<T>(name(), &saved);
        if (!block) {
            block = std::make_unique<T>();
            saved.clear();
        }
        static_cast<ZDataBlock&>(*block)._savedFields = std::move(saved);
        // Stored before Init so that Init may reach the block through its own getters.
        s_instance = block.release();
        ZDataBlocks::Register(&Detach);
        static_cast<ZDataBlock&>(*s_instance).Init();
    }

    static void Detach() {
        T* block = std::exchange(s_instance, nullptr);
        if (!block) return;
        ZDataBlocks::Unregister(&Detach);
        static_cast<ZDataBlock&>(*block).Unsubscribe();
        ZDataBlocks::Retire(std::unique_ptr<ZDataBlockBase>(block));
    }

    void Unsubscribe() {
        _lifecycle.Reset();
        _hub.Reset();
    }

    void OnApplicationPause(bool paused) {
        if (paused) SaveFromLifecycle();
    }
    void OnApplicationQuit() { SaveFromLifecycle(); }

    void SaveFromLifecycle() {
        if (static_cast<ZDataBlock*>(s_instance) != this) return;
        try {
            Save();
        } catch (const std::exception& e) {
            ZDataBlocks::ReportSaveFailure("Cannot save " + name() + ": " + e.what());
        }
    }

    Engine::Ref<LifecycleCallback> _hub;
    Engine::Connections _lifecycle;   // the pause and quit saves, ended with the block
    FieldNames _savedFields;
    // Owned; a raw pointer so that nothing is torn down during static destruction.
    static inline T* s_instance = nullptr;
};

}  // namespace Zintra::Framework
