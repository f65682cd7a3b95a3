/*
 * Runs the frame and carries components from registration to deletion. A new component joins the
 * lists the frame walks, is woken by Activate once its object is active and no build scope holds
 * it back, and needs Start before it can update. Destroy only marks and queues; near the end of
 * Tick the queue is emptied through DestroyNow, which runs the hooks, takes the pointers out of
 * the lists and then frees the memory. Those lists hold plain pointers to components owned by
 * their GameObjects, so that order matters. Hooks find the engine through s_current, which Tick
 * and the application notices set again.
 */
#include "platform/core/Engine.hpp"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Template.hpp"

Engine* Engine::s_current = nullptr;

// Engines nest like a stack: the one current before is kept here and made current again by the
// destructor.
Engine::Engine() : _previous(s_current) {
    s_current = this;
    _clock.utcNowTicks = &TimeTicks::SystemUtcNow;
    _clock.localYear = &TimeTicks::SystemLocalYear;
}

// Made current first, because the OnDisable and OnDestroy hooks run below may call current(). Only
// parentless objects are gathered, as DestroyNow walks down to their descendants itself.
Engine::~Engine() {
    s_current = this;
    std::vector<Object*> all;
    for (auto& o : _objects)
        if (!o->transform().parent()) all.push_back(o.get());
    DestroyNow(all);
    _routines = RoutineRunner{};
    // Services go last, newest first: objects may still reach them while being destroyed.
    for (auto it = _serviceOrder.rbegin(); it != _serviceOrder.rend(); ++it) _services.erase(*it);
    s_current = _previous;
}

Engine& Engine::current() {
    if (!s_current) {
        std::fprintf(stderr, "torvane: no engine is running\n");
        std::abort();
    }
    return *s_current;
}

bool Engine::hasCurrent() { return s_current != nullptr; }

Engine::BuildScope::~BuildScope() {
    // Only the outermost scope wakes anything. The depth is already 0 when Activate runs, so a
    // component added by one of these Awakes is activated at once instead of being queued again.
    if (--_e._buildDepth > 0) return;
    auto deferred = std::move(_e._pendingAwake);
    _e._pendingAwake.clear();
    for (Component* c : deferred)
        if (c->lifetime()->alive) _e.Activate(c);
}

void Engine::Tick(double unscaledDeltaTime) {
    s_current = this;
    _time.unscaledDeltaTime = unscaledDeltaTime;
    // Only the scaled clock follows timeScale: a frame of 0.02 s at scale 0.5 adds 0.01 to time
    // and 0.02 to unscaledTime.
    _time.deltaTime = unscaledDeltaTime * _time.timeScale;
    _time.unscaledTime += _time.unscaledDeltaTime;
    _time.time += _time.deltaTime;
    ++_time.frameCount;

    RunStage(Stage::Input);
    RunStarts();
    if (_time.timeScale > 0) RunStage(Stage::Triggers);
    ForEachLiveComponent(_updaters, [](Component& c) { c.Update(); });
    // Trimmed after the walk, not during it, since the walk goes by index and a removal would make
    // it skip a component.
    std::erase_if(_updaters, [](const Component* c) { return c->_noUpdate; });
    _routines.Step(_time.frameCount, _time.deltaTime, _time.unscaledDeltaTime);
    RunStage(Stage::Navigation);
    RunStage(Stage::Animation);
    ForEachLiveComponent(_lateUpdaters, [](Component& c) { c.LateUpdate(); });
    std::erase_if(_lateUpdaters, [](const Component* c) { return c->_noLateUpdate; });
    RunStage(Stage::AfterUpdate);
    RunStage(Stage::Render);
    FlushDestroyQueue();
    _scenes.ApplyPendingLoad(*this);
}

template <class F>
void Engine::ForEachLiveComponent(const std::vector<Component*>& list, F&& f) {
    // Walked by index because a hook that adds a component may reallocate the list. The owner's
    // destroyPending is tested as well, since Destroy on an object marks the objects below it but
    // not their components.
    const size_t n = list.size();  // components added during the walk wait for their Start
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->_started && !c->destroyPending() && c->isActiveAndEnabled() && !c->gameObject()->destroyPending()) f(*c);
    }
}

void Engine::RunStage(Stage s) {
    auto& steps = _stages[static_cast<size_t>(s)];
    // The size is read again on each pass, so a step added to this stage while it runs is still
    // played in the same frame.
    for (size_t i = 0; i < steps.size(); ++i) steps[i]();
}

