#pragma once
#include <string>

// A named set of bindings (by binding group), as the asset lists it.
struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
};
