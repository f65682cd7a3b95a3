#include "app/ProgressStore.hpp"

#include "platform/save/SaveStore.hpp"

ProgressStore::ProgressStore(Engine&) {}

ProgressStore::~ProgressStore() = default;

void ProgressStore::UseFolder(const std::filesystem::path& folder) { _store = std::make_unique<SaveStore>(folder, _onWritten); }
