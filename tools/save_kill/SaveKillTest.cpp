// torvane-save-kill: kills torvane-sim with SIGKILL while it saves a level's
// result, then opens the save folder the way the game does and checks that it
// holds either the progress from before the level or the whole result the
// level earned, never a mix of the two.
//
//   torvane-save-kill --sim PATH --building FILE [--assets DIR] [--trials N] [--jobs J] [--seed S]
//                     [--work DIR]           (--help lists the flags)
//
// One unkilled run gives the new result and the length of the save (from the
// first to the last change in the save folder, seen through inotify). Each
// trial starts from the old progress, waits for the first change in the folder
// and kills the run after a random delay of up to 1.5 times that length.
// Exit status 1 when any trial leaves a state that is neither old nor new, 2
// when the tool could not test (bad arguments, or runs that fail by themselves).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/CommandLine.hpp"
#include "platform/save/SaveStore.hpp"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string sim;
    std::string building;
    std::string assets = "assets";
    int trials = 250;
    int jobs = 4;
    unsigned seed = 1;
    std::filesystem::path work = std::filesystem::temp_directory_path() / "torvane-save-kill";
};

// Progress from before the level: every key the level's result writes differs from it.
void WriteOldProgress(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    SaveStore store(folder);
    SaveStore::Batch old(store);
    store.SetInt("HighestLevel", 0);
    store.SetInt("ActiveScene", 0);
    for (int n = 1; n <= 10; ++n) {
        store.SetInt("Highscore" + std::to_string(n), 1);
        store.SetInt("Stars" + std::to_string(n), 0);
    }
}

// What the run did to the save folder, as inotify told it.
struct Watch {
    int fd = -1;
    explicit Watch(const std::filesystem::path& folder) {
        fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd < 0 || inotify_add_watch(fd, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_MODIFY | IN_DELETE) < 0)
            throw std::runtime_error("inotify: " + std::string(std::strerror(errno)));
    }
    ~Watch() { ::close(fd); }
    // Waits up to `timeoutMs` for events; true when the main file was renamed into place.
    bool Drain(int timeoutMs, bool& any) {
        bool replaced = false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        alignas(inotify_event) char buf[8192];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) break;
            for (char* at = buf; at < buf + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                any = true;
                if ((e->mask & IN_MOVED_TO) && e->len && std::string(e->name) == SaveStore::FileName) replaced = true;
                at += sizeof(inotify_event) + e->len;
            }
        }
        return replaced;
    }
};

pid_t Spawn(const Options& o, const std::filesystem::path& folder) {
    const std::string dataDir = folder.string();
    std::vector<std::string> args{o.sim,       "--building", o.building,   "--bot", "expert",   "--seed", "3",
                                  "--seconds", "3000",       "--data-dir", dataDir, "--assets", o.assets};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, o.sim.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + o.sim + ": " + std::strerror(rc));
    return pid;
}

std::string StateOf(const std::filesystem::path& folder) { return SaveStore(folder).Contents(); }

struct Reference {
    std::string oldState, newState;
    double saveMicros = 0;
};

