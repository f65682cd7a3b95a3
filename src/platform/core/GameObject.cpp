/*
 * Keeps an object's cached answers (active in hierarchy, component snapshot, deafness to trigger
 * stays) in step with its ancestors and components, and passes activation and registration on to
 * the current engine.
 */
#include "platform/core/GameObject.hpp"

#include "platform/core/Engine.hpp"

GameObject::GameObject(std::string n) : _transform(*this) { name = std::move(n); }

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.parent();
    const bool now = _activeSelf && (!parent || parent->gameObject()->_activeInHierarchy);
    // Descendants depend on this object only through this value, so an unchanged one ends the
    // walk.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    for (Transform* child : _transform.children()) child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Read before the flag changes, since the engine compares old and new to choose the hooks.
    bool was = activeInHierarchy();
    _activeSelf = active;
    RefreshActiveInHierarchy();
    Engine::current().OnHierarchyActiveChanged(*this, was);
}

void GameObject::Attach(std::unique_ptr<Component> c, uint32_t typeId) {
    Component* raw = c.get();
    // Owner and type number are set before Register, which may run Awake at once.
    raw->_gameObject = this;
    raw->_typeId = typeId;
    _components.push_back(std::move(c));
    _snapshot.reset();
    _deafToStay = false;
    ++_componentsAdded;
    Engine::current().Register(raw);
}

bool GameObject::mayHearTriggerStay() const {
    if (_deafToStay) return false;
    for (auto& c : _components)
        if (!c->_noTriggerStay) return true;
    // Only the negative answer is kept; Attach clears it.
    _deafToStay = true;
    return false;
}

GameObject::ComponentSnapshot GameObject::componentSnapshot() const {
    if (!_snapshot) {
        auto list = std::make_shared<std::vector<Ref<Component>>>();
        list->reserve(_components.size());
        for (auto& c : _components) list->push_back(c.get());
        _snapshot = std::move(list);
    }
    // Callers share ownership, so a walk in progress keeps its list after a reset.
    return _snapshot;
}

GameObject* GameObject::Find(const std::string& n) { return Engine::current().Find(n); }
GameObject* GameObject::FindWithTag(const std::string& t) { return Engine::current().FindWithTag(t); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
    return Engine::current().FindGameObjectsWithTag(t);
}
