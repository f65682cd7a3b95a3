#pragma once
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Random.hpp"
#include "platform/core/RoutineRunner.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

class Component;
class GameObject;
class Object;
class Template;
class Transform;

// A facility that lives as long as its engine (physics world, navigation, ...).
// Created on first use by Engine::Service<T>(); usually registers frame stages.
class EngineService {
public:
    virtual ~EngineService() = default;
};

// The points in a frame where services run, in frame order.
enum class Stage { Input, Triggers, Navigation, Animation, AfterUpdate, Render, Count };

// The one scene context: objects, components, time, routines, scenes and services.
// The frame order is fixed and documented in Tick(). Tests create their own engine;
// constructing one makes it current until it is destroyed.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    // ---- one frame ----
    // Advances the clock by `unscaledDeltaTime` seconds and runs one frame:
    // time -> input -> Start of new components (creation order) -> trigger notices
    // (skipped at time scale 0) -> Update -> routines -> navigation -> animators ->
    // LateUpdate -> after-update stage -> render -> destroy queue -> scene load.
    void Tick(double unscaledDeltaTime);
    const TimeState& time() const { return _time; }
    void SetTimeScale(double scale) { _time.timeScale = scale; }
    // A replayed level starts on the clock its recording started on, so its trace matches.
    void RestoreClock(const TimeState& time) { _time = time; }

    struct Clock {
        std::function<int64_t()> utcNowTicks;
        std::function<int()> localYear;
    };
    Clock& clock() { return _clock; }
    RandomSource& random() { return _random; }
    SceneManager& scenes() { return _scenes; }
    RoutineRunner& routines() { return _routines; }

    // ---- objects ----
    GameObject* CreateGameObject(const std::string& name = "GameObject", Transform* parent = nullptr);
    GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
    void Destroy(Object* obj);
    void DontDestroyOnLoad(GameObject* obj);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
    size_t componentCount() const { return _components.size(); }
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;

    // While a scope is open, Awake and OnEnable of new components wait until the
    // outermost scope closes, so builders can set fields first (as a prefab would).
    class BuildScope {
    public:
        explicit BuildScope(Engine& e) : _e(e) { ++_e._buildDepth; }
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& _e;
    };

    // ---- services and stages ----
    template <class S>
    S& Service() {
        auto it = _services.find(std::type_index(typeid(S)));
        if (it != _services.end()) return static_cast<S&>(*it->second);
        auto owned = std::make_unique<S>(*this);
        S& ref = *owned;
        _serviceOrder.push_back(std::type_index(typeid(S)));
        _services.emplace(std::type_index(typeid(S)), std::move(owned));
        return ref;
    }
    template <class S>
    S* FindService() const {
        auto it = _services.find(std::type_index(typeid(S)));
        return it == _services.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    void AddStage(Stage stage, std::function<void()> step) {
        _stages[static_cast<size_t>(stage)].push_back(std::move(step));
    }

    // ---- application ----
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Told before the components: a replay recorder keeps the application's moves with the input.
    std::function<void(bool paused)> onApplicationPause;
    std::function<void(bool focused)> onApplicationFocus;
    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    // The game's version: saves and replays name it.
    static constexpr const char* GameVersion = "1.0.0";
    std::string version = GameVersion;

    // Destroys every object not kept across scene loads, at once (scene change).
    void UnloadSceneObjects();

    uint64_t TakeInstanceId() { return _nextInstanceId++; }
    // Ids name passengers in the trace: a replayed level hands out the ones its recording did.
    uint64_t nextInstanceId() const { return _nextInstanceId; }
    void SetNextInstanceId(uint64_t id) { _nextInstanceId = id; }

private:
    friend class GameObject;
    friend class Component;
    void Register(Component* c);
    void Activate(Component* c);
    void OnHierarchyActiveChanged(GameObject& root, bool wasActive);
    void RunStage(Stage s);
    void RunStarts();
    void FlushDestroyQueue();
    void DestroyNow(std::vector<Object*> doomed);
    template <class F>
    void ForEachLiveComponent(const std::vector<Component*>& list, F&& f);

    static Engine* s_current;
    Engine* _previous = nullptr;

    TimeState _time;
    Clock _clock;
    RandomSource _random;
    SceneManager _scenes;
    RoutineRunner _routines;

    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order, children included
    std::vector<Component*> _components;                // creation order
    // The same, less those whose type turned out to have no Update / LateUpdate of its own.
    std::vector<Component*> _updaters, _lateUpdaters;
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _startsWaiting;  // spare storage for RunStarts
    std::vector<Component*> _pendingAwake;
    std::vector<Object*> _destroyQueue;
    int _buildDepth = 0;

    std::map<std::type_index, std::unique_ptr<EngineService>> _services;
    std::vector<std::type_index> _serviceOrder;
    // A deque: a stage step may create a service that registers more steps while it runs.
    std::array<std::deque<std::function<void()>>, static_cast<size_t>(Stage::Count)> _stages;

    bool _quitRequested = false;
    uint64_t _nextInstanceId = 1;
};

namespace Application {
void Quit();
const std::string& version();
}  // namespace Application
