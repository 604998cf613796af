// Cold start to the lobby, measured on the whole process: each iteration spawns the release
// game (`pileplate --headless`) on a data folder whose player has already agreed to the terms,
// with a script that dumps the game's state every frame, and stops the clock at the first dump
// that shows the lobby window (the lobby is on the screen from that frame on). The time runs
// from just before the spawn: loading the program, the engine, the content, the profile, the
// scene change.
//
//   virtual_clock  frames run back to back (--fixed-dt): the work the start-up does
//   real_clock     frames paced at the game's 60 fps, as a player's run is (each start-up
//                  step starts its loads together and they end in one frame, so the steps,
//                  not the files, set the number of frames)
// Each reports the median and the fastest launch, the frames to the lobby, and the process's
// peak resident memory when it shows the lobby (the largest of the launches).
//
// Beside them, the save key's derivations alone: the current one (a keyed BLAKE2b) and the
// Argon2id one that files of earlier builds need once, when they are read.
//
// The game program is the one built beside this benchmark; PILEPLATE_GAME_EXE overrides it
// (e.g. to measure an older build with the same yardstick).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/SealedFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string GameExe() {
    if (const char* e = std::getenv("PILEPLATE_GAME_EXE"); e && *e) return e;
#ifdef PILEPLATE_GAME_EXE
    return PILEPLATE_GAME_EXE;
#else
    return {};
#endif
}

struct Run {
    bool reachedLobby = false;
    double seconds = 0;  // from before the spawn to the lobby's dump
    int frames = 0;      // dumps read until then, one per frame
    double peakRssMib = 0;  // the child's peak resident memory when it was stopped
    std::string lastLine;
    std::string error;
};

bool ShowsLobby(const std::string& line) { return line.find("\"name\":\"UI_Lobby_Window\"") != std::string::npos; }

// Spawns the game with `args` and reads its standard output line by line until a line shows
// the lobby (or `stopAtEnd`: until the output ends); then the child is stopped and reaped.
Run RunGame(const std::vector<std::string>& args, bool stopAtLobby, double timeoutSeconds = 20.0) {
    Run run;
    const std::string exe = GameExe();
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        run.error = "no pipe";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    pid_t pid = -1;
    int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        run.error = "cannot start " + exe;
        return run;
    }
    std::string pending;
    char buf[65536];
    const Clock::time_point deadline = start + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(timeoutSeconds));
    bool done = false;
    while (!done) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            run.error = "timed out";
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) break;  // the game ended
        pending.append(buf, static_cast<std::size_t>(n));
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            ++run.frames;
            run.lastLine = line;
            if (ShowsLobby(line)) {
                run.reachedLobby = true;
                run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
                if (stopAtLobby) done = true;
                break;
            }
        }
    }
    ::close(out[0]);
    ::kill(pid, SIGKILL);  // the child this run started
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) == pid) run.peakRssMib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

// A data folder where the player has agreed to the terms, so a launch goes to the lobby.
struct Setup {
    fs::path dir;
    fs::path probe;  // dumps once per frame
    std::string error;

    Setup() {
        dir = fs::temp_directory_path() / ("pileplate-bench-startup-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        if (GameExe().empty() || ::access(GameExe().c_str(), X_OK) != 0) {
            error = "no game program at '" + GameExe() + "' (set PILEPLATE_GAME_EXE)";
            return;
        }
        std::ofstream(dir / "agree.txt") << "wait 1\nclick UI_TermsOfService_Popup/Button_Agree\nwait 1\nclick UI_Consent_Popup/Button_Consent\nwait 1\ndump\n";
        probe = dir / "probe.txt";
        std::ofstream p(probe);
        for (int i = 0; i < 3000; ++i) p << "dump\nwait 0.0001\n";
        p.close();
        Run agree = RunGame({"--headless", "--fixed-dt", "0.0166667", "--data-dir", (dir / "data").string(),
                             "--script", (dir / "agree.txt").string()},
                            false);
        if (!agree.reachedLobby) error = "the first launch did not agree its way to the lobby: " + agree.lastLine;
    }
    ~Setup() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Setup& GetSetup() {
    static Setup setup;
    return setup;
}

void ColdStart(benchmark::State& state, bool virtualClock) {
    Setup& s = GetSetup();
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    std::vector<std::string> args{"--headless"};
    if (virtualClock) args.insert(args.end(), {"--fixed-dt", "0.0166667"});
    args.insert(args.end(), {"--data-dir", (s.dir / "data").string(), "--script", s.probe.string()});
    std::vector<double> times;
    int frames = 0;
    double peakRss = 0;
    for (auto _ : state) {
        Run run = RunGame(args, true);
        if (!run.reachedLobby) {
            std::string why = "the game did not reach the lobby (" + run.error + "): " + run.lastLine.substr(0, 300);
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        times.push_back(run.seconds);
        frames = run.frames;
        peakRss = std::max(peakRss, run.peakRssMib);
    }
    if (peakRss <= 0) {
        state.SkipWithError("the game's peak resident memory could not be read");
        return;
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2] * 1e3;
    state.counters["min_ms"] = times.front() * 1e3;
    state.counters["frames_to_lobby"] = frames;
    state.counters["peak_rss_mib"] = peakRss;
}

void BM_ColdStartToLobby_VirtualClock(benchmark::State& state) { ColdStart(state, true); }
BENCHMARK(BM_ColdStartToLobby_VirtualClock)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

void BM_ColdStartToLobby_RealClock(benchmark::State& state) { ColdStart(state, false); }
BENCHMARK(BM_ColdStartToLobby_RealClock)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The save key's derivations alone, with the save file's settings and the same password
// length: the current one, and the Argon2id one of earlier builds' files.
constexpr char kBenchPassword[] = "0123456789abcdef";

void BM_SaveKeyDerivation(benchmark::State& state) {
    if (sodium_init() < 0) {
        state.SkipWithError("libsodium could not start");
        return;
    }
    unsigned char salt[crypto_generichash_blake2b_SALTBYTES] = {1, 2, 3};
    unsigned char key[crypto_secretbox_KEYBYTES];
    for (auto _ : state) {
        if (crypto_generichash_blake2b_salt_personal(key, sizeof key,
                                                     reinterpret_cast<const unsigned char*>(kBenchPassword),
                                                     sizeof kBenchPassword - 1, nullptr, 0, salt, engine::SealedFile::kKeyPersonal.data()) != 0) {
            state.SkipWithError("key derivation failed");
            return;
        }
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_SaveKeyDerivation)->Unit(benchmark::kMicrosecond);

void BM_SaveKeyDerivation_Argon2idOfEarlierFiles(benchmark::State& state) {
    if (sodium_init() < 0) {
        state.SkipWithError("libsodium could not start");
        return;
    }
    unsigned char salt[crypto_pwhash_SALTBYTES] = {1, 2, 3};
    unsigned char key[crypto_secretbox_KEYBYTES];
    for (auto _ : state) {
        if (crypto_pwhash(key, sizeof key, kBenchPassword, sizeof kBenchPassword - 1, salt,
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                          crypto_pwhash_ALG_ARGON2ID13) != 0) {
            state.SkipWithError("key derivation failed");
            return;
        }
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_SaveKeyDerivation_Argon2idOfEarlierFiles)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