Reference Measure(const Options& o) {
    const auto folder = o.work / "reference";
    WriteOldProgress(folder);
    Reference r;
    r.oldState = StateOf(folder);
    Watch watch(folder);
    const pid_t pid = Spawn(o, folder);
    Clock::time_point first{}, last{};
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        bool any = false;
        watch.Drain(5, any);
        if (any) {
            last = Clock::now();
            if (first == Clock::time_point{}) first = last;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the unkilled run failed (status " + std::to_string(status) + ")");
    r.newState = StateOf(folder);
    if (r.newState == r.oldState) throw std::runtime_error("the run saved nothing: pick a building it wins");
    r.saveMicros = std::chrono::duration<double, std::micro>(last - first).count();
    return r;
}

struct Tally {
    std::mutex lock;
    int midSave = 0, afterSave = 0, finishedFirst = 0, failedRuns = 0, oldStates = 0, newStates = 0, otherStates = 0;
};

void Trial(const Options& o, const Reference& ref, int index, int worker, std::mt19937& rng, Tally& tally) {
    const auto folder = o.work / ("worker-" + std::to_string(worker));
    WriteOldProgress(folder);
    std::filesystem::remove_all(std::filesystem::path(folder).concat("-service"));
    Watch watch(folder);
    const pid_t pid = Spawn(o, folder);
    bool started = false, replaced = false;
    int status = 0;
    bool exited = false;
    while (!started) {
        replaced = watch.Drain(5, started);
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            break;
        }
    }
    std::uniform_real_distribution<double> delay(0, 1.5 * ref.saveMicros);
    if (!exited) {
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(delay(rng))));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    bool any = false;
    replaced = watch.Drain(0, any) || replaced;
    const std::string state = StateOf(folder);
    std::lock_guard guard(tally.lock);
    if (!WIFSIGNALED(status) && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        ++tally.failedRuns;  // says nothing about saving: the run itself is broken
        return;
    }
    if (!WIFSIGNALED(status))
        ++tally.finishedFirst;
    else if (replaced)
        ++tally.afterSave;
    else
        ++tally.midSave;
    if (state == ref.oldState)
        ++tally.oldStates;
    else if (state == ref.newState)
        ++tally.newStates;
    else {
        ++tally.otherStates;
        std::cerr << "trial " << index << ": neither old nor new:\n" << state;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CommandLine cli("torvane-save-kill",
                    "Kills torvane-sim while it saves a level's result and checks that the save folder holds\n"
                    "either the old progress or the whole new result.");
    cli.Text("--sim", "PATH", "the torvane-sim to play", o.sim);
    cli.Text("--building", "FILE", "a building file the expert bot wins", o.building);
    cli.Text("--assets", "DIR", "the assets folder", o.assets);
    cli.Integer("--trials", "N", "how many runs to kill", o.trials, 1, 100000);
    cli.Integer("--jobs", "J", "runs at once", o.jobs, 1, 64);
    cli.Integer("--seed", "S", "seed of the kill delays", o.seed);
    cli.Path("--work", "DIR", "the folder the trials save into", o.work);
    if (auto exit = cli.Parse(argc, argv)) return *exit;
    if (o.sim.empty() || o.building.empty()) {
        std::cerr << cli.Error("expected --sim and --building (torvane-save-kill --help lists the flags)") << "\n";
        return 2;
    }
    try {
        const Reference ref = Measure(o);
        std::printf("save of a level's result: %.0f us from the first change in the folder to the last\n",
                    ref.saveMicros);
        std::fflush(stdout);
        Tally tally;
        std::atomic<int> next{0};
        std::vector<std::thread> workers;
        std::string stopped;  // why a worker could not go on (the sim vanished, ...): the others stop too
        for (int j = 0; j < o.jobs; ++j) {
            workers.emplace_back([&, j] {
                std::mt19937 rng(o.seed * 7919u + static_cast<unsigned>(j));
                try {
                    for (int t = next++; t < o.trials; t = next++) {
                        Trial(o, ref, t, j, rng, tally);
                        if ((t + 1) % 25 == 0) std::fprintf(stderr, "torvane-save-kill: %d trials\n", t + 1);
                    }
                } catch (const std::exception& e) {
                    std::lock_guard guard(tally.lock);
                    if (stopped.empty()) stopped = e.what();
                    next = o.trials;
                }
            });
        }
        for (auto& w : workers) w.join();
        if (!stopped.empty()) throw std::runtime_error(stopped);
        std::printf("trials %d: killed mid-save %d, killed after the save %d, finished before the kill %d\n", o.trials,
                    tally.midSave, tally.afterSave, tally.finishedFirst);
        std::printf("states: old %d, new %d, neither old nor new %d\n", tally.oldStates, tally.newStates,
                    tally.otherStates);
        if (tally.failedRuns) {
            std::fprintf(stderr, "torvane-save-kill: %d runs failed on their own; run the sim by hand to see why\n",
                         tally.failedRuns);
            return 2;
        }
        return tally.otherStates == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "torvane-save-kill: " << e.what() << "\n";
        return 2;
    }
}
