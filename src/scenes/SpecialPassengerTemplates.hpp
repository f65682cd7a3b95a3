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
    static constexpr Named All[] = {{"basic", Basic},     {"VIP", VIP},          {"executive", CEO},
                                    {"butler", Butler},   {"tourist", Tourist},  {"guide", Guide},
                                    {"soldier", Soldier}, {"tutorial", Tutorial}};
};

// The things each kind is told by, against the same walls and car insides as the bodies
// (a dark prop vanishes against a dark wall and only its body is left to see).
struct Props {
    static constexpr Color TopHat{0.8f, 0.8f, 0.84f, 1};  // a grey topper, with a dark band
    static constexpr Color Briefcase{0.82f, 0.6f, 0.36f, 1};
    static constexpr Color Cart{0.45f, 0.68f, 1.0f, 1};
    static constexpr Color Crown{1.0f, 0.8f, 0.16f, 1};
    static constexpr Color SunHat{0.98f, 0.92f, 0.6f, 1};
    static constexpr Color Flag{1.0f, 0.5f, 0.38f, 1};  // the guide's cap too
    static constexpr Color Helmet{0.6f, 0.68f, 0.38f, 1};
    static constexpr Color Pack{0.72f, 0.64f, 0.44f, 1};
    struct Named {
        const char* prop;
        Color colour;
    };
    static constexpr Named All[] = {{"top hat", TopHat}, {"briefcase", Briefcase}, {"cart", Cart},     {"crown", Crown},
                                    {"sun hat", SunHat}, {"flag", Flag},           {"helmet", Helmet}, {"pack", Pack}};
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
