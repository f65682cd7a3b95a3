#include "passengers/CEO.hpp"

#include "building/Elevator_Controller.hpp"
#include "passengers/Butler.hpp"

bool CEO::AllButlersOnBoard() {
    int count = 0;
    const std::vector<Ref<Butler>> butlers = _butlers;
    for (const Ref<Butler>& butler : butlers) {
        if (!butler) continue;
        if (butler->liftRiding.get() == liftRiding.get()) {
            ++count;
        } else if (liftRiding) {
            SetNewDestination(true, liftRiding->InSideLink());
        }
    }
    return count == static_cast<int>(butlers.size());
}
