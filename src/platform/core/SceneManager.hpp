#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

class Engine;

// The build list and scene loading. A load asked for during a frame takes
// effect at the end of that frame: every object not kept across loads is
// destroyed, then the scene's builder fills the new scene.
class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    void SetBuildList(std::vector<std::string> names) { _buildList = std::move(names); }
    const std::vector<std::string>& buildList() const { return _buildList; }
    void SetBuilder(const std::string& name, Builder b) { _builders[name] = std::move(b); }
    bool HasBuilder(const std::string& name) const;
    int IndexOf(const std::string& name) const;

    // False when the name or index is not in the build list.
    bool RequestLoad(const std::string& name);
    bool RequestLoad(int buildIndex);
    bool loadPending() const { return _pending >= 0; }

    const std::string& activeSceneName() const { return _activeName; }
    int activeSceneIndex() const { return _activeIndex; }

    // Called by the engine at the end of the frame.
    void ApplyPendingLoad(Engine& engine);
    // Loads at once; for start-up and tests.
    void LoadNow(Engine& engine, int buildIndex);

    // Called after every scene load with the new scene's name.
    std::vector<std::function<void(const std::string&)>> sceneLoaded;
    // Called with the scene's name once the old scene is gone and before the new one is
    // built: the moment a level's starting state can be kept or put back.
    std::vector<std::function<void(const std::string&)>> sceneBuilding;

private:
    std::vector<std::string> _buildList;
    std::map<std::string, Builder> _builders;
    std::string _activeName;
    int _activeIndex = -1;
    int _pending = -1;
};

// Game-code view of the running engine's scenes.
namespace Scenes {
void LoadScene(const std::string& name);
void LoadScene(int buildIndex);
const std::string& ActiveSceneName();
int ActiveSceneIndex();
}  // namespace Scenes
