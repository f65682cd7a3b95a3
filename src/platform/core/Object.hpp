#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

class GameObject;
class Template;
class Transform;

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct Lifetime {
    bool alive = true;
};

// Base of everything that lives in a scene: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    const std::shared_ptr<Lifetime>& lifetime() const { return _lifetime; }
    uint64_t instanceId() const { return _instanceId; }
    bool destroyPending() const { return _destroyPending; }

    // Destroys at the end of the frame; references read null from then on.
    static void Destroy(Object* obj);
    static GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation = Quaternion::identity(),
                                   Transform* parent = nullptr);
    static void DontDestroyOnLoad(GameObject* obj);

private:
    friend class Engine;
    std::shared_ptr<Lifetime> _lifetime;
    uint64_t _instanceId;
    bool _destroyPending = false;
};
