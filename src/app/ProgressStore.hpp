#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Engine.hpp"
#include "platform/save/SaveStore.hpp"

// The run's save store. No folder is assumed: the executable names one (the
// player's own data folder, or --data-dir), tests a temporary one. Until then
// there is no store, and whoever wants to load or save does nothing, as with
// any other missing reference.
class ProgressStore : public EngineService {
public:
    explicit ProgressStore(Engine&);
    ~ProgressStore() override;

    // Opens the store of `folder` (which need not exist yet), replacing any earlier one.
    void UseFolder(const std::filesystem::path& folder);
    // A store in memory only (SaveStore::Scratch), replacing any earlier one.
    void UseScratch();
    SaveStore* store() const { return _store.get(); }
    // Called after each change a store opened from now on makes to its folder
    // (see SaveStore); the browser copies the folder to its lasting storage.
    void OnWritten(std::function<void()> onWritten) { _onWritten = std::move(onWritten); }

    // Holds back the writes made in its lifetime, to one file replacement at its end:
    // a crash keeps all of a level's result or none of it.
    class Batch {
    public:
        explicit Batch(ProgressStore& progress) {
            if (progress._store) _batch.emplace(*progress._store);
        }

    private:
        std::optional<SaveStore::Batch> _batch;
    };

    // A level's records by build index, each a no-op without a store. A raise keeps the
    // better of the stored value and the new one; RaiseHighestLevel says whether it rose.
    bool RaiseHighestLevel(int buildIndex);
    void RaiseHighscore(int buildIndex, int points);
    void RaiseStars(int buildIndex, int stars);
    void SetActiveScene(int buildIndex);

private:
    std::unique_ptr<SaveStore> _store;
    std::function<void()> _onWritten;
};
