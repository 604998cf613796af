// Screen points and rays through perspective and orthographic cameras.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {
// Checks that a camera's conversions between world, screen and ray agree with each other in
// several poses and both projections, and that its field of view adapts to narrow screens. Each
// CameraCase is one pose run through the same round trip, from a world point to the screen and
// back.
struct CameraCase {
    const char* name;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
};
class CameraRays : public ::testing::TestWithParam<CameraCase> {};
}  // namespace

TEST_P(CameraRays, ScreenPointAndRayAreInverse) {
    engine::testing::TestWorld world;
    world.GetEngine().GetPlatform().SetScreenSize(540, 960);
    GameObject* o = GameObject::Create("Main");
    auto* cam = o->AddComponent<Camera>();
    cam->orthographic = GetParam().orthographic;
    o->GetTransform().SetPosition(GetParam().position);
    o->GetTransform().SetEulerAngles(GetParam().euler);
    o->SetActive(false);  // conversions work through an inactive camera too

    // Built from the camera's own axes, so it lies ahead in every pose, and off centre so that a
    // sideways error shows.
    glm::vec3 target = o->GetTransform().Position() + o->GetTransform().Forward() * 10.0f +
                       o->GetTransform().Right() * 1.5f;
    glm::vec3 screen = cam->WorldToScreenPoint(target);
    // Depth is measured along the forward axis, not as the straight distance, which would be about
    // 10.11 here.
    EXPECT_NEAR(screen.z, 10.0f, 1e-3);
    Ray ray = cam->ScreenPointToRay(glm::vec2(screen));
    // The target lies on the ray.
    glm::vec3 toTarget = target - ray.origin;
    // The point of the ray nearest the target; this projection holds only for a direction of unit
    // length.
    glm::vec3 closest = ray.origin + ray.direction * glm::dot(toTarget, ray.direction);
    EXPECT_NEAR(glm::length(closest - target), 0.0f, 1e-3);
    glm::vec3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::length(back - target), 0.0f, 1e-2);

    // The screen centre looks straight ahead.
    Ray centre = cam->ScreenPointToRay({270, 480});
    EXPECT_NEAR(glm::dot(centre.direction, o->GetTransform().Forward()), 1.0f, 1e-4);
}

// The names given by the lambda become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraRays,
                         ::testing::Values(CameraCase{"perspective", false, {0, 10, -5}, {60, 0, 0}},
                                           CameraCase{"orthographic", true, {2, 3, 4}, {0, 30, 0}},
                                           CameraCase{"topDown", false, {0, 20, 0}, {90, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraFit, ANarrowerScreenKeepsTheViewsWidth) {
    engine::testing::TestWorld world;
    auto* cam = GameObject::Create("Main")->AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->fitWidthAspect = 0.5625f;
    auto halfWidthAt1 = [&] {
        // The x of the screen's right edge at distance 1.
        Ray r = cam->ScreenPointToRay({cam->ScreenSize().x, cam->ScreenSize().y / 2});
        // Dividing by z scales the ray to distance 1; it works because this camera is unrotated
        // and looks along z.
        return r.direction.x / r.direction.z;
    };
    world.GetEngine().GetPlatform().SetScreenSize(1080, 1920);  // the reference aspect
    float reference = halfWidthAt1();
    EXPECT_FLOAT_EQ(cam->EffectiveFieldOfView(), 60.0f);
    world.GetEngine().GetPlatform().SetScreenSize(1080, 2400);  // a longer phone
    // The aspect drops from 0.5625 to 0.45, so keeping the half width of tan(30°) * 0.5625 = 0.325
    // takes a vertical angle of about 71.6 degrees.
    EXPECT_GT(cam->EffectiveFieldOfView(), 60.0f);
    EXPECT_NEAR(halfWidthAt1(), reference, 1e-4);
    world.GetEngine().GetPlatform().SetScreenSize(1536, 2048);  // a wider tablet: as set
    EXPECT_FLOAT_EQ(cam->EffectiveFieldOfView(), 60.0f);
}
