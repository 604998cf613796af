// Rigid bodies: forces and their modes, explosions, kinematic bodies, sleeping, stepping.
#include "PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {
// Builds small scenes with the shared fixture, pushes or steps the bodies in them, and compares
// the resulting velocities and positions with values worked out by hand. Most tests turn automatic
// simulation off first, so that only their own Simulate calls advance the bodies. The tests that
// loop over cases make a fresh body for each one, then destroy it and run a frame before the next,
// so that bodies of different cases do not meet at the same spot.
class Bodies : public PhysicsScene {};

struct ExplosionCase {
    const char* name;
    glm::vec3 bodyAt;
    float upwards;
    ForceMode mode;
    float mass;
    glm::vec3 velocity;  // expected right after the push
};
}  // namespace

TEST_F(Bodies, ExplosionFallsOffLinearlyAndStopsAtTheRadius) {
    // Force 10, radius 2 around the origin.
    const float s = 1.0f / std::sqrt(2.0f);
    // The push is 10 * (1 - distance / 2), with the distance taken to the body's centre: 0.5 gives
    // 7.5, 1 gives 5, and 2 gives nothing. An upwards modifier of 1 turns the direction to the
    // diagonal (1, 1, 0) but keeps the strength of 5, hence 5 * s on both axes. At distance zero
    // there is no direction to push along, so the full 10 goes up.
    const ExplosionCase cases[] = {
        {"inside near", {0.5f, 0, 0}, 0, ForceMode::VelocityChange, 1, {7.5f, 0, 0}},
        {"inside half way", {0, 0, -1}, 0, ForceMode::VelocityChange, 1, {0, 0, -5}},
        {"impulse divides by mass", {1, 0, 0}, 0, ForceMode::Impulse, 2, {2.5f, 0, 0}},
        {"velocity change ignores mass", {1, 0, 0}, 0, ForceMode::VelocityChange, 2, {5, 0, 0}},
        {"upwards modifier lifts", {1, 0, 0}, 1, ForceMode::VelocityChange, 1, {5 * s, 5 * s, 0}},
        {"at the centre pushes up", {0, 0, 0}, 0, ForceMode::VelocityChange, 1, {0, 10, 0}},
        {"edge", {2, 0, 0}, 0, ForceMode::VelocityChange, 1, {0, 0, 0}},
        {"outside", {0, 3, 0}, 0, ForceMode::VelocityChange, 1, {0, 0, 0}},
    };
    for (const ExplosionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* body = BoxBody(c.name, c.bodyAt, glm::vec3(0.2f));
        body->SetMass(c.mass);
        body->AddExplosionForce(10.0f, {0, 0, 0}, 2.0f, c.upwards, c.mode);
        // The velocity is read with no step in between, so gravity has had no time to add to it.
        glm::vec3 v = body->LinearVelocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-4f);
        Destroy(&body->Owner());
        world_.Step();
    }
}

TEST_F(Bodies, ForceModesOverOneStep) {
    // From rest, no gravity, mass 2, a push of 4 and a step of 0.5 s: force and acceleration
    // act over the step, impulse and velocity change at once. (Speeds stay above the sleeping
    // threshold, under which a body left alone would be put to sleep.)
    struct Case {
        ForceMode mode;
        float expectedSpeed;
    };
    // Force gives 4 / 2 * 0.5 = 1, acceleration leaves the mass out and gives 4 * 0.5 = 2, impulse
    // leaves the time out and gives 4 / 2 = 2, and velocity change is the bare 4.
    const Case cases[] = {{ForceMode::Force, 1.0f},
                          {ForceMode::Acceleration, 2.0f},
                          {ForceMode::Impulse, 2.0f},
                          {ForceMode::VelocityChange, 4.0f}};
    Physics().SetAutoSimulation(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* body = BoxBody("Body", {0, 10, 0});
        body->SetUseGravity(false);
        body->SetMass(2.0f);
        body->AddForce({4, 0, 0}, c.mode);
        Physics().Simulate(0.5f);
        EXPECT_NEAR(body->LinearVelocity().x, c.expectedSpeed, 1e-4f);
        Physics().Simulate(0.5f);  // continuous modes do not carry over to the next step
        EXPECT_NEAR(body->LinearVelocity().x, c.expectedSpeed, 1e-4f);
        Destroy(&body->Owner());
        world_.Step();
    }
}

TEST_F(Bodies, KinematicBodiesIgnoreForces) {
    Physics().SetAutoSimulation(false);
    // The dynamic run is the control: it shows that the same pushes do move and turn a body, so
    // the stillness of the kinematic one means something.
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        Rigidbody* body = BoxBody("Body", {0, 5, 0});
        body->SetUseGravity(false);
        body->SetIsKinematic(kinematic);
        body->AddForce({0, 0, 100}, ForceMode::Force);
        body->AddForce({0, 0, 1}, ForceMode::Impulse);
        body->AddForce({0, 0, 1}, ForceMode::VelocityChange);
        body->AddForce({0, 0, 1}, ForceMode::Acceleration);
        body->AddTorque({0, 5, 0}, ForceMode::Impulse);
        // The blast starts one unit behind the body, so it pushes along +z like the forces above
        // and adds to them.
        body->AddExplosionForce(10.0f, {0, 5, -1}, 3.0f, 0.0f, ForceMode::Impulse);
        for (int i = 0; i < 10; ++i) Physics().Simulate(0.02f);
        glm::vec3 p = body->GetTransform().Position();
        if (kinematic) {
            EXPECT_EQ(p, glm::vec3(0, 5, 0));
            EXPECT_EQ(body->LinearVelocity(), glm::vec3(0));
            EXPECT_EQ(body->AngularVelocity(), glm::vec3(0));
        } else {
            EXPECT_GT(p.z, 0.5f);
            EXPECT_GT(glm::length(body->AngularVelocity()), 0.1f);
        }
        Destroy(&body->Owner());
        world_.Step();
    }
}

