#include "scenes/PassengerKinds.hpp"

#include <algorithm>
#include <array>

#include "passengers/VIP.hpp"
#include "platform/core/GameObject.hpp"

namespace {
struct Kind {
    std::string_view name;
    Template (*make)(const PassengerParts& parts);
};

const std::array kKinds{
    Kind{"Basic_NPC", [](const PassengerParts& p) { return MakeOrdinaryPassenger(p); }},
    Kind{"VIP",
         [](const PassengerParts& p) {
             return MakePassenger("VIP", p, [](GameObject& root) -> NPC* { return root.AddComponent<VIP>(); });
         }},
};

const Kind* Find(std::string_view name) {
    auto it = std::find_if(kKinds.begin(), kKinds.end(), [&](const Kind& k) { return k.name == name; });
    return it == kKinds.end() ? nullptr : &*it;
}
}  // namespace

bool PassengerKinds::Has(std::string_view name) { return Find(name) != nullptr; }

std::string PassengerKinds::KnownNames() {
    std::string out;
    for (const Kind& k : kKinds) out += (out.empty() ? "" : ", ") + std::string(k.name);
    return out;
}

Template PassengerKinds::Make(std::string_view name, const PassengerParts& parts) {
    const Kind* k = Find(name);
    return k ? k->make(parts) : Template{};
}
