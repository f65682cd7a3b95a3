/*
 * Owns the save store and sends a level's records to it through Saved_Progress, which supplies the
 * keys and range checks. Until UseFolder() or UseScratch() has run, every record call does
 * nothing.
 */
#include "app/ProgressStore.hpp"

#include "app/Saved_Progress.hpp"

ProgressStore::ProgressStore(Engine&) {}

ProgressStore::~ProgressStore() = default;

void ProgressStore::UseFolder(const std::filesystem::path& folder) {
    // The callback is handed over at opening, so OnWritten() has to come before this call to reach
    // the store.
    _store = std::make_unique<SaveStore>(folder, _onWritten);
}

void ProgressStore::UseScratch() { _store = std::make_unique<SaveStore>(SaveStore::Scratch{}); }

namespace {
// Stores `value` under `key` if it beats what is stored there; true when it did.
bool Raise(SaveStore* store, const Saved_Progress::IntKey& key, int value) {
    // An equal value counts as no gain: with 3 stored, another 3 writes nothing and returns false.
    if (!store || Saved_Progress::Load(*store, key) >= value) return false;
    Saved_Progress::Save(*store, key, value);
    return true;
}
}  // namespace

bool ProgressStore::RaiseHighestLevel(int buildIndex) {
    return Raise(_store.get(), Saved_Progress::HighestLevel(), buildIndex);
}

void ProgressStore::RaiseHighscore(int buildIndex, int points) {
    Raise(_store.get(), Saved_Progress::Highscore(buildIndex), points);
}

void ProgressStore::RaiseStars(int buildIndex, int stars) {
    Raise(_store.get(), Saved_Progress::Stars(buildIndex), stars);
}

void ProgressStore::SetActiveScene(int buildIndex) {
    if (_store) Saved_Progress::Save(*_store, Saved_Progress::ActiveScene(), buildIndex);
}
