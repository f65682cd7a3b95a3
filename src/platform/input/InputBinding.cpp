/*
 * Tests a binding against a mask, where an empty mask field accepts anything; the composite flags
 * are not compared.
 */
#include "platform/input/InputBinding.hpp"

#include <string_view>

namespace {

// Compares whole pieces: in "Touch;Pen", "Pen" matches once "Touch;" is removed, but "Pe" does
// not.
bool HasGroup(std::string_view groups, std::string_view group) {
    while (!groups.empty()) {
        const size_t end = groups.find(';');
        if (groups.substr(0, end) == group) return true;
        if (end == std::string_view::npos) break;
        groups.remove_prefix(end + 1);
    }
    return false;
}

bool FieldMatches(const std::string& mine, const std::string& mask) { return mask.empty() || mine == mask; }

}  // namespace

bool InputBinding::Matches(const InputBinding& mask) const {
    return FieldMatches(name, mask.name) && FieldMatches(id, mask.id) && FieldMatches(path, mask.path) &&
           FieldMatches(interactions, mask.interactions) && FieldMatches(processors, mask.processors) &&
           FieldMatches(action, mask.action) && (mask.groups.empty() || HasGroup(groups, mask.groups));
}
