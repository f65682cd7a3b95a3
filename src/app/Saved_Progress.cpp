/*
 * Loads and saves progress values by typed key. Numbers are checked against the key's range on
 * loading, so a damaged or edited value never reaches the caller; saving stores the value as given
 * and then traces it.
 */
#include "app/Saved_Progress.hpp"

#include "platform/app/Trace.hpp"
#include "platform/save/SaveStore.hpp"

namespace {
template <class T>
T Within(const Saved_Progress::Key<T>& key, T value) {
    // An out-of-range value becomes the fallback, not the nearest bound: with range 0 to 3 and
    // fallback 0, a stored 7 loads as 0.
    return value < key.low || value > key.high ? key.fallback : value;
}
}  // namespace

std::int32_t Saved_Progress::Load(const SaveStore& store, const IntKey& key) {
    return Within(key, store.GetInt(key.name, key.fallback));
}

std::int64_t Saved_Progress::Load(const SaveStore& store, const LongKey& key) {
    return Within(key, store.GetLong(key.name, key.fallback));
}

// Both bool values are valid, so no range check is needed.
bool Saved_Progress::Load(const SaveStore& store, const BoolKey& key) { return store.GetBool(key.name, key.fallback); }

// Every key written shows in the trace, so a scripted run can check what the game remembers.
void Saved_Progress::Save(SaveStore& store, const IntKey& key, std::int32_t value) {
    store.SetInt(key.name, value);
    Trace::Emit("saved", {{"key", key.name}, {"value", value}});
}

void Saved_Progress::Save(SaveStore& store, const LongKey& key, std::int64_t value) {
    store.SetLong(key.name, value);
    Trace::Emit("saved", {{"key", key.name}, {"value", value}});
}

void Saved_Progress::Save(SaveStore& store, const BoolKey& key, bool value) {
    store.SetBool(key.name, value);
    Trace::Emit("saved", {{"key", key.name}, {"value", value}});
}
