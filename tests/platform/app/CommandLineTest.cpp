/*
 * Feeds argument lists to a command-line parser and checks the variables it fills, the messages it
 * prints and the value it returns. Flags are declared once, each tied to a variable that already
 * holds its default, and parsing then overwrites only those that were given. The two output
 * streams are kept as strings, so help and refusals can be compared as text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/CommandLine.hpp"

namespace {

// A command line with one flag of every kind, as an executable declares them.
struct Fixture {
    uint64_t seed = 1;
    int frames = 300;
    double seconds = 900;
    // The default of 0 lies outside the range of 0.25 to 1 declared for this flag, so the limits
    // apply to values given on the line and not to the default.
    float scale = 0;
    std::string bot = "none";
    std::string scene;
    std::filesystem::path dataDir;
    bool trace = false;
    std::vector<std::string> files;
    CommandLine cli{"prog", "Does things."};
    std::ostringstream out, err;

    // The parser keeps hold of these members and writes to them during Parse, so they must live as
    // long as it does. The seed is declared without limits and accepts the full unsigned 64-bit
    // range; --frames and --seconds carry their own.
    Fixture() {
        cli.Integer("--seed", "N", "the seed", seed);
        cli.Integer("--frames", "N", "frames", frames, 1, 100000);
        cli.Number("--seconds", "S", "how long", seconds, 0, 86400);
        cli.Number("--render-scale", "S", "scale", scale, 0.25f, 1.0f);
        cli.Choice("--bot", {"casual", "expert", "none"}, "who plays", bot);
        cli.Text("--scene", "NAME", "where", scene);
        cli.Path("--data-dir", "DIR", "saves", dataDir);
        cli.Flag("--trace", "trace", trace);
        cli.Rest("--validate", "FILE...", "checks", files);
    }
    // Gives nullopt when the program may carry on, 0 after --help and 2 after a refused argument.
    std::optional<int> Parse(std::vector<std::string> args) { return cli.Parse(args, out, err); }
};

TEST(CommandLine, ReadsEveryKindOfValueIntoItsVariable) {
    Fixture f;
    // The seed is 2^64 - 1, which neither a signed 64-bit integer nor a double can hold exactly,
    // so it has to be read as unsigned. "2.5e1" shows that fractional flags take an exponent.
    EXPECT_EQ(f.Parse({"--seed", "18446744073709551615", "--frames", "1", "--seconds", "2.5e1", "--render-scale", "0.5",
                       "--bot", "expert", "--scene", "Main_Menu", "--data-dir", "/tmp/x", "--trace"}),
              std::nullopt);
    EXPECT_EQ(f.seed, UINT64_MAX) << "the whole range of a seed";
    EXPECT_EQ(f.frames, 1);
    EXPECT_EQ(f.seconds, 25);
    EXPECT_EQ(f.scale, 0.5f);
    EXPECT_EQ(f.bot, "expert");
    EXPECT_EQ(f.scene, "Main_Menu");
    EXPECT_EQ(f.dataDir, "/tmp/x");
    EXPECT_TRUE(f.trace);
    EXPECT_TRUE(f.cli.Given("--seed"));
    EXPECT_FALSE(f.cli.Given("--validate"));
    EXPECT_EQ(f.err.str(), "");
}

TEST(CommandLine, AbsentFlagsKeepTheirDefaults) {
    Fixture f;
    EXPECT_EQ(f.Parse({}), std::nullopt);
    EXPECT_EQ(f.seed, 1u);
    EXPECT_EQ(f.frames, 300);
    EXPECT_EQ(f.bot, "none");
    EXPECT_FALSE(f.cli.Given("--seed"));
}

struct Refused {
    std::vector<std::string> args;
    const char* message;  // the whole line on standard error, before the hint
};
void PrintTo(const Refused& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << a << " ";
}

class CommandLineRefuses : public ::testing::TestWithParam<Refused> {};

// The whole error line is compared, including the hint and the line break, so any change to the
// wording has to be made here too. Nothing may reach the normal output.
TEST_P(CommandLineRefuses, NamingTheFlagTheValueAndWhatWasExpected) {
    Fixture f;
    EXPECT_EQ(f.Parse(GetParam().args), 2);
    EXPECT_EQ(f.err.str(), std::string(GetParam().message) + " (prog --help lists the flags)\n");
    EXPECT_EQ(f.out.str(), "");
}

// The text must be a plain number from first to last character. That rules out forms the C
// conversion functions would accept: a leading space, "-1" wrapped round to a huge unsigned value,
// hexadecimal, "nan" and "inf". Values too large for the type, such as 18446744073709551616 or
// 1e999, get the same message as those merely out of range. The last cases cover empty texts, a
// missing value, an unknown flag and a stray word.
INSTANTIATE_TEST_SUITE_P(
    Values, CommandLineRefuses,
    ::testing::Values(
        Refused{{"--seed", "-1"}, "prog: --seed '-1': expected a whole number from 0 to 18446744073709551615"},
        Refused{{"--seed", "18446744073709551616"},
                "prog: --seed '18446744073709551616': expected a whole number from 0 to 18446744073709551615"},
        Refused{{"--seed", "1.5"}, "prog: --seed '1.5': expected a whole number from 0 to 18446744073709551615"},
        Refused{{"--seed", "1e3"}, "prog: --seed '1e3': expected a whole number from 0 to 18446744073709551615"},
        Refused{{"--seed", "nan"}, "prog: --seed 'nan': expected a whole number from 0 to 18446744073709551615"},
        Refused{{"--seed", " 7"}, "prog: --seed ' 7': expected a whole number from 0 to 18446744073709551615"},
        Refused{{"--frames", "0"}, "prog: --frames '0': expected a whole number from 1 to 100000"},
        Refused{{"--frames", "100001"}, "prog: --frames '100001': expected a whole number from 1 to 100000"},
        Refused{{"--frames", "99999999999999999999"},
                "prog: --frames '99999999999999999999': expected a whole number from 1 to 100000"},
        Refused{{"--seconds", "nan"}, "prog: --seconds 'nan': expected a number from 0 to 86400"},
        Refused{{"--seconds", "inf"}, "prog: --seconds 'inf': expected a number from 0 to 86400"},
        Refused{{"--seconds", "1e999"}, "prog: --seconds '1e999': expected a number from 0 to 86400"},
        Refused{{"--seconds", "86401"}, "prog: --seconds '86401': expected a number from 0 to 86400"},
        Refused{{"--seconds", "-0.5"}, "prog: --seconds '-0.5': expected a number from 0 to 86400"},
        Refused{{"--seconds", "0x10"}, "prog: --seconds '0x10': expected a number from 0 to 86400"},
        Refused{{"--seconds", "5s"}, "prog: --seconds '5s': expected a number from 0 to 86400"},
        Refused{{"--render-scale", "2"}, "prog: --render-scale '2': expected a number from 0.25 to 1"},
        Refused{{"--bot", "human"}, "prog: --bot 'human': expected casual, expert or none"},
        Refused{{"--scene", ""}, "prog: --scene '': expected a text that is not empty"},
        Refused{{"--data-dir", ""}, "prog: --data-dir '': expected a path that is not empty"},
        Refused{{"--seed"}, "prog: --seed: expected a value (N)"},
        Refused{{"--sed", "4"}, "prog: '--sed': expected one of the flags"},
        Refused{{"building.json"}, "prog: 'building.json': expected one of the flags"},
        Refused{{"--validate"}, "prog: --validate: expected at least one FILE..."}));

TEST(CommandLine, TheRestFlagTakesEveryValueAfterIt) {
    Fixture f;
    // "--seed" comes after --validate and is therefore taken as a file name, which is why the seed
    // keeps its default and no missing value is reported.
    EXPECT_EQ(f.Parse({"--trace", "--validate", "a.json", "--seed"}), std::nullopt);
    EXPECT_EQ(f.files, (std::vector<std::string>{"a.json", "--seed"}));
    EXPECT_EQ(f.seed, 1u);
}

TEST(CommandLine, HelpListsEveryFlagWithItsValueAndRange) {
    Fixture f;
    // Parsing stops at --help, so the unknown flag behind it is not refused.
    EXPECT_EQ(f.Parse({"--seed", "3", "--help", "--nonsense"}), 0);
    const std::string help = f.out.str();
    EXPECT_EQ(help, f.cli.Help());
    EXPECT_EQ(help.find("usage: prog [flags]\nDoes things.\n"), 0u) << help;
    // The two leading spaces and the closing space pin down the whole heading of a flag, so a
    // longer name or an extra value word would not match.
    for (const char* line :
         {"  --seed N ", "  --frames N ", "  --seconds S ", "  --render-scale S ", "  --bot casual|expert|none ",
          "  --scene NAME ", "  --data-dir DIR ", "  --trace ", "  --validate FILE... ", "  --help "})
        EXPECT_NE(help.find(line), std::string::npos) << line << " in\n" << help;
    // The limits are added to the description by the parser; the fixture declares only the words
    // "frames" and "scale".
    EXPECT_NE(help.find("frames (from 1 to 100000)"), std::string::npos) << help;
    EXPECT_NE(help.find("scale (from 0.25 to 1)"), std::string::npos) << help;
    EXPECT_EQ(f.err.str(), "");
}

}  // namespace
