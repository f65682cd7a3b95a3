#pragma once
#include <string>
#include <string_view>

#include "platform/core/Template.hpp"
#include "scenes/PassengerTemplates.hpp"

// The passenger kinds a building file may name, resolved to their templates.
// New kinds are added to the one table in the .cpp.
class PassengerKinds {
public:
    static bool Has(std::string_view name);
    // "Basic_NPC, VIP, ...": for error messages.
    static std::string KnownNames();
    // The kind's template built from the level's shared parts; empty for an unknown name.
    static Template Make(std::string_view name, const PassengerParts& parts);
};
