// What a player feels of the stage, on the game as its program starts it (shipped content, the
// game's loaders, the lobby's Play button): the start of the largest shipped phase (its whole
// pile spawned, run through the settling burst and stopped) beside plain Bullet worlds built by
// hand on the same pile, same poses and same step count: at Bullet's defaults with parts as
// compounds of their colliders as the templates nest them ("x_faster_than_bullet"), at its
// defaults with a lone collider as the body's own shape ("..._direct", the fair baseline), and
// with our world's settings, nothing held ("..._tuned"). Only the plain worlds' steps are timed;
// ours include the spawn and the frames' other work.
//
// Each pile is judged as it lies at the end ("deep_contacts": touching pairs deeper than 1 cm,
// "deepest_cm", "highest_m": the highest part's top above the floor) and once woken in a copy of
// its world ("moved_after_wake": parts moving more than 5 cm in the next second); "bullet_" and
// "bullet_tuned_" prefix the plain worlds' figures. The benchmark fails when our pile breaks the
// figures a plain world at its defaults reaches, or lies worse than that world's.
//
// The phase start runs over a few frames ("frames"); "ours_ms" adds up all of them, frame work
// included, "worst_frame_ms" is the longest of them, "steps_simulated" the burst's steps that
// had anything left to move (of "steps"). A scaled row shows how the frames grow with the pile.
// And one frame of play with that pile at rest and seven parts flying into the bar; times are
// also given as a share of the 16.7 ms frame ("pct_of_frame").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "FrameShare.h"
#include "GameStart.h"
#include "PlainPile.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Action/ActionController.h"
#include "game/BarController.h"
#include "game/Part.h"
#include "game/PartSpawner.h"

