#pragma once
#include <string>
#include <string_view>

// The passenger kinds a building file may name, resolved to their templates.
// New kinds are added to the one table in the .cpp.
class PassengerKinds {
public:
    static bool Has(std::string_view name);
    // "Basic_NPC, VIP, ...": for error messages.
    static std::string KnownNames();
};