void Engine::RunStarts() {
    // The two lists trade storage each frame, so waiting components cost no allocation.
    std::vector<Component*> pending = std::move(_startsWaiting);
    // From here new registrations go to _pendingStart, so a component added by a Start gets its
    // own Start in the next frame.
    pending.swap(_pendingStart);
    _pendingStart.clear();
    for (Component* c : pending) {
        if (!c->lifetime()->alive || c->destroyPending()) continue;
        if (!c->isActiveAndEnabled()) {
            _pendingStart.push_back(c);  // starts once it is first enabled on an active object
            continue;
        }
        // Set before the call, because ForEachLiveComponent passes over components without it.
        c->_started = true;
        c->Start();
    }
    pending.clear();
    _startsWaiting = std::move(pending);
}

GameObject* Engine::CreateGameObject(const std::string& name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* go = owned.get();
    _objects.push_back(std::move(owned));
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

GameObject* Engine::Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!t) return nullptr;
    // Opened before the object exists, so the template's components wake only when the scope
    // closes on return, with position and rotation already set. Inside an outer scope they wait
    // for that one.
    BuildScope scope(*this);
    GameObject* go = CreateGameObject(t.name(), parent);
    t.Build(*go);
    go->transform().SetPosition(position);
    go->transform().SetRotation(rotation);
    return go;
}

// Outside a build scope Awake and OnEnable run in here, before AddComponent has returned the
// pointer to its caller.
void Engine::Register(Component* c) {
    _components.push_back(c);
    _updaters.push_back(c);
    _lateUpdaters.push_back(c);
    _pendingStart.push_back(c);
    if (_buildDepth > 0)
        _pendingAwake.push_back(c);
    else
        Activate(c);
}

void Engine::Activate(Component* c) {
    if (!c->gameObject()->activeInHierarchy()) return;  // Awake waits for the first activation
    if (!c->_awoken) {
        // Set before the call, so that coming back here from within Awake cannot wake the
        // component twice.
        c->_awoken = true;
        c->Awake();
    }
    // Tested after Awake, which may have disabled or destroyed the component. _enabledNotified
    // pairs the hooks: OnDisable is sent only after an OnEnable, and once for each.
    if (c->_enabled && !c->_enabledNotified && c->lifetime()->alive && !c->destroyPending()) {
        c->_enabledNotified = true;
        c->OnEnable();
    }
}

void Engine::OnHierarchyActiveChanged(GameObject& root, bool wasActive) {
    bool nowActive = root.activeInHierarchy();
    // An object switched on under an inactive parent was and stays inactive, so no hook runs.
    if (wasActive == nowActive) return;
    // Walk a snapshot: hooks may add components or children.
    std::vector<Ref<GameObject>> subtree;
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->gameObject();
        if (go != &root && !go->activeSelf()) continue;  // stays inactive either way
        subtree.push_back(go);
        // Pushed in reverse so that the stack gives the children back in their own order, each
        // parent before its descendants.
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    for (auto& ref : subtree) {
        GameObject* go = ref.get();
        if (!go) continue;
        std::vector<Component*> comps;
        for (auto& c : go->components()) comps.push_back(c.get());
        for (Component* c : comps) {
            if (nowActive) {
                if (_buildDepth > 0 && !c->_awoken) continue;  // the closing scope wakes it
                Activate(c);
            } else {
                if (c->_enabledNotified) {
                    c->_enabledNotified = false;
                    c->OnDisable();
                }
                _routines.StopAllOf(*c);  // deactivation ends an object's routines
            }
        }
    }
}

void Engine::Destroy(Object* obj) {
    // The pending flag makes a second Destroy do nothing, so an object is queued once.
    if (!obj || obj->_destroyPending || !obj->lifetime()->alive) return;
    obj->_destroyPending = true;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        std::vector<Transform*> stack{&go->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            // The whole subtree is marked at once, so searches and updates pass over it for the
            // rest of the frame, but only the top object is queued.
            t->gameObject()->_destroyPending = true;
            for (Transform* ch : t->children()) stack.push_back(ch);
        }
    }
    _destroyQueue.push_back(obj);
}

void Engine::FlushDestroyQueue() {
    // Hooks may call Destroy while a batch goes. Those objects land in the emptied queue and are
    // taken by the next pass, in the same frame.
    while (!_destroyQueue.empty()) {
        auto batch = std::move(_destroyQueue);
        _destroyQueue.clear();
        DestroyNow(std::move(batch));
    }
}

