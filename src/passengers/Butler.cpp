#include "passengers/Butler.hpp"

#include "building/Elevator_Controller.hpp"
#include "passengers/CEO.hpp"

bool Butler::BossOnBoard() {
    CEO* boss = _boss.get();
    if (!boss || boss->liftRiding.get() == liftRiding.get()) return true;
    if (liftRiding) boss->SetNewDestination(true, liftRiding->InSideLink());
    return false;
}
