// What a player feels of the stage, on the game as its program starts it (shipped content, the
// game's loaders, the lobby's Play button): the start of the largest shipped phase (its whole
// pile spawned, run through the settling burst and stopped) beside a plain Bullet world with
// default settings on the same pile, same poses and same step count ("x_faster_than_bullet",
// parts as compounds of their colliders as the templates nest them; "..._direct", a lone
// collider as the body's own shape; only the plain world's steps are timed, ours include the
// spawn and the frames' other work);
// and one frame of play with that pile at rest and seven parts flying into the bar. Times are
// also given as a share of the 16.7 ms frame ("pct_of_frame"). The phase start runs over a few
// frames ("frames"); "ours_ms" adds up all of them, frame work included, and "worst_frame_ms"
// is the longest of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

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
// seconds of the frame's usual work; the later ones are whole frames. Returns the error that
// makes the figure meaningless, or "".
struct PhaseStartTimes {
    double total = 0;   // every frame of the start
    double worst = 0;   // its longest frame
    int frames = 0;
};
std::string StartLargestPhase(benchgame::GameStart& game, benchgame::PlainPile* plain, double frameWork,
                              PhaseStartTimes& times) {
    game::InGameManager* m = game.Manager();
    game::PartSpawner* spawner = m ? m->PartSpawner() : nullptr;
    if (!spawner) return "no part spawner in the stage";
    times = {};
    auto t0 = Clock::now();
    m->Clear();
    const auto& phase = game.largest.row->GetPhase(game.largest.phase);
    for (std::size_t i = 0; i < phase.PartIDs.size() && i < phase.PartValues.size(); ++i)
        if (auto t = game::DataManager::Instance()->GetPartPrefab(phase.PartIDs[i]))
            spawner->SpawnObjects(phase.PartIDs[i], t, phase.PartValues[i]);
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
        if (++times.frames > 600) return "the burst did not end";
    }
    if (static_cast<int>(spawner->ManagedParts.size()) != game.largest.parts)
        return "the phase spawned " + std::to_string(spawner->ManagedParts.size()) + " of its " +
               std::to_string(game.largest.parts) + " parts";
    return "";
}

// The cost of a frame of play with the pile at rest (the work of a frame besides a phase start).
double FrameWork(benchgame::GameStart& game) {
    game.world.Step();
    auto f0 = Clock::now();
    for (int i = 0; i < 10; ++i) game.world.Step();
    return std::chrono::duration<double>(Clock::now() - f0).count() / 10;
}

// Every part of the pile lies at rest on the board, inside its walls.
std::string CheckPileAtRest(benchgame::GameStart& game) {
    auto& physics = engine::PhysicsWorld::Get();
    physics.SyncTransforms();
    if (int awake = physics.ActiveBodyCount()) return std::to_string(awake) + " parts still awake after the burst";
    engine::GameObject* floor = nullptr;
    for (auto* c : engine::Engine::Current().FindObjectsOfType<engine::BoxCollider>())
        if (c->Owner().Name() == "Floor") floor = &c->Owner();
    if (!floor) return "no board floor";
    engine::Aabb board = floor->GetComponent<engine::BoxCollider>()->Bounds();
    for (auto& ref : game.Manager()->PartSpawner()->ManagedParts) {
        game::Part* p = ref.Get();
        if (!p) continue;
        glm::vec3 at = p->GetTransform().Position();
        glm::vec3 lo = board.Min(), hi = board.Max();
        if (at.x < lo.x || at.x > hi.x || at.z < lo.z || at.z > hi.z || at.y < lo.y || at.y > hi.y + 3.0f)
            return "a part came to rest outside the walls";
    }
    return "";
}

void BM_PhaseStartOfTheLargestStage(benchmark::State& state) {
    benchgame::GameStart game;
    if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
    benchgame::PlainPile plain;
    double ours = 0, bullet = 0, bulletDirect = 0, worstFrame = 0, frameWork = FrameWork(game);
    int plainAwake = 0, steps = 0, stepsRun = 0, frames = 0;
    for (auto _ : state) {
        PhaseStartTimes times;
        std::string error = StartLargestPhase(game, &plain, frameWork, times);
        state.PauseTiming();
        ours += times.total;
        worstFrame = std::max(worstFrame, times.worst);
        frames = std::max(frames, times.frames);
        stepsRun += engine::PhysicsWorld::Get().SettlingStepsRun();
        game.world.Step();  // a frame of play: the pile must stay asleep
        if (error.empty()) error = CheckPileAtRest(game);
        if (!error.empty()) return state.SkipWithError(error.c_str());
        steps = game.Manager()->LastSimulationStepCount;
        if (plain.BodyCount() != game.largest.parts) return state.SkipWithError("the plain world holds another pile");
        const glm::vec3 gravity = engine::PhysicsWorld::Get().Gravity();
        const float step = game::DataManager::Instance()->Settings().SimulationTimeStep;
        auto r = plain.Run(steps, step, gravity);
        plainAwake += r.awake;
        bullet += r.seconds;
        bulletDirect += plain.Run(steps, step, gravity, true).seconds;
        state.ResumeTiming();
    }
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
    state.counters["bullet_awake_after"] = plainAwake / n;
    state.counters["pct_of_frame"] = ours / n / (1.0 / 60.0) * 100.0;
    state.SetLabel("stage " + std::to_string(game.largest.stage) + " phase " + std::to_string(game.largest.phase));
}
BENCHMARK(BM_PhaseStartOfTheLargestStage)->Unit(benchmark::kMillisecond)->Iterations(5);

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