// Works in phases over the whole batch: gather, OnDisable, OnDestroy, mark dead, unlink, free.
// Nothing is freed until the hooks have run, so a hook can still reach other members of the batch.
void Engine::DestroyNow(std::vector<Object*> doomed) {
    std::vector<GameObject*> objects;
    std::vector<Component*> lone;
    std::unordered_set<const Object*> seen;
    for (Object* o : doomed) {
        if (!o->lifetime()->alive || seen.count(o)) continue;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            std::vector<Transform*> stack{&go->transform()};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                GameObject* g = t->gameObject();
                // An object queued both by itself and through an ancestor is gathered once.
                if (!g->lifetime()->alive || !seen.insert(g).second) continue;
                g->_destroyPending = true;
                objects.push_back(g);
                for (Transform* ch : t->children()) stack.push_back(ch);
            }
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            lone.push_back(c);
        }
    }
    std::vector<Component*> comps = lone;
    for (GameObject* g : objects)
        for (auto& c : g->components()) comps.push_back(c.get());
    std::erase_if(comps, [&](Component* c) {
        return !c->lifetime()->alive || (seen.count(c) && std::find(lone.begin(), lone.end(), c) == lone.end());
    });
    for (Component* c : comps) {
        seen.insert(c);
        c->_destroyPending = true;
    }

    for (Component* c : comps) {
        if (c->_enabledNotified) {
            c->_enabledNotified = false;
            c->OnDisable();
        }
    }
    // A component that never woke, because its object was never active, gets no OnDestroy.
    for (Component* c : comps)
        if (c->_awoken) c->OnDestroy();
    for (Component* c : comps) {
        // Stopped after the hooks, so routines they started on the component end too.
        _routines.StopAllOf(*c);
        c->lifetime()->alive = false;
    }
    for (GameObject* g : objects) g->lifetime()->alive = false;

    for (GameObject* g : objects) {
        Transform* p = g->transform().parent();
        // Only a link to a surviving parent needs cutting, or that parent would keep a pointer to
        // a freed child. Links inside the doomed subtree go with it.
        if (p && p->gameObject()->lifetime()->alive) g->transform().SetParent(nullptr, false);
    }
    auto dead = [](const Object* o) { return !o->lifetime()->alive; };
    // The lists must drop the dead before the erasures below free them, as the test reads the
    // component itself.
    std::erase_if(_components, dead);
    std::erase_if(_updaters, dead);
    std::erase_if(_lateUpdaters, dead);
    std::erase_if(_pendingStart, dead);
    std::erase_if(_pendingAwake, dead);
    for (Component* c : lone) {
        GameObject* owner = c->gameObject();
        if (owner->lifetime()->alive) {
            std::erase_if(owner->_components, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
            // The shared snapshot still lists the removed component, so the next request builds a
            // new one.
            owner->_snapshot.reset();
        }
    }
    std::erase_if(_objects, [&](const std::unique_ptr<GameObject>& o) { return dead(o.get()); });
}

// The mark goes on the root because UnloadSceneObjects looks only at parentless objects; keeping a
// child therefore keeps its whole tree.
void Engine::DontDestroyOnLoad(GameObject* obj) { obj->transform().root()->gameObject()->_dontDestroyOnLoad = true; }

void Engine::UnloadSceneObjects() {
    std::vector<Object*> doomed;
    for (auto& o : _objects)
        if (!o->transform().parent() && !o->_dontDestroyOnLoad) doomed.push_back(o.get());
    DestroyNow(doomed);
}

// A linear walk in creation order: among objects of the same name the oldest active one wins.
GameObject* Engine::Find(const std::string& name) const {
    for (auto& o : _objects)
        if (o->name == name && o->activeInHierarchy() && !o->destroyPending()) return o.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (auto& o : _objects)
        if (o->tag == tag && o->activeInHierarchy() && !o->destroyPending()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : _objects)
        if (o->tag == tag && o->activeInHierarchy() && !o->destroyPending()) out.push_back(o.get());
    return out;
}

void Engine::SendApplicationPause(bool paused) {
    s_current = this;
    if (onApplicationPause) onApplicationPause(paused);
    // Walks _components, since the update lists lose those without an Update. Components still
    // waiting for Start are not told.
    ForEachLiveComponent(_components, [&](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    s_current = this;
    if (onApplicationFocus) onApplicationFocus(focused);
    ForEachLiveComponent(_components, [&](Component& c) { c.OnApplicationFocus(focused); });
}

// Only raises a flag that quitRequested() reports; the current frame runs to its end.
void Application::Quit() { Engine::current().RequestQuit(); }
const std::string& Application::version() { return Engine::current().version; }
