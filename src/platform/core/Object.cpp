/*
 * Gives each object a shared life flag and an instance id, and forwards creation and destruction
 * to the current engine, which the constructor already needs.
 */
#include "platform/core/Object.hpp"

#include "platform/core/Engine.hpp"

Object::Object() : _lifetime(std::make_shared<Lifetime>()), _instanceId(Engine::current().TakeInstanceId()) {}

// Refs can hold the flag longer than the object exists; clearing it makes them read null.
Object::~Object() { _lifetime->alive = false; }

void Object::Destroy(Object* obj) {
    if (obj) Engine::current().Destroy(obj);
}

GameObject* Object::Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    return Engine::current().Instantiate(t, position, rotation, parent);
}

void Object::DontDestroyOnLoad(GameObject* obj) {
    if (obj) Engine::current().DontDestroyOnLoad(obj);
}
