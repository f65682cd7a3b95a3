#include "passengers/PassengerRegistry.hpp"

#include <algorithm>

#include "passengers/NPC.hpp"

void PassengerRegistry::Add(NPC& p) { _passengers.push_back(&p); }

void PassengerRegistry::Remove(const NPC& p) {
    // Entries of passengers already gone go too, so the list never grows with the dead.
    std::erase_if(_passengers, [&](const Ref<NPC>& r) { return !r || r.get() == &p; });
}
