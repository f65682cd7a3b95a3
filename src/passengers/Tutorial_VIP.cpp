#include "passengers/Tutorial_VIP.hpp"

void Tutorial_VIP::AddWaitTime() {
    if (!isFirstVIP) {
        VIP::AddWaitTime();
        return;
    }
    // No wait accumulates, no point is lost and it is never reported as arrived here.
    ManageSound();
    WaitPatiently();
}