namespace {

using Clock = std::chrono::steady_clock;

// The largest phase started as the game starts a phase: the old board cleared, every part id of
// the phase spawned, the settling burst (over as many frames as the game gives it, the pile
// hidden) and every part stopped. `plain` receives the pile as it was spawned. Each frame of
// the start is timed: the first holds the spawn and the burst's first share, plus `frameWork`
// seconds of the frame's usual work; the later ones are whole frames. With `parts` > 0 the
// phase's counts are scaled to that many parts in all, each id keeping its share. Returns the
// error that makes the figure meaningless, or "".
struct PhaseStartTimes {
    double total = 0;   // every frame of the start
    double worst = 0;   // its longest frame
    int frames = 0;
};
std::string StartLargestPhase(benchgame::GameStart& game, benchgame::PlainPile* plain, double frameWork,
                              PhaseStartTimes& times, int parts = 0) {
    game::InGameManager* m = game.Manager();
    game::PartSpawner* spawner = m ? m->PartSpawner() : nullptr;
    if (!spawner) return "no part spawner in the stage";
    times = {};
    const auto& phase = game.largest.row->GetPhase(game.largest.phase);
    const int total = game.largest.parts;
    const int wanted = parts > 0 ? parts : total;
    std::vector<int> counts;
    for (std::size_t i = 0, before = 0; i < phase.PartIDs.size() && i < phase.PartValues.size(); ++i) {
        // Whole parts per id, rounded so that the counts add up to `wanted`.
        std::size_t upTo = before + static_cast<std::size_t>(std::max(0, phase.PartValues[i]));
        counts.push_back(static_cast<int>(upTo * wanted / total - before * wanted / total));
        before = upTo;
    }
    auto t0 = Clock::now();
    m->Clear();
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (auto t = game::DataManager::Instance()->GetPartPrefab(phase.PartIDs[i]))
            spawner->SpawnObjects(phase.PartIDs[i], t, counts[i]);
    auto goal = std::make_shared<game::GoalInfo>();
    goal->AssemblyId = phase.ConditionID;
    goal->MaxCount = phase.ConditionValue;
    m->GoalInfo = goal;
    double captured = 0;
    if (plain) {
        auto c0 = Clock::now();
        plain->Capture(engine::Layers::NameToLayer("Part"));
        captured = std::chrono::duration<double>(Clock::now() - c0).count();
    }
    const auto& s = game::DataManager::Instance()->Settings();
    bool settled = false;
    auto settle = [spawner, &s, &settled, m]() -> engine::Task<> {
        m->LastSimulationStepCount = co_await spawner->SettlePile(s.SimulationTime, s.SimulationTimeStep);
        settled = true;
    };
    settle().Forget();  // runs up to its first wait inside this frame
    if (settled) spawner->AllStopPart();
    double first = std::chrono::duration<double>(Clock::now() - t0).count() - captured + frameWork;
    times = {first, first, 1};
    while (!settled) {
        auto f0 = Clock::now();
        game.world.Step();
        if (settled) spawner->AllStopPart();  // as the phase start does right after the burst
        double frame = std::chrono::duration<double>(Clock::now() - f0).count();
        times.total += frame;
        times.worst = std::max(times.worst, frame);
        if (++times.frames > 2000) return "the burst did not end";
    }
    if (static_cast<int>(spawner->ManagedParts.size()) != wanted)
        return "the phase spawned " + std::to_string(spawner->ManagedParts.size()) + " of its " +
               std::to_string(wanted) + " parts";
    return "";
}

// The cost of a frame of play with the pile at rest (the work of a frame besides a phase start).
double FrameWork(benchgame::GameStart& game) {
    game.world.Step();
    auto f0 = Clock::now();
    for (int i = 0; i < 10; ++i) game.world.Step();
    return std::chrono::duration<double>(Clock::now() - f0).count() / 10;
}

// Every part of the pile lies at rest on the board, inside its walls and under their tops.
std::string CheckPileAtRest(benchgame::GameStart& game) {
    auto& physics = engine::PhysicsWorld::Get();
    physics.SyncTransforms();
    if (int awake = physics.ActiveBodyCount()) return std::to_string(awake) + " parts still awake after the burst";
    engine::GameObject* floor = nullptr;
    float wallTop = -1e30f;
    for (auto* c : engine::Engine::Current().FindObjectsOfType<engine::BoxCollider>()) {
        if (c->Owner().Name() == "Floor") floor = &c->Owner();
        if (c->Owner().Name().rfind("Wall", 0) == 0) wallTop = std::max(wallTop, c->Bounds().Max().y);
    }
    if (!floor) return "no board floor";
    if (wallTop < -1e29f) return "no board walls";
    engine::Aabb board = floor->GetComponent<engine::BoxCollider>()->Bounds();
    for (auto& ref : game.Manager()->PartSpawner()->ManagedParts) {
        game::Part* p = ref.Get();
        if (!p) continue;
        glm::vec3 at = p->GetTransform().Position();
        glm::vec3 lo = board.Min(), hi = board.Max();
        if (at.x < lo.x || at.x > hi.x || at.z < lo.z || at.z > hi.z || at.y < hi.y || at.y > wallTop)
            return "a part came to rest outside the walls";
    }
    return "";
}

// The figures a settled pile must meet at the largest stage, as a plain Bullet world at its
// default settings leaves it.
constexpr int kMaxDeepContacts = 2;        // touching pairs deeper than 1 cm
constexpr float kMaxDeepestCm = 1.5f;
constexpr int kMaxMovedAfterWake = 4;      // parts moving more than 5 cm in the second after waking

struct QualitySum {
    double deep = 0, deepest = 0, moved = 0, highest = 0;
    int n = 0;
    void Add(const benchgame::PileQuality& q) {
        deep += q.deepContacts;
        deepest += q.deepestCm;
        moved += q.movedAfterWake;
        highest += q.highestM;
        ++n;
    }
    double Deep() const { return n ? deep / n : 0; }
    double Deepest() const { return n ? deepest / n : 0; }
    double Moved() const { return n ? moved / n : 0; }
    double Highest() const { return n ? highest / n : 0; }
    void Report(benchmark::State& state, const std::string& prefix) const {
        state.counters[prefix + "deep_contacts"] = Deep();
        state.counters[prefix + "deepest_cm"] = Deepest();
        state.counters[prefix + "moved_after_wake"] = Moved();
        state.counters[prefix + "highest_m"] = Highest();
    }
};

std::string Describe(const benchgame::PileQuality& q) {
    char text[160];
    std::snprintf(text, sizeof text, "%d contacts deeper than 1 cm, deepest %.2f cm, %d parts moved after waking",
                  q.deepContacts, q.deepestCm, q.movedAfterWake);
    return text;
}

// The pile our world left, judged as it lies, woken in a copy of our world with nothing held.
benchgame::PileQuality JudgeOurs(benchgame::PlainPile& settled) {
    settled.Capture(engine::Layers::NameToLayer("Part"));
    const auto& physics = engine::PhysicsWorld::Get();
    const float step = game::DataManager::Instance()->Settings().SimulationTimeStep;
    return settled.Judge(settled.SpawnPoses(), step, physics.Gravity(),
                         benchgame::PlainSettings::Tuned(physics.Tuning()));
}

void BM_PhaseStartOfTheLargestStage(benchmark::State& state) {
    benchgame::GameStart game;
    if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
    benchgame::PlainPile plain, settled;
    double ours = 0, bullet = 0, bulletDirect = 0, bulletTuned = 0, worstFrame = 0, frameWork = FrameWork(game);
    int plainAwake = 0, steps = 0, stepsRun = 0, frames = 0;
    QualitySum qOurs, qDirect, qTuned;
    for (auto _ : state) {
        PhaseStartTimes times;
        std::string error = StartLargestPhase(game, &plain, frameWork, times);
        state.PauseTiming();
        ours += times.total;
        worstFrame = std::max(worstFrame, times.worst);
        frames = std::max(frames, times.frames);
        stepsRun += engine::PhysicsWorld::Get().SettlingStepsRun();
        benchgame::PileQuality q = JudgeOurs(settled);
        game.world.Step();  // a frame of play: the pile must stay asleep
        if (error.empty()) error = CheckPileAtRest(game);
        if (!error.empty()) return state.SkipWithError(error.c_str());
        if (q.deepContacts > kMaxDeepContacts || q.deepestCm > kMaxDeepestCm || q.movedAfterWake > kMaxMovedAfterWake)
            return state.SkipWithError(("the settled pile lies badly: " + Describe(q)).c_str());
        qOurs.Add(q);
        steps = game.Manager()->LastSimulationStepCount;
        if (plain.BodyCount() != game.largest.parts) return state.SkipWithError("the plain world holds another pile");
        if (!plain.HasFloor()) return state.SkipWithError("the plain world has no floor");
        const glm::vec3 gravity = engine::PhysicsWorld::Get().Gravity();
        const float step = game::DataManager::Instance()->Settings().SimulationTimeStep;
        const auto defaults = benchgame::PlainSettings::Defaults(true);
        const auto tuned = benchgame::PlainSettings::Tuned(engine::PhysicsWorld::Get().Tuning());
        auto r = plain.Run(steps, step, gravity, benchgame::PlainSettings::Defaults(false));
        plainAwake += r.awake;
        bullet += r.seconds;
        auto direct = plain.Run(steps, step, gravity, defaults);
        bulletDirect += direct.seconds;
        qDirect.Add(plain.Judge(direct.poses, step, gravity, defaults));
        auto plainTuned = plain.Run(steps, step, gravity, tuned);
        bulletTuned += plainTuned.seconds;
        qTuned.Add(plain.Judge(plainTuned.poses, step, gravity, tuned));
        state.ResumeTiming();
    }
    // Settled no worse than plain Bullet at its defaults, over the same piles.
    if (qOurs.Deep() > qDirect.Deep() + 0.5 || qOurs.Deepest() > qDirect.Deepest() + 0.25 ||
        qOurs.Moved() > qDirect.Moved() + 0.5)
        return state.SkipWithError("the settled piles lie worse than plain Bullet's at its defaults");
    double n = static_cast<double>(state.iterations());
    state.counters["parts"] = game.largest.parts;
    state.counters["steps"] = steps;
    state.counters["steps_simulated"] = stepsRun / n;  // the rest had nothing left to move
    state.counters["worst_frame_ms"] = worstFrame * 1e3;
    state.counters["frames"] = frames;
    state.counters["ours_ms"] = ours / n * 1e3;
    state.counters["bullet_ms"] = bullet / n * 1e3;
    state.counters["x_faster_than_bullet"] = ours > 0 ? bullet / ours : 0.0;
    // The same plain world with each lone collider as its body's own shape (no compound).
    state.counters["bullet_direct_ms"] = bulletDirect / n * 1e3;
    state.counters["x_faster_than_bullet_direct"] = ours > 0 ? bulletDirect / ours : 0.0;
    // A plain world with our world's settings, nothing held, every step simulated.
    state.counters["bullet_tuned_ms"] = bulletTuned / n * 1e3;
    state.counters["x_faster_than_bullet_tuned"] = ours > 0 ? bulletTuned / ours : 0.0;
    state.counters["bullet_awake_after"] = plainAwake / n;
    state.counters["pct_of_frame"] = ours / n / (1.0 / 60.0) * 100.0;
    qOurs.Report(state, "");
    qDirect.Report(state, "bullet_");
    qTuned.Report(state, "bullet_tuned_");
    state.SetLabel("stage " + std::to_string(game.largest.stage) + " phase " + std::to_string(game.largest.phase));
}
BENCHMARK(BM_PhaseStartOfTheLargestStage)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same phase start with the pile scaled to state.range(0) parts, each of the stage's part ids
// keeping its share: how the burst's frames grow with the pile.
void BM_PhaseStartScaled(benchmark::State& state) {
    benchgame::GameStart game;
    if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
    const int parts = static_cast<int>(state.range(0));
    benchgame::PlainPile settled;
    double ours = 0, worstFrame = 0, frameWork = FrameWork(game);
    int stepsRun = 0, frames = 0;
    QualitySum qOurs;
    for (auto _ : state) {
        PhaseStartTimes times;
        std::string error = StartLargestPhase(game, nullptr, frameWork, times, parts);
        state.PauseTiming();
        ours += times.total;
        worstFrame = std::max(worstFrame, times.worst);
        frames = std::max(frames, times.frames);
        stepsRun += engine::PhysicsWorld::Get().SettlingStepsRun();
        if (error.empty()) error = CheckPileAtRest(game);
        if (!error.empty()) return state.SkipWithError(error.c_str());
        qOurs.Add(JudgeOurs(settled));
        state.ResumeTiming();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["parts"] = parts;
    state.counters["steps_simulated"] = stepsRun / n;
    state.counters["worst_frame_ms"] = worstFrame * 1e3;
    state.counters["frames"] = frames;
    state.counters["ours_ms"] = ours / n * 1e3;
    qOurs.Report(state, "");
    state.SetLabel("stage " + std::to_string(game.largest.stage) + " phase " + std::to_string(game.largest.phase) +
                   " scaled");
}
BENCHMARK(BM_PhaseStartScaled)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(30)->Arg(90)->Arg(180)->Arg(270);

void BM_FrameWithRestingPileAndSevenFlights(benchmark::State& state) {
    benchgame::GameStart game;
    if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
    auto s = game::DataManager::Instance()->Settings();
    s.CollectionAnimData.ModePathDuration = 1.0e6f;  // the seven stay in flight
    game::DataManager::Instance()->SetSettings(s);
    PhaseStartTimes times;
    std::string error = StartLargestPhase(game, nullptr, 0.0, times);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    game.world.RunFor(1.0);
    game::InGameManager* m = game.Manager();
    auto inFlight = [&] {
        int n = 0;
        for (auto& ref : m->PartSpawner()->ManagedParts)
            if (game::Part* p = ref.Get())
                if (p->ActionController() && p->ActionController()->IsRunningAction()) ++n;
        return n;
    };
    // Seven taps on board parts of the phase's goal, as a player makes them.
    for (auto& ref : m->PartSpawner()->ManagedParts) {
        if (inFlight() == 7) break;
        if (game::Part* p = ref.Get(); p && p->IsWorld) m->CollectPart(p);
    }
    game.world.Step();
    if (inFlight() != 7) return state.SkipWithError(("parts in flight: " + std::to_string(inFlight())).c_str());
    FrameShare share(state);
    for (auto _ : state) game.world.Step();
    share.Report();
    if (inFlight() != 7) return state.SkipWithError("the flights ended during the measurement");
    state.counters["parts"] = static_cast<double>(m->PartSpawner()->ManagedParts.size());
    state.counters["in_flight"] = inFlight();
}
BENCHMARK(BM_FrameWithRestingPileAndSevenFlights)->Unit(benchmark::kMillisecond);

}  // namespace
