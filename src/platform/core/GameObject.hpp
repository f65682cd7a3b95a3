#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"

// A scene object: name, tag, layer, active flag, transform and components.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    bool activeSelf() const { return _activeSelf; }
    // Active itself and every ancestor active; kept up to date by SetActive and SetParent.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool dontDestroyOnLoad() const { return _dontDestroyOnLoad; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), ComponentType::Of<T>());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = ComponentType::Cast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = ComponentType::Cast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then descendants depth-first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Self first, then ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // False once every component here has shown it ignores trigger stays (see Component::OnTriggerStay).
    bool mayHearTriggerStay() const;
    // How many components have been added to any object so far: while it stays the same, an
    // object that could not hear trigger stays still cannot.
    static uint64_t componentsAdded() { return _componentsAdded; }
    // The components as they are now, shared until one is added or removed: for
    // notices whose hooks may add components that must wait for the next notice.
    using ComponentSnapshot = std::shared_ptr<const std::vector<Ref<Component>>>;
    ComponentSnapshot componentSnapshot() const;

    // Look-ups over the active objects of the running engine, in creation order.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class Engine;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c, uint32_t typeId);
    // Recomputes activeInHierarchy here and, where it changed, below.
    void RefreshActiveInHierarchy();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : _components)
            if (auto* t = ComponentType::Cast<T>(c.get())) out.push_back(t);
        for (Transform* child : _transform.children()) child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    mutable ComponentSnapshot _snapshot;  // null once the components have changed
    // True once every component here has shown it ignores stays; a component only ever
    // shows that once, so this holds until one is added.
    mutable bool _deafToStay = false;
    static inline uint64_t _componentsAdded = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _dontDestroyOnLoad = false;
};

// Here, where GameObject is complete, so that every caller inlines them: they run many times a frame.
inline Transform& Component::transform() const { return _gameObject->transform(); }
inline bool Component::isActiveAndEnabled() const { return _enabled && _awoken && _gameObject->activeInHierarchy(); }

template <class T>
T* Component::GetComponent() const {
    return gameObject()->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject()->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject()->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject()->GetComponentInParent<T>();
}
