#pragma once
#include <memory>
#include <vector>

#include "passengers/NPC_UI.hpp"

class Material;

// The tourist's indicator: the arrow while it follows a guide, a confused marker that
// pops up while it is lost.
class Tourist_UI : public NPC_UI {
public:
    std::vector<std::shared_ptr<Material>> _materials;  // 0: the arrow, 1: the confused marker
    bool _confused = true;

    void ExtraFunctions() override;
    void PlayAnimation(bool up, bool animateIndicator) override;

    void ToggleIndicator(bool c, bool switchOnConfusedArrow, bool up);
    void GotConfused();

private:
    void UseMaterial(size_t i);
    Routine PopUp();
};
