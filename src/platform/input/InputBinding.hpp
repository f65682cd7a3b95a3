#pragma once
#include <string>

// One binding of an action to a control path, as the asset lists it. Also
// used as a mask: a mask matches a binding when each of its non-empty fields
// equals the binding's (for `groups`: is one of the binding's ';' groups).
struct InputBinding {
    std::string name;
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
    std::string groups;
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;

    bool Matches(const InputBinding& mask) const;
};
