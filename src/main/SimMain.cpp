// torvane-sim: plays the game headless (one level, or from any scene on) and prints a JSON-lines trace.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "main/sim/LevelRun.hpp"
#include "main/sim/Scenario.hpp"
#include "platform/core/AssetError.hpp"
#include "scenes/BuildingAsset.hpp"
#include "scenes/BuildingValidator.hpp"

namespace {
void Usage() {
    std::cerr << "usage: torvane-sim (--building FILE | --scene NAME|N | --scenario FILE) [--seed N] [--seconds S]\n"
                 "                   [--bot casual|expert|none] [--data-dir DIR] [--assets DIR]\n"
                 "       torvane-sim --validate FILE...\n";
}

// Checks each building file's format and game rules; prints every fault, one a line,
// as "file: at /path: expected ...", and "file: ok" for a sound file. 1 if any fault.
int Validate(const std::vector<std::string>& files) {
    if (files.empty()) {
        Usage();
        return 2;
    }
    bool allSound = true;
    for (const std::string& file : files) {
        try {
            const auto broken = BuildingValidator::Check(BuildingAsset::LoadFormat(file));
            for (const auto& v : broken) std::cout << AssetError(file, v.path, v.expected).what() << '\n';
            if (broken.empty()) std::cout << file << ": ok\n";
            allSound = allSound && broken.empty();
        } catch (const AssetError& e) {
            std::cout << e.what() << '\n';
            allSound = false;
        }
    }
    return allSound ? 0 : 1;
}

bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && !text.empty();
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--validate") return Validate({args.begin() + 1, args.end()});
    LevelRun::Options options;
    std::string building, scene, scenarioFile, bot;
    std::optional<double> seed, seconds;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                std::cerr << "torvane-sim: " << a << " needs a value\n";
                std::exit(2);
            }
            return args[++i];
        };
        double n = 0;
        if (a == "--building") building = value();
        else if (a == "--scene") scene = value();
        else if (a == "--scenario") scenarioFile = value();
        else if (a == "--bot") bot = value();
        else if (a == "--assets") options.assets = value();
        else if (a == "--data-dir") options.dataDir = value();
        else if (a == "--seed" && ParseNumber(value(), n) && n >= 0) seed = n;
        else if (a == "--seconds" && ParseNumber(value(), n) && n > 0) seconds = n;
        else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            std::cerr << "torvane-sim: bad argument " << a << "\n";
            Usage();
            return 2;
        }
    }
    try {
        if (!scenarioFile.empty()) {
            Scenario s = LoadScenario(scenarioFile);
            options.building = s.building;
            options.scene = s.scene;
            if (s.seed) options.seed = *s.seed;
            if (s.seconds) options.seconds = *s.seconds;
            if (s.bot) options.bot = *s.bot;
            options.actions = s.actions;
        }
        if (!building.empty()) options.building = building;
        if (!scene.empty()) options.scene = scene;
        if (seed) options.seed = static_cast<uint64_t>(*seed);
        if (seconds) options.seconds = *seconds;
        if (!bot.empty()) options.bot = bot;
        if (options.bot != "none" && options.bot != "casual" && options.bot != "expert") {
            std::cerr << "torvane-sim: --bot must be casual, expert or none\n";
            return 2;
        }
        if (options.building.empty() && options.scene.empty()) {
            Usage();
            return 2;
        }
        // Without --data-dir a headless run saves nothing: bot scores must never become the player's records.
        LevelRun run(options, [](const Trace::Record& r) { std::cout << r.dump() << '\n'; });
        run.RunToEnd();
        std::cout << run.Summary().dump() << std::endl;
    } catch (const AssetError& e) {
        std::cerr << "torvane-sim: " << e.what() << "\n";
        return 1;
    } catch (const std::invalid_argument& e) {
        std::cerr << "torvane-sim: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
