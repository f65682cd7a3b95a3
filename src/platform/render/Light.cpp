/*
 * Registers each light with the RenderWorld service when it wakes.
 */
#include "platform/render/Light.hpp"

#include "platform/core/Engine.hpp"
#include "platform/render/RenderWorld.hpp"

void Light::Awake() { Engine::current().Service<RenderWorld>().Register(this); }
