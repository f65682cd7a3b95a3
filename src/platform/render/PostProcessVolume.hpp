#pragma once
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/render/Bloom.hpp"

// The scene's post-processing: a profile that may hold a bloom (null: none).
// The first active volume with a bloom is the one drawn.
class PostProcessVolume : public Component {
public:
    std::shared_ptr<Bloom> bloom;

protected:
    void Awake() override;
};
