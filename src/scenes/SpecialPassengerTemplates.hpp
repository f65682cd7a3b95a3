#pragma once
#include <memory>

#include "platform/core/Template.hpp"
#include "platform/math/Color.hpp"
#include "scenes/PassengerTemplates.hpp"

class AnimatorController;

// The templates of the passenger kinds, each built on the shared passenger parts and
// dressed so the kinds can be told apart: the VIP pushes a janitor's cart and rattles
// as it walks, executives wear suits and their butlers carry briefcases, guides and
// tourists wear their tour colours (the tourist's indicator switches between an arrow
// and a confused marker), soldiers carry helmets and packs.
namespace SpecialPassengerTemplates {
// The bodies' colours: each light enough to stand out (3:1 or more) against the dark lobby
// walls of every palette and the cars' dark insides; the kinds differ by shape as well.
struct Bodies {
    static constexpr Color Basic{0.93f, 0.91f, 0.86f, 1};
    static constexpr Color VIP{0.93f, 0.78f, 0.22f, 1};
    static constexpr Color CEO{0.6f, 0.66f, 0.9f, 1};  // a light slate suit
    static constexpr Color Butler{0.7f, 0.7f, 0.74f, 1};
    static constexpr Color Tourist{1.0f, 0.58f, 0.72f, 1};
    static constexpr Color Guide{0.3f, 0.8f, 0.72f, 1};
    static constexpr Color Soldier{0.66f, 0.78f, 0.42f, 1};
    static constexpr Color Tutorial{0.72f, 0.8f, 0.9f, 1};
    struct Named {
        const char* kind;
        Color colour;
    };
    static constexpr Named All[] = {{"basic", Basic},   {"VIP", VIP},         {"executive", CEO},
                                    {"butler", Butler}, {"tourist", Tourist}, {"guide", Guide},
                                    {"soldier", Soldier}, {"tutorial", Tutorial}};
};

Template Basic(const PassengerParts& parts);
Template VIP(const PassengerParts& parts);
Template TutorialVIP(const PassengerParts& parts);
Template CEO(const PassengerParts& parts);  // makes its butlers from Butler()
Template Butler(const PassengerParts& parts);
Template Tourist(const PassengerParts& parts);
Template TourGuide(const PassengerParts& parts);
Template Soldier(const PassengerParts& parts);
Template Tutorial(const PassengerParts& parts);
// A scenery character holding pose `pose` of `controller` (its float "State").
Template Static(std::shared_ptr<const AnimatorController> controller, float pose);
}  // namespace SpecialPassengerTemplates
