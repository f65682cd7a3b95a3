/*
 * Registers the collider with the PhysicsWorld service on Awake and ends its contacts there on
 * disable.
 */
#include "platform/physics/Collider.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsWorld.hpp"

int Collider::layer() const { return gameObject()->layer; }

void Collider::Awake() {
    _world = &Engine::current().Service<PhysicsWorld>();
    _world->Register(*this);
}

void Collider::OnDisable() {
    // _world stays null until Awake has run.
    if (_world) _world->EndContactsOf(*this);
}
