/*
 * Builds the touch action asset from embedded JSON and connects receivers to its actions. The
 * constructor looks up each map and action once and keeps plain pointers into the asset, so these
 * are valid only until Dispose. Each map has its own receiver list, and its Add, Remove and Set
 * calls all go through the shared static helpers. Those keep the tokens of every subscription,
 * which is how a receiver can later be taken off exactly the events it was put on.
 */
#include "app/Touch_Controls.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

// Generated from assets/input/Touch_Controls.json by the configure step.
extern const std::string_view TouchControlsAssetJson;

std::string_view Touch_Controls::EmbeddedJson() { return TouchControlsAssetJson; }

// The initialisers depend on the order in which the members are declared: the asset first, then a
// map before the actions found in it. Moving a member in the header can make a lookup go through a
// pointer that is not set yet.
Touch_Controls::Touch_Controls()
    : _asset(InputActionAsset::Parse(TouchControlsAssetJson, "assets/input/Touch_Controls.json")),
      _inLevelTouch(_asset->FindActionMap("InLevelTouch", true)),
      _inLevelTouch_PrimaryPosition(_inLevelTouch->FindAction("PrimaryPosition", true)),
      _inLevelTouch_PrimaryContact(_inLevelTouch->FindAction("PrimaryContact", true)),
      _inLevelTouch_SecondaryPosition(_inLevelTouch->FindAction("SecondaryPosition", true)),
      _inLevelTouch_SecondaryContact(_inLevelTouch->FindAction("SecondaryContact", true)),
      _inLevelTouch_TertiaryPosition(_inLevelTouch->FindAction("TertiaryPosition", true)),
      _inLevelTouch_TertiaryContact(_inLevelTouch->FindAction("TertiaryContact", true)),
      _inLevelTouch_StylusPosition(_inLevelTouch->FindAction("StylusPosition", true)),
      _inLevelTouch_StylusContact(_inLevelTouch->FindAction("StylusContact", true)),
      _mainMenuTouch(_asset->FindActionMap("MainMenuTouch", true)),
      _mainMenuTouch_PrimaryPosition(_mainMenuTouch->FindAction("PrimaryPosition", true)),
      _mainMenuTouch_PrimaryContact(_mainMenuTouch->FindAction("PrimaryContact", true)) {}

void Touch_Controls::Dispose() {
    // The destructor calls this too, so a second run after an explicit Dispose has to do nothing.
    if (!_asset) return;
    // Receivers go first, because unsubscribing reaches into actions that die with the asset.
    RemoveAllReceivers(_inLevelTouchReceivers);
    RemoveAllReceivers(_mainMenuTouchReceivers);
    _asset.reset();
}

const Touch_Controls& Touch_Controls::Live() const {
    if (!_asset) throw std::logic_error("Touch_Controls used after Dispose");
    return *this;
}

// as_const selects the const overload, which holds the check; without it this would call itself
// without end. The cast back is sound because this overload runs only on a non-const object.
Touch_Controls& Touch_Controls::Live() { return const_cast<Touch_Controls&>(std::as_const(*this).Live()); }

void Touch_Controls::AddReceiver(std::vector<Receiver>& list, const void* instance, std::vector<Hook> hooks) {
    // This is what lets SetCallbacks take null to leave the map with no receivers.
    if (!instance) return;
    // Keeps each instance in a list once; a second entry would call its handlers twice for each
    // event.
    if (std::any_of(list.begin(), list.end(), [&](const Receiver& r) { return r.instance == instance; })) return;
    Receiver r{instance, {}};
    // One handler serves all three phases of its action, so the eight hooks of the level map make
    // 24 subscriptions and the two of the menu map make 6.
    for (Hook& h : hooks)
        r.subscriptions.push_back({h.action, h.action->started.Subscribe(h.handler),
                                   h.action->performed.Subscribe(h.handler), h.action->canceled.Subscribe(h.handler)});
    list.push_back(std::move(r));
}

void Touch_Controls::RemoveReceiver(std::vector<Receiver>& list, const void* instance) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const Receiver& r) { return r.instance == instance; });
    if (it == list.end()) return;
    for (const Subscription& s : it->subscriptions) {
        s.action->started.Unsubscribe(s.started);
        s.action->performed.Unsubscribe(s.performed);
        s.action->canceled.Unsubscribe(s.canceled);
    }
    // Erased last, since the loop above still reads the subscriptions stored in this entry.
    list.erase(it);
}

// Instances are unique within a list, so each pass finds and erases the last entry, and the loop
// ends.
void Touch_Controls::RemoveAllReceivers(std::vector<Receiver>& list) {
    while (!list.empty()) RemoveReceiver(list, list.back().instance);
}

// The handlers hold the bare pointer, which also serves as the key for removal. Adding and
// removing both take it as the same interface type, so the address matches even for an object with
// several base classes. With null the handlers are built but never subscribed.
void Touch_Controls::InLevelTouchActions::AddCallbacks(IInLevelTouchActions* r) const {
    AddReceiver(_w->_inLevelTouchReceivers, r,
                {{&PrimaryPosition(), [r](const CallbackContext& c) { r->OnPrimaryPosition(c); }},
                 {&PrimaryContact(), [r](const CallbackContext& c) { r->OnPrimaryContact(c); }},
                 {&SecondaryPosition(), [r](const CallbackContext& c) { r->OnSecondaryPosition(c); }},
                 {&SecondaryContact(), [r](const CallbackContext& c) { r->OnSecondaryContact(c); }},
                 {&TertiaryPosition(), [r](const CallbackContext& c) { r->OnTertiaryPosition(c); }},
                 {&TertiaryContact(), [r](const CallbackContext& c) { r->OnTertiaryContact(c); }},
                 {&StylusPosition(), [r](const CallbackContext& c) { r->OnStylusPosition(c); }},
                 {&StylusContact(), [r](const CallbackContext& c) { r->OnStylusContact(c); }}});
}

void Touch_Controls::InLevelTouchActions::RemoveCallbacks(IInLevelTouchActions* r) const {
    RemoveReceiver(_w->_inLevelTouchReceivers, r);
}

// Clearing comes first, so a receiver that is already listed is subscribed afresh instead of being
// ignored as a duplicate.
void Touch_Controls::InLevelTouchActions::SetCallbacks(IInLevelTouchActions* r) const {
    RemoveAllReceivers(_w->_inLevelTouchReceivers);
    AddCallbacks(r);
}

void Touch_Controls::MainMenuTouchActions::AddCallbacks(IMainMenuTouchActions* r) const {
    AddReceiver(_w->_mainMenuTouchReceivers, r,
                {{&PrimaryPosition(), [r](const CallbackContext& c) { r->OnPrimaryPosition(c); }},
                 {&PrimaryContact(), [r](const CallbackContext& c) { r->OnPrimaryContact(c); }}});
}

void Touch_Controls::MainMenuTouchActions::RemoveCallbacks(IMainMenuTouchActions* r) const {
    RemoveReceiver(_w->_mainMenuTouchReceivers, r);
}

void Touch_Controls::MainMenuTouchActions::SetCallbacks(IMainMenuTouchActions* r) const {
    RemoveAllReceivers(_w->_mainMenuTouchReceivers);
    AddCallbacks(r);
}
