/*
 * Checks text lookup in JSON string tables, kept in one folder per locale, and the localized
 * strings that follow it. The tests start from a temporary folder with an English set and a French
 * set that lacks some entries, which makes the fallback to English visible. A Localization reads
 * that folder; LocalizedString objects attach to it, fill in their arguments and call their
 * listeners when the resulting text changes through the entry, an argument or the locale. Several
 * listener tests compare the whole sequence of received texts, so a superfluous call fails just
 * like a missing one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AssetError.hpp"
#include "platform/loc/Localization.hpp"
#include "platform/loc/LocalizedString.hpp"
#include "support/TempFolder.hpp"

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// WriteLocale writes one file for each of these names, so the two must be kept in step.
const std::vector<std::string> kTables{"MenuTable", "PlayTable", "TutorialTable"};

class LocalizationTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so files written by one test are not seen by
    // another.
    TempFolder temp;

    void WriteTable(const std::string& locale, const std::string& table, const std::string& json) {
        std::filesystem::create_directories(temp.path() / locale);
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before anything reads it. An existing file is overwritten, which lets a test replace a
        // table written by SetUp.
        std::ofstream(temp.path() / locale / (table + ".json")) << json;
    }
    void WriteLocale(const std::string& locale, const std::string& menu, const std::string& play = "{}") {
        WriteTable(locale, "MenuTable", menu);
        WriteTable(locale, "PlayTable", play);
        WriteTable(locale, "TutorialTable", "{}");
    }
    // The gaps matter: French lacks "same", "only_en" and "speedBonus". In English "same" and
    // "resetGame" share one text, so a test can change the entry without changing what is shown.
    void SetUp() override {
        WriteLocale("en", R"({"confirm": "Sure?", "resetGame": "Reset", "same": "Reset", "only_en": "English",
                              "locked_n": "{0} more stars needed"})",
                    R"({"speedBonus": "Speed bonus!"})");
        WriteLocale("fr", R"({"confirm": "Sûr ?", "resetGame": "Réinitialiser", "locked_n": "encore {0} étoiles"})");
    }
};

TEST_F(LocalizationTest, LooksUpTheCurrentLocaleThenTheFallbackThenShowsTheKey) {
    Localization loc(temp.path(), kTables, "fr");
    EXPECT_EQ(loc.CurrentLocale(), "fr");
    EXPECT_EQ(loc.GetText("MenuTable", "confirm"), "Sûr ?");
    CaptureStderr();
    EXPECT_EQ(loc.GetText("MenuTable", "only_en"), "English");
    // The repeated lookups must return the same text without adding a second line to the captured
    // output.
    EXPECT_EQ(loc.GetText("MenuTable", "only_en"), "English");
    EXPECT_EQ(loc.GetText("MenuTable", "nowhere"), "nowhere");
    EXPECT_EQ(loc.GetText("MenuTable", "nowhere"), "nowhere");
    // An unknown table is treated like a missing entry: the key is shown and nothing is thrown.
    EXPECT_EQ(loc.GetText("NoSuchTable", "confirm"), "confirm");
    const std::string err = GetCapturedStderr();
    // Each missing entry is reported once, naming table, key and locale.
    EXPECT_EQ(err,
              "loc: no entry \"only_en\" in MenuTable of locale fr; using en\n"
              "loc: no entry \"nowhere\" in MenuTable of locale fr; showing the key\n"
              "loc: no entry \"confirm\" in NoSuchTable of locale fr; showing the key\n");
    // The fallback counts as having the entry, since "only_en" is absent from French.
    EXPECT_TRUE(loc.HasEntry("MenuTable", "only_en"));
    EXPECT_FALSE(loc.HasEntry("MenuTable", "nowhere"));
}

TEST_F(LocalizationTest, AFailedLocaleChangeLeavesTheCurrentLocale) {
    // A number where a text is required makes the German table fail to load, although its folder
    // and files exist.
    WriteLocale("de", R"({"confirm": 3})");
    // Without a locale argument the registry starts in English, as the last checks of this test
    // confirm.
    Localization loc(temp.path(), kTables);
    try {
        loc.SetLocale("de");
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_NE(e.file().find("de/MenuTable.json"), std::string::npos);
        EXPECT_EQ(e.path(), "/confirm");
    }
    EXPECT_THROW(loc.SetLocale("xx"), AssetError);  // no such folder
    // Names that are empty, contain path parts or contain a space are refused as bad arguments,
    // whereas a plain name without a folder, like the one above, gives an AssetError.
    for (const char* bad : {"", "../en", "en/..", "e n"}) EXPECT_THROW(loc.SetLocale(bad), std::invalid_argument);
    EXPECT_EQ(loc.CurrentLocale(), "en");
    EXPECT_EQ(loc.GetText("MenuTable", "confirm"), "Sure?");
}

TEST_F(LocalizationTest, ArgumentPlacesAreFilledByIndex) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* expected;
    };
    // A place is filled only if its braces enclose an index that has an argument; otherwise the
    // text stays as written. Doubled braces are no escape: in "{{0}}" the inner {0} becomes a and
    // the outer braces remain, giving "{a}". An index too long for an integer is left alone as
    // well.
    const Case cases[] = {
        {"{0} more stars", {"3"}, "3 more stars"},
        {"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
        {"{2} stays", {"a"}, "{2} stays"},  // no such argument
        {"{{0}}", {"a"}, "{a}"},
        {"{ {x} {} {0", {"a"}, "{ {x} {} {0"},
        {"{99999999999999999999999}", {"a"}, "{99999999999999999999999}"},
        {"no places", {"a"}, "no places"},
        {"{0}{0}", {"{0}"}, "{0}{0}"},  // arguments are not formatted again
    };
    // The patterns are pasted into the JSON unescaped, which works because none has a quote or
    // backslash; a new one that does must be escaped here. Entry c0 belongs to the first case, c1
    // to the second, and so on.
    std::string json = "{";
    for (std::size_t i = 0; i < std::size(cases); ++i)
        json += (i ? ",\"c" : "\"c") + std::to_string(i) + "\": \"" + cases[i].pattern + "\"";
    WriteTable("en", "PlayTable", json + "}");
    Localization loc(temp.path(), kTables);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        LocalizedString s(loc, "PlayTable", "c" + std::to_string(i));
        s.SetArgumentTexts(cases[i].args);
        EXPECT_EQ(s.GetLocalizedString(), cases[i].expected) << cases[i].pattern;
    }
}

TEST_F(LocalizationTest, ArgumentsAcceptTextsAndNumbers) {
    Localization loc(temp.path(), kTables);
    LocalizedString s(loc, "MenuTable", "locked_n");
    s.SetArgument(0, 3);
    EXPECT_EQ(s.GetLocalizedString(), "3 more stars needed");
    s.SetArgument(0, 2.5);
    EXPECT_EQ(s.GetLocalizedString(), "2.5 more stars needed");
    s.SetArgument(0, "many");
    EXPECT_EQ(s.GetLocalizedString(), "many more stars needed");
    // Setting index 2 when only index 0 exists lengthens the list and fills the gap at 1 with an
    // empty text.
    s.SetArgument(2, std::string("third"));
    EXPECT_EQ(s.arguments(), (std::vector<std::string>{"many", "", "third"}));
    // Replaces the whole list, so the former third argument is gone instead of staying behind the
    // two new ones.
    s.SetArguments(-7L, std::string_view("b"));
    EXPECT_EQ(s.arguments(), (std::vector<std::string>{"-7", "b"}));
}

class LocalizedStringListeners : public LocalizationTest {
protected:
    // Held by pointer so that a test can destroy the registry while strings attached to it are
    // still alive.
    std::unique_ptr<Localization> loc;
    std::vector<std::string> received;
    // The listener keeps a pointer to the fixture. That holds because the strings are locals of
    // the test bodies and end before the fixture does.
    LocalizedString::Listener Record() {
        return [this](const std::string& text) { received.push_back(text); };
    }
    void SetUp() override {
        // Must come first: it writes the tables that the registry then loads.
        LocalizationTest::SetUp();
        loc = std::make_unique<Localization>(temp.path(), kTables);
    }
};

TEST_F(LocalizedStringListeners, ABindingGetsTheTextAtOnceAndOnEveryChange) {
    LocalizedString s(*loc, "MenuTable", "resetGame");
    s.Subscribe(Record());
    s.SetEntry("MenuTable", "confirm");  // entry changed
    s.SetEntry("MenuTable", "confirm");  // same: nothing
    s.SetEntry("MenuTable", "resetGame");
    s.SetEntry("MenuTable", "same");  // another entry, same text: nothing
    loc->SetLocale("fr");             // locale changed ("same" falls back to en)
    // No argument is set yet, so the place {0} is delivered as it stands.
    s.SetEntry("MenuTable", "locked_n");
    s.SetArgument(0, 4);  // argument changed
    s.SetArgument(0, 4);  // same: nothing
    s.Refresh();          // forced
    EXPECT_EQ(received, (std::vector<std::string>{"Reset", "Sure?", "Reset", "encore {0} étoiles", "encore 4 étoiles",
                                                  "encore 4 étoiles"}));
    // "same" is missing in fr and falls back to "Reset": unchanged, so no call on the locale change.
}

TEST_F(LocalizedStringListeners, AnUnsetStringLeavesItsLabelAlone) {
    // It has a registry but no entry. Subscribing or setting an argument must then make no call,
    // not even one with an empty text.
    LocalizedString s(*loc);
    s.Subscribe(Record());
    s.SetArgument(0, 1);
    EXPECT_TRUE(received.empty());
    s.SetEntry("PlayTable", "speedBonus");
    EXPECT_EQ(received, std::vector<std::string>{"Speed bonus!"});
}

TEST_F(LocalizedStringListeners, ListenersMayUnsubscribeThemselvesAndOthersWhileNotified) {
    LocalizedString s(*loc, "MenuTable", "resetGame");
    LocalizedString::ListenerId second = 0;
    LocalizedString::ListenerId first = 0;
    // Subscribe calls the listener before it returns, when neither id has been assigned yet. The
    // first text is "Reset", so the test for "Sure?" keeps that early call from using them.
    first = s.Subscribe([&](const std::string& text) {
        received.push_back("first " + text);
        if (text == "Sure?") {
            s.Unsubscribe(first);
            s.Unsubscribe(second);
            s.Subscribe(Record());  // joins now, with the current text
        }
    });
    second = s.Subscribe([&](const std::string& text) { received.push_back("second " + text); });
    // The first listener removes itself and the second in mid-round, so the second must not be
    // called although its turn was still to come. The recorder added there gets "Sure?" once, on
    // subscribing, and not again from the round in progress.
    s.SetEntry("MenuTable", "confirm");
    s.SetEntry("MenuTable", "resetGame");
    EXPECT_EQ(received, (std::vector<std::string>{"first Reset", "second Reset", "first Sure?", "Sure?", "Reset"}));
}

TEST_F(LocalizedStringListeners, CopiesTakeTheEntryButNotTheListeners) {
    LocalizedString original(*loc, "MenuTable", "locked_n");
    original.SetArgument(0, 5);
    original.Subscribe(Record());
    LocalizedString copy = original;
    EXPECT_EQ(copy.GetLocalizedString(), "5 more stars needed");
    std::vector<std::string> copyReceived;
    copy.Subscribe([&](const std::string& t) { copyReceived.push_back(t); });
    // Changes the copy alone: the original keeps 5 and its listener is not called.
    copy.SetArgument(0, 6);
    EXPECT_EQ(received, std::vector<std::string>{"5 more stars needed"});
    loc->SetLocale("fr");  // both are attached
    EXPECT_EQ(received.back(), "encore 5 étoiles");
    EXPECT_EQ(copyReceived.back(), "encore 6 étoiles");
    // Starts without a registry, so the assignment has to bring that along with the entry and the
    // argument.
    LocalizedString assigned;
    assigned = copy;
    EXPECT_EQ(assigned.GetLocalizedString(), "encore 6 étoiles");
}

TEST_F(LocalizedStringListeners, StringsAndTheRegistryMayDieInEitherOrder) {
    {
        LocalizedString shortLived(*loc, "MenuTable", "confirm");
        shortLived.Subscribe(Record());
    }
    loc->SetLocale("fr");  // must not touch the dead string
    LocalizedString survivor(*loc, "MenuTable", "confirm");
    auto destroyer = std::make_unique<LocalizedString>(*loc, "MenuTable", "resetGame");
    // A listener that destroys another attached string during the locale refresh.
    survivor.Subscribe([&](const std::string& text) {
        // Subscribing happens in French, where the text is "Sûr ?", so nothing is destroyed yet.
        // Only the change to English meets the condition, while the registry is going through its
        // strings.
        if (text == "Sure?") destroyer.reset();
    });
    ASSERT_NE(destroyer, nullptr);
    loc->SetLocale("en");
    EXPECT_EQ(destroyer, nullptr);
    loc.reset();
    // With the registry gone, the string falls back to showing its key.
    EXPECT_EQ(survivor.GetLocalizedString(), "confirm");
    // Only the short-lived string had the recorder. A call after its end would have added the
    // French text.
    EXPECT_EQ(received, std::vector<std::string>{"Sure?"});
}

}  // namespace
