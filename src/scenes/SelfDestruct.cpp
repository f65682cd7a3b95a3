/*
 * Start launches a coroutine that waits `seconds`, then destroys the whole object.
 */
#include "scenes/SelfDestruct.hpp"

#include "platform/core/GameObject.hpp"

void SelfDestruct::Start() { StartCoroutine(DestroyLater()); }

Routine SelfDestruct::DestroyLater() {
    co_await WaitForSeconds{seconds};
    Object::Destroy(gameObject());
}
