#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class Info_Card;
class UIText;

// The local game service's own screens, shown when the menu asks the service to
// show them: the eight achievements with their progress, one building's best
// score, or every building's best score. Closed by its close button or Escape.
class Game_Service_Screen : public Component {
public:
    struct Row {
        Ref<UIText> name;
        Ref<UIText> value;
    };
    Ref<UIText> _title;
    std::vector<Row> _rows;  // enough for the ten leaderboards

protected:
    void Start() override;
    void Update() override;

private:
    void ShowAchievements();
    void ShowLeaderboards(int onlyBuilding);
    void SetRow(size_t i, const std::string& nameEntry, const std::string& value);

    Ref<Info_Card> _card;
};
