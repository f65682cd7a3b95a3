#pragma once
#include <memory>

#include "platform/core/Template.hpp"
#include "scenes/PassengerTemplates.hpp"

class AnimatorController;

// The templates of the passenger kinds, each built on the shared passenger parts and
// dressed so the kinds can be told apart: the VIP pushes a janitor's cart and rattles
// as it walks, executives wear suits and their butlers carry briefcases, guides and
// tourists wear their tour colours (the tourist's indicator switches between an arrow
// and a confused marker), soldiers carry helmets and packs.
namespace SpecialPassengerTemplates {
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
