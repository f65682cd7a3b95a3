#pragma once
#include "platform/core/Component.hpp"

// Removes its object a while after it appears: one-shot effects (tap, arrival) are
// copied from their templates on every use and must not pile up.
class SelfDestruct : public Component {
public:
    float seconds = 1;

protected:
    void Start() override;

private:
    Routine DestroyLater();
};
