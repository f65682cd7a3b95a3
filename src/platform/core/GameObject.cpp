#include "platform/core/GameObject.hpp"

#include "platform/core/Engine.hpp"

GameObject::GameObject(std::string n) : _transform(*this) { name = std::move(n); }

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->parent())
        if (!t->gameObject()->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool was = activeInHierarchy();
    _activeSelf = active;
    Engine::current().OnHierarchyActiveChanged(*this, was);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = this;
    _components.push_back(std::move(c));
    Engine::current().Register(raw);
}

GameObject* GameObject::Find(const std::string& n) { return Engine::current().Find(n); }
GameObject* GameObject::FindWithTag(const std::string& t) { return Engine::current().FindWithTag(t); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
    return Engine::current().FindGameObjectsWithTag(t);
}
