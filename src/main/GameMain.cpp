// torvane: the game in a window (or a browser canvas), with the mouse as the finger,
// or the bot playing it (attract mode). Progress is kept in the player's data folder.
// --screenshot saves the frame at a given second of any scene; --bench-render times a
// busy level.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "main/game/WindowGame.hpp"
#ifdef __EMSCRIPTEN__
#include "main/web/PageGame.hpp"
#endif
#include "main/sim/LevelRun.hpp"
#include "platform/core/AssetError.hpp"
#include "platform/save/DataFolders.hpp"

namespace {
void Usage() {
    std::cerr << "usage: torvane [--scene NAME|N] [--building FILE] [--data-dir DIR] [--assets DIR] [--seed N]\n"
                 "               [--bot casual|expert] [--trace]\n"
                 "       torvane --screenshot OUT.png [--seconds S] [--scene NAME|N] [--building FILE] [--data-dir DIR]\n"
                 "       torvane --bench-render [--frames N] [--passengers N] [--building FILE]\n"
                 "       any of them: [--render-scale S]  (the 3D scene's size, 0.25 to 1, of the window's)\n";
}

bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && !text.empty();
}

struct Command {
    WindowGame::Options game;
    std::string dataDir;
    bool botChosen = false;
    std::string screenshot;
    double seconds = 60;
    bool bench = false;
    int frames = 300;
    int passengers = 200;
    bool trace = false;
};

// False (after saying why) for a command line that cannot run.
bool Parse(const std::vector<std::string>& args, Command& c) {
    c.game.session.fixedCalendar = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                std::cerr << "torvane: " << a << " needs a value\n";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto number = [&](double& out, double least) {
            std::string text;
            if (!value(text)) return false;
            if (!ParseNumber(text, out) || out < least) {
                std::cerr << "torvane: " << a << " expects a number of at least " << least << ", not '" << text << "'\n";
                return false;
            }
            return true;
        };
        double n = 0;
        std::string text;
        if (a == "--building") {
            if (!value(c.game.session.building)) return false;
        } else if (a == "--scene") {
            if (!value(c.game.session.scene)) return false;
        } else if (a == "--data-dir") {
            if (!value(c.dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(text)) return false;
            c.game.session.assets = text;
        } else if (a == "--bot") {
            if (!value(c.game.session.bot)) return false;
            c.botChosen = true;
            if (c.game.session.bot != "casual" && c.game.session.bot != "expert" && c.game.session.bot != "none") {
                std::cerr << "torvane: --bot must be casual, expert or none\n";
                return false;
            }
        } else if (a == "--seed") {
            if (!number(n, 0)) return false;
            c.game.session.seed = static_cast<uint64_t>(n);
        } else if (a == "--screenshot") {
            if (!value(c.screenshot)) return false;
        } else if (a == "--seconds") {
            if (!number(c.seconds, 0)) return false;
        } else if (a == "--bench-render") {
            c.bench = true;
        } else if (a == "--frames") {
            if (!number(n, 1)) return false;
            c.frames = static_cast<int>(n);
        } else if (a == "--passengers") {
            if (!number(n, 0)) return false;
            c.passengers = static_cast<int>(n);
        } else if (a == "--render-scale") {
            if (!number(n, 0.25)) return false;
            if (n > 1) {
                std::cerr << "torvane: --render-scale must be between 0.25 and 1\n";
                return false;
            }
            c.game.renderScale = static_cast<float>(n);
        } else if (a == "--trace") {
            c.trace = true;
        } else {
            std::cerr << "torvane: bad argument " << a << "\n";
            return false;
        }
    }
    const bool tool = !c.screenshot.empty() || c.bench;
    if (!c.dataDir.empty()) {
        c.game.session.dataDir = c.dataDir;
        c.game.session.serviceDir = ServiceFolderFor(c.dataDir);
    } else if (!tool) {
        // Tools never touch the player's own records; the game keeps them in the player's data folder.
        c.game.session.dataDir = DataFolders::SaveFolder();
        c.game.session.serviceDir = DataFolders::GameServiceFolder();
    }
    if (tool) {
        // Tools play on the fixed step, silently and as fast as they can; a level is played
        // by the bot unless another player is named.
        if (!c.botChosen) c.game.session.bot = "expert";
        c.game.session.fixedCalendar = true;
        c.game.sound = false;
        c.game.vsync = false;
        c.game.pauseInBackground = false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    Command c;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        }
    if (!Parse(args, c)) {
        Usage();
        return 2;
    }
    try {
        Trace::Sink sink;
        if (c.trace) sink = [](const Trace::Record& r) { std::cout << r.dump() << '\n' << std::flush; };
#ifdef __EMSCRIPTEN__
        // The page starts the game once the saves are back from the browser's storage.
        PageGame::Run(c.game, sink);
        return 0;
#endif
        auto game = std::make_unique<WindowGame>(c.game, sink);
        if (c.bench) {
            const WindowGame::BenchResult r = game->Bench(c.passengers, c.frames);
            std::printf("render bench: %d frames at %dx%d (scene scale %.2f), %d passengers, %d draw calls\n",
                        r.frames, game->loop().window().framebufferWidth(), game->loop().window().framebufferHeight(),
                        static_cast<double>(game->loop().renderer().renderScale()), r.passengers, r.drawCalls);
            std::printf("frame ms: median %.2f  mean %.2f  p90 %.2f  p99 %.2f  max %.2f  (render stage median %.2f)\n",
                        r.frameMedian, r.frameMean, r.frameP90, r.frameP99, r.frameMax, r.drawMedian);
            return 0;
        }
        if (!c.screenshot.empty()) {
            game->FastForward(c.seconds - LevelRun::Step);  // the drawn step lands on S
            game->DrawAndCapture().SavePng(c.screenshot);
            std::printf("saved %s\n", c.screenshot.c_str());
            return 0;
        }
        game->Run();
        return 0;
    } catch (const AssetError& e) {
        std::cerr << "torvane: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "torvane: " << e.what() << "\n";
        return 1;
    }
}
