/*
 * Runs the built torvane-sim executable through the shell and checks its exit status and one of
 * its output streams. Sim does the launching and collecting for every test. The parameterised
 * cases compare the whole of standard error with the expected refusal, while the last test reads
 * standard output as one JSON record per line.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace {

struct SimRun {
    // Stays -1 when the process could not be launched or did not exit normally, a value that no
    // test accepts.
    int status = -1;
    std::string out;  // standard output, or standard error when `errors`
};

SimRun Sim(const std::string& args, bool errors) {
    // The order of the redirections matters. With errors set, standard error is first pointed at
    // the pipe and only then is standard output thrown away; the other way round, both would end
    // in /dev/null.
    const std::string command =
        std::string(TORVANE_SIM_EXE) + " " + args + (errors ? " 2>&1 >/dev/null" : " 2>/dev/null");
    SimRun r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    // The character is held in an int so that EOF stays distinct from a byte of 255. Reading goes
    // on to the end of the output before pclose shuts the pipe, so the child can finish writing.
    for (int c; (c = std::fgetc(pipe)) != EOF;) r.out += static_cast<char>(c);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code, so the code has to be unpacked before it
    // can be compared with 2 or 0.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct BadNumber {
    const char* args;
    const char* message;  // the line on standard error, before the hint
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadNumber. Failures then show the arguments instead of raw bytes.
void PrintTo(const BadNumber& c, std::ostream* os) { *os << c.args; }

class SimCommandLine : public ::testing::TestWithParam<BadNumber> {};

// The executable's own flags, as a player types them: refused with flag, value
// and what was expected, never cast, wrapped or crashed on.
TEST_P(SimCommandLine, RefusesABadNumberNamingTheFlagTheValueAndTheRange) {
    const SimRun r = Sim(GetParam().args, true);
    EXPECT_EQ(r.status, 2) << GetParam().args;
    // The full text is compared, so an extra line on standard error fails the case too.
    EXPECT_EQ(r.out, std::string(GetParam().message) + " (torvane-sim --help lists the flags)\n");
}

// The second seed is one more than the largest unsigned 64-bit value, so a parser that wraps would
// read it as 0. In the last case the shell strips the quotes and passes an empty argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimCommandLine,
    ::testing::Values(
        BadNumber{"--seed -1", "torvane-sim: --seed '-1': expected a whole number from 0 to 18446744073709551615"},
        BadNumber{"--seed 18446744073709551616",
                  "torvane-sim: --seed '18446744073709551616': expected a whole number from 0 to 18446744073709551615"},
        BadNumber{"--seed 1.5", "torvane-sim: --seed '1.5': expected a whole number from 0 to 18446744073709551615"},
        BadNumber{"--seed nan", "torvane-sim: --seed 'nan': expected a whole number from 0 to 18446744073709551615"},
        BadNumber{"--seconds inf", "torvane-sim: --seconds 'inf': expected a number from 0 to 86400"},
        BadNumber{"--seconds nan", "torvane-sim: --seconds 'nan': expected a number from 0 to 86400"},
        BadNumber{"--seconds 1e10", "torvane-sim: --seconds '1e10': expected a number from 0 to 86400"},
        BadNumber{"--seconds -1", "torvane-sim: --seconds '-1': expected a number from 0 to 86400"},
        BadNumber{"--data-dir ''", "torvane-sim: --data-dir '': expected a path that is not empty"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(SimCommandLine, TakesTheWholeRangeOfASeed) {
    const SimRun r = Sim(std::string("--building ") + TORVANE_ASSETS_DIR + "/buildings/01_the_bottoms.json --assets " +
                             TORVANE_ASSETS_DIR + " --seed 18446744073709551615 --seconds 0.5",
                         false);
    ASSERT_EQ(r.status, 0);
    bool started = false;
    // Walks the output one newline at a time: at is the start of a line and next its end, so text
    // after the last newline is not looked at.
    for (size_t at = 0, next; (next = r.out.find('\n', at)) != std::string::npos; at = next + 1) {
        const auto line = nlohmann::json::parse(r.out.substr(at, next - at), nullptr, false);
        if (line.value("event", "") != "level_start") continue;
        // Read as an integer on purpose: a double cannot hold this value and would round it up to
        // 2 to the power 64.
        EXPECT_EQ(line["seed"].get<std::uint64_t>(), UINT64_MAX);
        started = true;
    }
    // Without this, output that holds no level_start record would pass unnoticed.
    EXPECT_TRUE(started);
}

}  // namespace
