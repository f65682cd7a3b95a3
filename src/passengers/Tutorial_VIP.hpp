#pragma once
#include "passengers/VIP.hpp"

// The tutorial's VIP: the first one the tutorial spawns never loses patience.
class Tutorial_VIP : public VIP {
public:
    std::string_view KindName() const override { return "Tutorial_VIP"; }
    bool isFirstVIP = false;

    void AddWaitTime() override;
    // By the tutorial manager, for its first VIP.
    void SetPatienceValues() { isFirstVIP = true; }
};
