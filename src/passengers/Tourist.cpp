#include "passengers/Tourist.hpp"

#include "passengers/Tour_Guide.hpp"

// Choosing a guide belongs to the tour groups, which are not in the game yet: until
// then a tourist travels on its own like any passenger and ignores the offer.
void Tourist::SetTourGuide(const std::vector<Ref<Tour_Guide>>& /*guides*/) {}
