// torvane-sim: plays the game headless (one level, or from any scene on) and prints a JSON-lines trace.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "main/sim/LevelRun.hpp"
#include "main/sim/Scenario.hpp"
#include "platform/app/CommandLine.hpp"
#include "platform/core/AssetError.hpp"
#include "scenes/BuildingAsset.hpp"
#include "scenes/BuildingValidator.hpp"

namespace {
// Checks each building file's format and game rules; prints every fault, one a line,
// as "file: at /path: expected ...", and "file: ok" for a sound file. 1 if any fault.
int Validate(const std::vector<std::string>& files) {
    bool allSound = true;
    for (const std::string& file : files) {
        // Caught per file, so one that cannot be loaded is reported and the remaining files are
        // still checked.
        try {
            const auto broken = BuildingValidator::Check(BuildingAsset::LoadFormat(file));
            for (const auto& v : broken) std::cout << AssetError(file, v.path, v.expected).what() << '\n';
            if (broken.empty()) std::cout << AssetError::OneLine(file) << ": ok\n";
            // Once false it stays false: a sound, a faulty and another sound file still give exit
            // status 1.
            allSound = allSound && broken.empty();
        } catch (const AssetError& e) {
            std::cout << e.what() << '\n';
            allSound = false;
        }
    }
    return allSound ? 0 : 1;
}
}  // namespace

// Flags are parsed into one set of options, and the run is built in another from defaults, then
// the scenario, then the flags actually given. The exit status is 0 for a completed run or sound
// building files, 1 for an asset error, a strayed replay or a failed save, and 2 for arguments
// that do not fit together.
int main(int argc, char** argv) {
    // A scenario file sets the run; a flag on the command line overrides what it says.
    LevelRun::Options given;
    std::string scenarioFile;
    std::vector<std::string> validate;
    CommandLine cli("torvane-sim",
                    "Plays the game headless from a building, a scene or a scenario file and prints a JSON-lines\n"
                    "trace; or checks building files.");
    cli.Text("--building", "FILE", "the building file to play", given.building);
    cli.Text("--scene", "NAME|N", "the scene to start in, by name or build index", given.scene);
    cli.Text("--scenario", "FILE", "a scenario file: building, seed, duration, bot, taps", scenarioFile);
    cli.Path("--replay", "FILE", "plays a replay of a finished level again (docs/replays.md)", given.replay);
    cli.Integer("--seed", "N", "the run's random seed", given.seed);
    cli.Number("--seconds", "S", "how long to play, in game seconds", given.seconds, 0, LevelRun::LongestRun);
    cli.Choice("--bot", {"casual", "expert", "none"}, "who plays", given.bot);
    cli.Path("--data-dir", "DIR", "the save folder (none: nothing is saved)", given.dataDir);
    cli.Path("--assets", "DIR", "the assets folder", given.assets);
    cli.Rest("--validate", "FILE...", "checks building files, one fault a line", validate);
    if (auto exit = cli.Parse(argc, argv)) return *exit;
    // Checking files ends the program here, so flags about playing have no effect beside
    // --validate.
    if (cli.Given("--validate")) return Validate(validate);
    try {
        LevelRun::Options options;
        if (!scenarioFile.empty()) {
            Scenario s = LoadScenario(scenarioFile);
            options.building = s.building;
            options.scene = s.scene;
            // Seed, duration and bot are optional in a scenario; one left out keeps the default of
            // LevelRun::Options.
            if (s.seed) options.seed = *s.seed;
            if (s.seconds) options.seconds = *s.seconds;
            if (s.bot) options.bot = *s.bot;
            options.actions = s.actions;
        }
        // Given() is asked for each flag because the parsed set also holds defaults, which would
        // overwrite the scenario. A scenario of 30 seconds stays at 30 without --seconds and
        // becomes 90 with --seconds 90.
        if (cli.Given("--building")) options.building = given.building;
        if (cli.Given("--scene")) options.scene = given.scene;
        if (cli.Given("--seed")) options.seed = given.seed;
        if (cli.Given("--seconds")) options.seconds = given.seconds;
        if (cli.Given("--bot")) options.bot = given.bot;
        if (cli.Given("--data-dir")) options.dataDir = given.dataDir;
        if (cli.Given("--assets")) options.assets = given.assets;
        // --building and --assets are absent from the list below, so they may accompany a replay.
        // The first listed flag found is named and ends the program before anything is played.
        if (cli.Given("--replay")) {
            // The replay says what is played and by whom.
            for (const char* flag : {"--scene", "--scenario", "--seed", "--seconds", "--bot", "--data-dir"})
                if (cli.Given(flag)) {
                    std::cerr << cli.Error(std::string("--replay plays the level it holds: it takes no ") + flag)
                              << "\n";
                    return 2;
                }
            options.replay = given.replay;
        }
        // Tested after the merge, so a flag can supply the building or scene that a scenario
        // leaves out, and a replay is enough by itself.
        if (options.building.empty() && options.scene.empty() && options.replay.empty()) {
            std::cerr << cli.Error("expected --building, --scene or --scenario (torvane-sim --help lists the flags)")
                      << "\n";
            return 2;
        }
        // Without --data-dir a headless run saves nothing: bot scores must never become the player's records.
        LevelRun run(options, [](const Trace::Record& r) { std::cout << r.dump() << '\n'; });
        run.RunToEnd();
        // The trace lines end in a plain newline; std::endl flushes them together with the summary
        // before any message below reaches the error stream.
        std::cout << run.Summary().dump() << std::endl;
        // Comes after the summary, so the trace of a strayed replay is still printed in full, and
        // before SaveProgress, so such a run saves nothing here.
        if (run.replayStrayed()) {
            std::cerr << "torvane-sim: " << options.replay.string()
                      << ": the replayed level did not finish by the replay's last frame (it was recorded by a game or "
                         "a building that plays differently)\n";
            return 1;
        }
        // A failed save gives status 1 although the trace and summary are already out, so a caller
        // has to look at the status as well as the output.
        if (!run.SaveProgress()) {
            std::cerr << "torvane-sim: the run's progress could not be saved in " << options.dataDir.string() << "\n";
            return 1;
        }
    } catch (const AssetError& e) {
        std::cerr << "torvane-sim: " << e.what() << "\n";
        return 1;
    } catch (const std::invalid_argument& e) {
        // An invalid argument thrown while the run is set up or played shares status 2 with the
        // flag errors above, which keeps it apart from asset errors.
        std::cerr << "torvane-sim: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
