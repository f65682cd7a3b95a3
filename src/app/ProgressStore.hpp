#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/core/Engine.hpp"

class SaveStore;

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
    SaveStore* store() const { return _store.get(); }
    // Called after each change a store opened from now on makes to its folder
    // (see SaveStore); the browser copies the folder to its lasting storage.
    void OnWritten(std::function<void()> onWritten) { _onWritten = std::move(onWritten); }

private:
    std::unique_ptr<SaveStore> _store;
    std::function<void()> _onWritten;
};
