#include "scenes/PassengerKinds.hpp"

#include <algorithm>
#include <array>

#include "scenes/SpecialPassengerTemplates.hpp"

namespace {
struct Kind {
    std::string_view name;
    Template (*make)(const PassengerParts& parts);
};

// Names as the building files write them. Butlers come only with their executive and
// scenery characters are no passengers, so neither can be spawned by name.
const std::array kKinds{
    Kind{"Basic_NPC", SpecialPassengerTemplates::Basic},
    Kind{"VIP", SpecialPassengerTemplates::VIP},
    Kind{"Tutorial_VIP", SpecialPassengerTemplates::TutorialVIP},
    Kind{"CEO", SpecialPassengerTemplates::CEO},
    Kind{"Tourist", SpecialPassengerTemplates::Tourist},
    Kind{"Tour_Guide", SpecialPassengerTemplates::TourGuide},
    Kind{"Soldier", SpecialPassengerTemplates::Soldier},
    Kind{"Tutorial_NPC", SpecialPassengerTemplates::Tutorial},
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
