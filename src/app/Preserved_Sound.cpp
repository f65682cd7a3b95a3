/*
 * Keeps the sound's whole game object, not just this component, across scene loads.
 */
#include "app/Preserved_Sound.hpp"

#include "platform/core/GameObject.hpp"

void Preserved_Sound::Awake() { Object::DontDestroyOnLoad(gameObject()); }
