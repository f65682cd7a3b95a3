#include "scenes/PassengerKinds.hpp"

#include <algorithm>
#include <array>

namespace {
struct Kind {
    std::string_view name;
};

constexpr std::array kKinds{Kind{"Basic_NPC"}, Kind{"VIP"}};
}  // namespace

bool PassengerKinds::Has(std::string_view name) {
    return std::any_of(kKinds.begin(), kKinds.end(), [&](const Kind& k) { return k.name == name; });
}

std::string PassengerKinds::KnownNames() {
    std::string out;
    for (const Kind& k : kKinds) out += (out.empty() ? "" : ", ") + std::string(k.name);
    return out;
}