TEST_F(Bodies, SwitchingKinematicLetsTheBodyFallAgainFromRest) {
    Physics().SetAutoSimulation(false);
    Rigidbody* body = BoxBody("Body", {0, 5, 0});
    body->SetIsKinematic(true);
    for (int i = 0; i < 10; ++i) {  // a tween carries it sideways
        body->GetTransform().SetPosition({0.5f * (i + 1), 5, 0});
        Physics().Simulate(0.02f);
    }
    EXPECT_EQ(body->GetTransform().Position(), glm::vec3(5, 5, 0));
    // The carry covered 0.5 in each 0.02 s step, which is 25 units a second. None of that may
    // remain as velocity, or the next step would take x to about 5.5.
    body->SetIsKinematic(false);
    EXPECT_EQ(body->LinearVelocity(), glm::vec3(0));
    Physics().Simulate(0.02f);
    glm::vec3 p = body->GetTransform().Position();
    EXPECT_NEAR(p.x, 5.0f, 1e-4f);
    EXPECT_LT(p.y, 5.0f);
}

TEST_F(Bodies, KinematicBodyPushesWhatItMovesInto) {
    Physics().SetAutoSimulation(false);
    WalledBoard(10);
    Rigidbody* pusher = BoxBody("Pusher", {-3, 0.5f, 0});
    pusher->SetIsKinematic(true);
    Rigidbody* box = BoxBody("Box", {0, 0.5f, 0});
    for (int i = 0; i < 100; ++i) {
        pusher->GetTransform().SetPosition({-3 + 0.05f * (i + 1), 0.5f, 0});
        Physics().Simulate(0.02f);
    }
    // The pusher's centre goes from -3 to 2 and touches the unit box on reaching -1. A box kept
    // ahead of it ends near x = 3, so the limit of 1.5 leaves plenty of slack.
    EXPECT_GT(box->GetTransform().Position().x, 1.5f);
}

TEST_F(Bodies, SleepingBodyStaysUntilWoken) {
    Physics().SetAutoSimulation(false);
    Rigidbody* body = BoxBody("Body", {0, 5, 0});
    // One step first gives the body some downward speed, so holding still afterwards shows that
    // sleep stops even a falling body in mid-air.
    Physics().Simulate(0.02f);
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    glm::vec3 before = body->GetTransform().Position();
    for (int i = 0; i < 10; ++i) Physics().Simulate(0.02f);
    EXPECT_EQ(body->GetTransform().Position(), before);
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
    for (int i = 0; i < 10; ++i) Physics().Simulate(0.02f);
    // Ten steps from rest drop a body by 9.81 * 0.0004 * 55, about 0.22, well past the 0.1 asked
    // for.
    EXPECT_LT(body->GetTransform().Position().y, before.y - 0.1f);
}

TEST_F(Bodies, DragSlowsABodyByTheExponentialRate) {
    Physics().SetAutoSimulation(false);
    Rigidbody* body = BoxBody("Body", {0, 5, 0});
    body->SetUseGravity(false);
    body->SetDrag(0.5f);
    body->SetLinearVelocity({4, 0, 0});
    for (int i = 0; i < 50; ++i) Physics().Simulate(0.02f);  // one second
    // The expected speed is about 2.426. Scaling by (1 - 0.5 * 0.02) in each step would give about
    // 2.420, which the tolerance of 0.001 rejects.
    EXPECT_NEAR(body->LinearVelocity().x, 4.0f * std::exp(-0.5f), 1e-3f);
}

TEST_F(Bodies, AutomaticSteppingFollowsTheFixedStepAndCanBeTurnedOff) {
    Rigidbody* body = BoxBody("Body", {0, 10, 0});
    // The drop comes to about 5.00, while the continuous formula g t^2 / 2 gives 4.905; the
    // tolerance of 0.02 tells the two apart.
    world_.RunFor(1.0);  // 50 fixed steps of 0.02 s
    // Semi-implicit Euler: drop = g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(body->GetTransform().Position().y, 10.0f - 9.81f * 0.0004f * 50 * 51 / 2, 0.02f);
    Physics().SetAutoSimulation(false);
    glm::vec3 held = body->GetTransform().Position();
    world_.RunFor(1.0);
    EXPECT_EQ(body->GetTransform().Position(), held);
    // A manual step still works while automatic stepping is off, and the fall goes on from the
    // held position.
    Physics().Simulate(0.02f);
    EXPECT_LT(body->GetTransform().Position().y, held.y);
}

TEST_F(Bodies, GravityFollowsTheWorldAndTheBodySwitch) {
    Physics().SetAutoSimulation(false);
    Physics().SetGravity({0, 0, -9.81f});  // a board lying face up to a camera above
    Rigidbody* falls = BoxBody("Falls", {0, 0, 10});
    Rigidbody* floats = BoxBody("Floats", {5, 0, 10});
    floats->SetUseGravity(false);
    for (int i = 0; i < 10; ++i) Physics().Simulate(0.02f);
    EXPECT_LT(falls->GetTransform().Position().z, 9.9f);
    // The y check shows that the new gravity replaces the old downward pull instead of being added
    // to it.
    EXPECT_NEAR(falls->GetTransform().Position().y, 0.0f, 1e-5f);
    EXPECT_EQ(floats->GetTransform().Position(), glm::vec3(5, 0, 10));
}
