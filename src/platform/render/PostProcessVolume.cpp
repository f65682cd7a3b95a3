/*
 * Puts the volume on the RenderWorld's list when it wakes.
 */
#include "platform/render/PostProcessVolume.hpp"

#include "platform/core/Engine.hpp"
#include "platform/render/RenderWorld.hpp"

void PostProcessVolume::Awake() { Engine::current().Service<RenderWorld>().Register(this); }
