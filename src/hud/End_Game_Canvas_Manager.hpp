#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelEventArgs.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/Color.hpp"

class App_Manager;
class Canvas_Animator;
class GameObject;
class In_Game_Audio_Manager;
class LocalizedString;
class Score_Manager;

// The end-of-level card: turns the final score into stars, writes the level's
// records, reports the score, then reveals itself step by step. A tap cuts the
// running wait of the reveal short. The final level's and the tutorial's cards
// derive from it.
//
// _canvasRenderer, by position: the card body (its children hold the title);
// three pairs of texts; one element shown before the stars; the three star
// images; the texts under them (each star's threshold); two shown last.
class End_Game_Canvas_Manager : public Component {
public:
    static constexpr int CardBody = 0;
    static constexpr int FirstPair = 1;  // pairs at 1-2, 3-4, 5-6
    static constexpr int BeforeStars = 7;
    static constexpr int FirstStar = 8;        // stars at 8-10
    static constexpr int FirstThreshold = 11;  // their texts at 11-13
    static constexpr int ShownLast = 14;       // 14 and 15

    std::vector<Ref<GameObject>> _canvasRenderer;
    std::vector<int> _pointBenchmarks;  // one, two and three stars, ascending

    virtual void GameEnd(Object* sender, const GameEndEventArgs& e);
    virtual Routine EndCardDescends(int points);
    virtual void SaveValues(int points, int starsAwarded);

    // Called for every tap after the level has ended; ends the running wait, if any.
    void TapToSkip();
    // Thresholds reached by `points` (a score equal to a threshold earns it).
    int StarsFor(int points) const;

protected:
    static constexpr int BareMinimumAchievement = 6;

    void Start() override;

    // Waits `seconds` of game time unless a tap skips it.
    Routine TimeDelay(float seconds);
    // Steps shared with the tutorial's card: the title (failure entry for a score
    // of 0 or less), the fade-in and the three pairs of texts lighting up.
    Routine RevealPairs(int points, const std::string& failureEntry, float thirdPairWait);
    GameObject* Element(int position) const;
    void Activate(int position);
    void SetTextColour(int position, Color c);
    void SetGraphicColour(int position, Color c);
    void PlayEndCardNoise();

    Ref<In_Game_Audio_Manager> _am;
    Ref<Canvas_Animator> _canvasAnimator;
    Ref<Score_Manager> _manager;
    std::shared_ptr<LocalizedString> _lse;  // the title
    bool _timeDelayInEffect = false;
    bool _skip = false;
    Ref<App_Manager> _ap;

private:
    Routine LightPair(int first, Color glow, float wait);
};
