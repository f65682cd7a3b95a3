#include "app/Engine_Notice.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/UIText.hpp"

std::string Engine_Notice::Notice(int presentYear) {
    // A clock set before the first year still shows a range that makes sense.
    const std::string years = presentYear > FirstYear
                                  ? std::to_string(FirstYear) + "\u2013" + std::to_string(presentYear)
                                  : std::to_string(FirstYear);
    return "Torvane engine \u00a9 " + years;
}

void Engine_Notice::Awake() {
    if (auto* label = GetComponent<UIText>()) label->text = Notice(Time::LocalYear());
}
