/*
 * Checks that the shipped touch controls file is read into the expected maps, actions and
 * bindings, that they can be found by name, qualified name or id, and that bad input ends in an
 * AssetError. The expectations for the shipped file are tables compared position by position, so
 * reordering the file fails as well as changing it. Most rejection cases take the small asset
 * built by Asset, change one spot with With and run through one parameterized test, which checks
 * the file, path and expectation carried by the error. The last test feeds damaged and random
 * bytes to the same parser.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/AssetError.hpp"
#include "platform/input/InputActionAsset.hpp"
#include "support/CaseName.hpp"
#include "support/TempFolder.hpp"

namespace {

const std::string kShippedFile = std::string(TORVANE_ASSETS_DIR) + "/input/Touch_Controls.json";

// Binary mode keeps the bytes as they are on disk, so cut points and overwritten places mean the
// same on every platform. A file that cannot be opened gives an empty string, not an error, so a
// caller has to check the size.
std::string ReadShipped() {
    std::ifstream in(kShippedFile, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// An empty control means that the action states no expected control type, as the two stylus
// actions do; it is compared as an optional, so a type appearing there would fail.
struct ExpectedAction {
    const char* name;
    InputAction::Type type;
    std::optional<ControlType> control;
    const char* interactions;
    bool initialStateCheck;
};

// Holds just the fields that differ between bindings. The name, processors, groups and composite
// flags have the same expected values throughout and are checked directly in the loop.
struct ExpectedBinding {
    const char* path;
    const char* action;
    const char* interactions;
};

using T = InputAction::Type;

TEST(InputActionAsset, TheShippedAssetHasBothTouchMapsWithTheirActionsAndBindingsInOrder) {
    const auto asset = InputActionAsset::Load(kShippedFile);
    EXPECT_EQ(asset->name(), "Touch_Controls");
    EXPECT_TRUE(asset->controlSchemes().empty());
    // Must stop the test on failure, because the loop below indexes maps 0 and 1.
    ASSERT_EQ(asset->actionMaps().size(), 2u);

    // The outer index is the map, the inner one the position in that map. Names repeat across maps
    // with different settings: PrimaryPosition is a Value with an initial state check in the first
    // map and a PassThrough without one in the second.
    const std::vector<std::vector<ExpectedAction>> actions = {
        {{"PrimaryPosition", T::Value, ControlType::Vector2, "", true},
         {"PrimaryContact", T::PassThrough, ControlType::Button, "Press", false},
         {"SecondaryPosition", T::Value, ControlType::Vector2, "", true},
         {"SecondaryContact", T::PassThrough, ControlType::Button, "Press", false},
         {"TertiaryPosition", T::Value, ControlType::Vector2, "", true},
         {"TertiaryContact", T::PassThrough, ControlType::Button, "Press", false},
         {"StylusPosition", T::Button, std::nullopt, "", false},
         {"StylusContact", T::Button, std::nullopt, "Press", false}},
        {{"PrimaryPosition", T::PassThrough, ControlType::Vector2, "", false},
         {"PrimaryContact", T::PassThrough, ControlType::Button, "Press", false}}};
    // The order is that of the file, not of the actions: touch2/press comes before touch2/position
    // although TertiaryPosition is declared before TertiaryContact. A binding's interactions are
    // its own and are not filled in from the action, so the mouse button has none while
    // PrimaryContact has Press.
    const std::vector<std::vector<ExpectedBinding>> bindings = {
        {{"<Touchscreen>/primaryTouch/position", "PrimaryPosition", ""},
         {"<Mouse>/position", "PrimaryPosition", ""},
         {"<Touchscreen>/primaryTouch/press", "PrimaryContact", "Press"},
         {"<Mouse>/leftButton", "PrimaryContact", ""},
         {"<Touchscreen>/touch1/position", "SecondaryPosition", ""},
         {"<Touchscreen>/touch1/press", "SecondaryContact", "Press"},
         {"<Touchscreen>/touch2/press", "TertiaryContact", "Press"},
         {"<Touchscreen>/touch2/position", "TertiaryPosition", ""},
         {"<Pen>/position", "StylusPosition", ""},
         {"<Pen>/tip", "StylusContact", ""}},
        {{"<Touchscreen>/primaryTouch/position", "PrimaryPosition", ""},
         {"<Pen>/position", "PrimaryPosition", ""},
         {"<Mouse>/position", "PrimaryPosition", ""},
         {"<Touchscreen>/primaryTouch/press", "PrimaryContact", ""},
         {"<Pen>/tip", "PrimaryContact", ""},
         {"<Mouse>/leftButton", "PrimaryContact", ""}}};
    const char* mapNames[] = {"InLevelTouch", "MainMenuTouch"};

    for (size_t m = 0; m < 2; ++m) {
        const InputActionMap& map = *asset->actionMaps()[m];
        EXPECT_EQ(map.name(), mapNames[m]);
        // The sizes must agree before the loop, which walks both lists with one index.
        ASSERT_EQ(map.actions().size(), actions[m].size());
        for (size_t i = 0; i < actions[m].size(); ++i) {
            const InputAction& a = *map.actions()[i];
            const ExpectedAction& e = actions[m][i];
            EXPECT_EQ(a.name(), e.name) << map.name();
            EXPECT_EQ(a.type(), e.type) << e.name;
            EXPECT_EQ(a.expectedControlType(), e.control) << e.name;
            EXPECT_EQ(a.interactions(), e.interactions) << e.name;
            EXPECT_EQ(a.initialStateCheck(), e.initialStateCheck) << e.name;
        }
        ASSERT_EQ(map.bindings().size(), bindings[m].size());
        for (size_t i = 0; i < bindings[m].size(); ++i) {
            // Has to be a reference: its address is looked up in the action's list below, and a
            // local copy would have another address.
            const InputBinding& b = map.bindings()[i];
            EXPECT_EQ(b.path, bindings[m][i].path) << map.name() << " binding " << i;
            EXPECT_EQ(b.action, bindings[m][i].action) << b.path;
            EXPECT_EQ(b.interactions, bindings[m][i].interactions) << b.path;
            EXPECT_EQ(b.name, "");
            EXPECT_EQ(b.processors, "");
            EXPECT_EQ(b.groups, "");
            EXPECT_FALSE(b.isComposite || b.isPartOfComposite);
            // The action lists its bindings in the same order, pointing into the map.
            const auto& own = map.FindAction(b.action)->bindings();
            // Compares addresses, not contents, so an action that kept equal copies of its
            // bindings would fail here.
            EXPECT_NE(std::find(own.begin(), own.end(), &b), own.end());
        }
    }
}

TEST(InputActionAsset, EveryMapActionAndBindingOfTheShippedAssetHasItsOwnId) {
    const auto asset = InputActionAsset::Load(kShippedFile);
    // The set drops repeats, so its size matches the count only if no id occurs twice among maps,
    // actions and bindings taken together.
    std::set<std::string> ids;
    size_t count = 0;
    for (const auto& map : asset->actionMaps()) {
        ids.insert(map->id());
        ++count;
        // The comma joins both steps into the one statement of the loop, so the count rises once
        // for each id offered to the set, whether or not it was new.
        for (const auto& a : map->actions()) ids.insert(a->id()), ++count;
        for (const auto& b : map->bindings()) ids.insert(b.id), ++count;
    }
    // Two maps, 8 + 2 actions and 10 + 6 bindings. Without this fixed total, an asset that lost
    // entries would still pass the uniqueness check below.
    EXPECT_EQ(count, 2u + 10u + 16u);
    EXPECT_EQ(ids.size(), count);
}

TEST(InputActionAsset, FindsMapsActionsAndBindingsByNameQualifiedNameOrId) {
    const auto asset = InputActionAsset::Load(kShippedFile);
    InputActionMap& level = *asset->actionMaps()[0];
    InputActionMap& menu = *asset->actionMaps()[1];
    InputAction& menuContact = *menu.actions()[1];

    EXPECT_EQ(asset->FindActionMap("MainMenuTouch"), &menu);
    EXPECT_EQ(asset->FindActionMap(level.id()), &level);
    EXPECT_EQ(asset->FindAction("PrimaryContact"), level.actions()[1].get()) << "a bare name finds the first map's";
    EXPECT_EQ(asset->FindAction("MainMenuTouch/PrimaryContact"), &menuContact);
    EXPECT_EQ(asset->FindAction(menuContact.id()), &menuContact);
    // An id is also accepted in braces, the other common way to write a GUID.
    EXPECT_EQ(asset->FindAction("{" + menuContact.id() + "}"), &menuContact);
    // StylusContact exists in the first map only. A qualified name stays within the map it names,
    // so this gives null instead of falling back to the other map.
    EXPECT_EQ(asset->FindAction("MainMenuTouch/StylusContact"), nullptr);
    EXPECT_EQ(asset->FindAction("Jump"), nullptr);
    // The second argument turns a failed lookup from a null result into an AssetError.
    EXPECT_THROW(asset->FindAction("Jump", true), AssetError);
    // A map searches only its own actions, so a name that the asset could find in the other map
    // still throws.
    EXPECT_THROW(menu.FindAction("StylusContact", true), AssetError);
    EXPECT_THROW(asset->FindActionMap("Gamepad", true), AssetError);

    InputAction* action = nullptr;
    InputBinding mask;
    // Only the path is set; the fields left empty do not narrow the search. The result is the
    // index within the found action's bindings, not within the map: the mouse button is binding 3
    // of the first map but binding 1 of PrimaryContact.
    mask.path = "<Mouse>/leftButton";
    EXPECT_EQ(asset->FindBinding(mask, action), 1);
    EXPECT_EQ(action, level.actions()[1].get());
    // Both fields must now match the same binding. In the first map the pen tip belongs to
    // StylusContact, so the search goes on to the second map, where it is binding 1 of
    // PrimaryContact.
    mask.action = "PrimaryContact";
    mask.path = "<Pen>/tip";
    EXPECT_EQ(asset->FindBinding(mask, action), 1);
    EXPECT_EQ(action, &menuContact);
    // When nothing matches, the output pointer is reset to null and does not keep the action from
    // the search before.
    mask.path = "<Pen>/eraser";
    EXPECT_EQ(asset->FindBinding(mask, action), -1);
    EXPECT_EQ(action, nullptr);
}

// A small valid asset, one map with one action and one binding, to bend.
std::string Asset(const std::string& action, const std::string& binding, const std::string& extra = "") {
    // The arguments are pasted in as raw text, so a caller can pass two actions joined by a comma,
    // or broken JSON. The extra text lands after the list of maps, at the top level, and must
    // bring its own leading comma.
    return R"({"name": "T", "maps": [{"name": "M", "id": "00000000-0000-4000-8000-000000000001", "actions": [)" +
           action + R"(], "bindings": [)" + binding + "]}]" + extra + "}";
}
// The ids of map, action and binding end in 1, 2 and 3, so they do not clash unless a case changes
// a digit. The only closing brace is the last character, which lets With add a member by replacing
// it.
const std::string kAction =
    R"({"name": "Pos", "type": "Value", "id": "00000000-0000-4000-8000-000000000002", "expectedControlType": "Vector2"})";
// Refers to the action by name, and its position control fits the action's Vector2. Renaming the
// action in a case without changing this too would bring in a second error.
const std::string kBinding =
    R"({"id": "00000000-0000-4000-8000-000000000003", "path": "<Mouse>/position", "action": "Pos"})";

// The baseline for the cases built with Asset: their errors can be put down to the one changed
// spot only if the unchanged text parses.
TEST(InputActionAsset, TheSmallTestAssetIsValid) {
    const auto asset = InputActionAsset::Parse(Asset(kAction, kBinding), "t.json");
    EXPECT_EQ(asset->FindAction("Pos")->bindings().size(), 1u);
}

struct BadAsset {
    std::string json;
    // A JSON Pointer to the offending value. An empty one means the whole document, and list items
    // are counted from 0.
    const char* path;
    const char* expected;  // part of what the error says was expected
};
// GoogleTest finds this through the type's namespace and uses it to show the parameter; without
// it, the struct would be printed as raw bytes.
void PrintTo(const BadAsset& c, std::ostream* os) { *os << c.path << ": " << c.expected << ShortInput(c.json); }

class InputActionAssetRejects : public ::testing::TestWithParam<BadAsset> {};

TEST_P(InputActionAssetRejects, NamingTheFileThePathAndWhatWasExpected) {
    try {
        InputActionAsset::Parse(GetParam().json, "assets/input/Touch_Controls.json");
        // Reached only if Parse returned normally. FAIL then leaves the test, so a wrongly
        // accepted asset cannot pass unnoticed.
        FAIL() << "accepted " << GetParam().json;
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), "assets/input/Touch_Controls.json");
        EXPECT_EQ(e.path(), GetParam().path) << e.what();
        EXPECT_NE(e.expected().find(GetParam().expected), std::string::npos) << e.what();
        // Position 0 means that the message starts with the file name, a colon and a space, not
        // merely that it contains them.
        EXPECT_EQ(std::string(e.what()).find("assets/input/Touch_Controls.json: "), 0u) << e.what();
    }
}

// Replaces the first occurrence only, in a copy, so the shared constants stay as they are. The
// searched text must be present: otherwise find gives npos and replace throws std::out_of_range.
// Replacing "}" with a comma, a member and a new "}" adds that member at the end.
std::string With(std::string base, const std::string& from, const std::string& to) {
    base.replace(base.find(from), from.size(), to);
    return base;
}

// Each case should break one rule only, or the reported path may be that of another error. So the
// second action gets an id ending in 9, leaving the repeated name as its only clash. A repeated id
// is reported at the later holder, and the message names the earlier one. The right button is
// refused as a path, while the left button is a known path of the wrong type for Vector2. A slash
// inside a member name appears as ~1 in the path, and the byte \xff is never valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputActionAssetRejects,
    ::testing::Values(
        BadAsset{"", "", "well-formed JSON"}, BadAsset{"{\"name\": \"T\", \"maps\": [", "/maps", "well-formed JSON"},
        BadAsset{"[]", "", "an object"}, BadAsset{R"({"maps": []})", "/name", "a non-empty text"},
        BadAsset{R"({"name": "T"})", "/maps", "a list"}, BadAsset{R"({"name": "T", "maps": {}})", "/maps", "a list"},
        BadAsset{R"({"name": "T", "maps": [], "mpas": []})", "/mpas", "no such member"},
        BadAsset{R"({"name": "T", "maps": [7]})", "/maps/0", "an object"},
        BadAsset{Asset(With(kAction, "Value", "Toggle"), kBinding), "/maps/0/actions/0/type", "\"PassThrough\""},
        BadAsset{Asset(With(kAction, "Vector2", "Quaternion"), kBinding), "/maps/0/actions/0/expectedControlType",
                 "\"Vector2\""},
        BadAsset{Asset(With(kAction, "\"name\": \"Pos\"", "\"name\": 3"), kBinding), "/maps/0/actions/0/name",
                 "a non-empty text"},
        BadAsset{Asset(With(kAction, "}", R"(, "interactions": "Hold"})"), kBinding), "/maps/0/actions/0/interactions",
                 "\"Press\""},
        BadAsset{Asset(With(kAction, "}", R"(, "processors": "Invert"})"), kBinding), "/maps/0/actions/0/processors",
                 "not supported"},
        BadAsset{Asset(With(kAction, "}", R"(, "initialStateCheck": "yes"})"), kBinding),
                 "/maps/0/actions/0/initialStateCheck", "true or false"},
        BadAsset{Asset(With(kAction, "00000000-0000-4000-8000-000000000002", "pos-1"), kBinding),
                 "/maps/0/actions/0/id", "a GUID"},
        BadAsset{Asset(kAction, With(kBinding, "000000000003", "000000000002")), "/maps/0/bindings/0/id",
                 "/maps/0/actions/0/id has it"},
        BadAsset{Asset(kAction + "," + With(kAction, "000000000002", "000000000009"), kBinding),
                 "/maps/0/actions/1/name", "not used by another action"},
        BadAsset{Asset(kAction, With(kBinding, "<Mouse>/position", "<Mouse>/rightButton")), "/maps/0/bindings/0/path",
                 "a control path such as"},
        BadAsset{Asset(kAction, With(kBinding, "<Mouse>/position", "<Mouse>/leftButton")), "/maps/0/bindings/0/path",
                 "a control of type Vector2"},
        BadAsset{Asset(kAction, With(kBinding, "\"Pos\"", "\"Fire\"")), "/maps/0/bindings/0/action",
                 "the name of an action of map \"M\""},
        BadAsset{Asset(kAction, With(kBinding, "}", R"(, "isComposite": true})")), "/maps/0/bindings/0/isComposite",
                 "not supported"},
        BadAsset{Asset(kAction, With(kBinding, "}", R"(, "a/b": 1})")), "/maps/0/bindings/0/a~1b", "no such member"},
        BadAsset{Asset(kAction, kBinding, R"(, "controlSchemes": [{"bindingGroup": "x"}])"), "/controlSchemes/0/name",
                 "a non-empty text"},
        BadAsset{Asset(kAction,
                       "{\"id\": \"00000000-0000-4000-8000-000000000003\", \"path\": \"\xff\", \"action\": \"Pos\"}"),
                 "/maps/0/bindings/0/path", "well-formed JSON"}));

TEST(InputActionAsset, RejectsTwoMapsOfOneName) {
    // The X is a placeholder and not a hex digit. With turns it into 1 and 2, so the two ids are
    // valid and different, and only the name repeats.
    const std::string map =
        R"({"name": "M", "id": "00000000-0000-4000-8000-00000000000X", "actions": [], "bindings": []})";
    const std::string json = R"({"name": "T", "maps": [)" + With(map, "X", "1") + "," + With(map, "X", "2") + "]}";
    try {
        InputActionAsset::Parse(json, "t.json");
        FAIL();
    } catch (const AssetError& e) {
        // The error points at the second map, where the name is repeated, not at the first holder.
        EXPECT_EQ(e.path(), "/maps/1/name");
    }
}

TEST(InputActionAsset, LoadNamesAMissingFile) {
    TempFolder temp;
    // Neither the folder nor the file is created, so Load has nothing to open.
    const auto file = temp.path() / "input" / "Touch_Controls.json";
    try {
        InputActionAsset::Load(file);
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), file.string());
        EXPECT_NE(e.expected().find("readable"), std::string::npos);
    }
}

// Truncated, bit-flipped and random bytes: an asset or an AssetError, nothing else.
TEST(InputActionAsset, TruncatedOrRandomBytesFailCleanly) {
    const std::string good = ReadShipped();
    // Guards the loops below: with an empty string the first would not run at all, and the second
    // would take a remainder by zero.
    ASSERT_GT(good.size(), 1000u);
    // Accepting the bytes and throwing an AssetError both count as success. Any other exception
    // leaves the lambda and fails the test.
    auto survives = [](const std::string& bytes) {
        try {
            InputActionAsset::Parse(bytes, "fuzz.json");
        } catch (const AssetError&) {
        }
    };
    // Tries the prefixes of length 0, 13, 26 and so on, which stop short of the full text.
    for (size_t n = 0; n < good.size(); n += 13) survives(good.substr(0, n));
    // The seed is fixed and std::mt19937 gives the same sequence everywhere, so an input that
    // fails will fail again on the next run.
    std::mt19937 rng(1234);
    for (int i = 0; i < 400; ++i) {
        std::string bent = good;
        // Overwrites one to four bytes, depending on the round. A place may be picked twice or be
        // given its old value, so fewer may really change.
        for (int k = 0; k < 1 + i % 4; ++k) bent[rng() % bent.size()] = static_cast<char>(rng() % 256);
        survives(bent);
    }
    for (int i = 0; i < 200; ++i) {
        // Lengths run from 0 to 299, so the empty input can come up too.
        std::string noise(rng() % 300, '\0');
        for (char& c : noise) c = static_cast<char>(rng() % 256);
        survives(noise);
    }
}

}  // namespace
