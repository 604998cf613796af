// Ease selectors, keyframe curves and arc-length paths on their own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Path.h"

using namespace engine;

namespace {
constexpr float kEps = 1e-4f;

float Dist(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b); }
}  // namespace

// Casting each integer below Count relies on the enum values running from zero without gaps. Unset
// is part of the range, so it has to meet the same end values and survive the trip through its
// name.
TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_NEAR(EvaluateEase(e, 0.0f), 0.0f, kEps);
        EXPECT_NEAR(EvaluateEase(e, 1.0f), 1.0f, kEps);
        // Just inside the ends the curve is continuous with them.
        EXPECT_NEAR(EvaluateEase(e, 1e-5f), 0.0f, 1e-2f);
        // Both near-end checks need more room than kEps because some eases are steep at an end:
        // OutCirc at 1e-5 is already sqrt(1 - (1 - 1e-5)^2), about 0.0045.
        EXPECT_NEAR(EvaluateEase(e, 1.0f - 1e-5f), 1.0f, 1e-2f);
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
}

TEST(Ease, Midpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The expected values come from the closed formulas. InExpo at 0.5 is 2^(10 * -0.5) = 0.03125,
    // OutQuint is 1 - 0.5^5 = 0.96875, and OutElastic at 0.1 is 1 + 2^-1 * sin(30 degrees) = 1.25.
    // In and Out partners mirror each other, so at 0.5 they add up to 1, as 0.234375 and 0.765625
    // do for Bounce.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Unset, 0.5f, 0.75f},  // evaluates as the stock default
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.0f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.1f, 1.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f);
    }
}

// The two readers treat bad input differently: EaseFromInt turns an out-of-range number into
// Unset, while JSON throws for the same 999 and for an unknown name. Writing to JSON gives the
// name, not the number.
TEST(Ease, SelectorsFromSettingsAndJson) {
    EXPECT_EQ(EaseFromInt(0), Ease::Unset);
    EXPECT_EQ(EaseFromInt(1), Ease::Linear);
    EXPECT_EQ(EaseFromInt(6), Ease::OutQuad);
    EXPECT_EQ(EaseFromInt(-3), Ease::Unset);
    EXPECT_EQ(EaseFromInt(999), Ease::Unset);
    EXPECT_EQ(nlohmann::json("OutBounce").get<Ease>(), Ease::OutBounce);
    EXPECT_EQ(nlohmann::json(5).get<Ease>(), Ease::InQuad);
    EXPECT_THROW(nlohmann::json("Wobbly").get<Ease>(), std::invalid_argument);
    EXPECT_THROW(nlohmann::json(999).get<Ease>(), std::invalid_argument);
    EXPECT_EQ(nlohmann::json(Ease::InOutBack), nlohmann::json("InOutBack"));
}

// Times outside the keys return the nearest end value, so -2 gives 0 and 7 gives 1. At 0.25 the
// flat-tangent formula gives 0.1875 - 0.03125 = 0.15625.
TEST(AnimationCurve, HermiteBetweenKeysAndHeldEnds) {
    AnimationCurve s = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(s.Evaluate(0.0f), 0.0f, kEps);
    EXPECT_NEAR(s.Evaluate(0.5f), 0.5f, kEps);
    EXPECT_NEAR(s.Evaluate(0.25f), 0.15625f, kEps);  // flat tangents: 3t^2 - 2t^3
    EXPECT_NEAR(s.Evaluate(1.0f), 1.0f, kEps);
    EXPECT_NEAR(s.Evaluate(-2.0f), 0.0f, kEps);
    EXPECT_NEAR(s.Evaluate(7.0f), 1.0f, kEps);

    // The arguments are start time, start value, end time, end value. The slope is (6 - 2) / 2 =
    // 2, so 0.5 gives 2 + 1 = 3.
    AnimationCurve line = AnimationCurve::Linear(0.0f, 2.0f, 2.0f, 6.0f);
    EXPECT_NEAR(line.Evaluate(0.5f), 3.0f, kEps);
    EXPECT_NEAR(line.Evaluate(1.5f), 5.0f, kEps);

    // Tangents shape the segment: a steep start overshoots the middle.
    AnimationCurve steep({{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // The first key's outgoing tangent of 4 adds 4 * 0.147 = 0.588 to the flat curve's 0.216,
    // about 0.80 at 0.3. The next line checks that flat curve on its own.
    EXPECT_GT(steep.Evaluate(0.3f), 0.75f);
    EXPECT_LT(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.3f), 0.25f);

    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

TEST(AnimationCurve, ReadsEveryJsonKeyFormAndBareKeysMakeAPolyline) {
    // Every form describes the same peak, 0 to 2 and back to 0, so one set of checks serves them
    // all.
    const char* docs[] = {
        R"([{"time":0,"value":0},{"time":1,"value":2},{"time":2,"value":0}])",
        R"({"keys":[{"t":0,"v":0},{"t":1,"v":2},{"t":2,"v":0}]})",
        R"([[0,0],[1,2],[2,0]])",
        R"([[2,0],[0,0],[1,2]])",  // unsorted keys are sorted
    };
    for (const char* doc : docs) {
        SCOPED_TRACE(doc);
        auto c = nlohmann::json::parse(doc).get<AnimationCurve>();
        ASSERT_EQ(c.Keys().size(), 3u);
        EXPECT_NEAR(c.Evaluate(0.5f), 1.0f, kEps);
        EXPECT_NEAR(c.Evaluate(1.0f), 2.0f, kEps);
        // Three quarters of the way down from 2 to 0 is 0.5. EvaluateStep instead holds the value
        // of the last key reached, so it still gives 2 here and gives 0 just before the key at 1.
        EXPECT_NEAR(c.Evaluate(1.75f), 0.5f, kEps);
        EXPECT_NEAR(c.EvaluateStep(1.75f), 2.0f, kEps);
        EXPECT_NEAR(c.EvaluateStep(0.99f), 0.0f, kEps);
    }
    // The third and fourth numbers are tangents. Zeros there bend the segment to 0.15625 at 0.25,
    // where bare keys would give a straight 0.25.
    auto withTangents = nlohmann::json::parse(R"([[0,0,0,0],[1,1,0,0]])").get<AnimationCurve>();
    EXPECT_NEAR(withTangents.Evaluate(0.25f), 0.15625f, kEps);
    // A curve written out reads back the same.
    auto again = nlohmann::json(withTangents).get<AnimationCurve>();
    EXPECT_NEAR(again.Evaluate(0.25f), 0.15625f, kEps);

    // In turn: an object without keys, a key with a time but no value in both array and object
    // form, text in place of a time, and a document that is neither array nor object. All must
    // surface as invalid_argument, not as the JSON library's own exception types.
    const char* bad[] = {R"({"nokeys":[]})", R"([[0]])", R"([{"time":0}])", R"([["a",1]])", R"(3)"};
    for (const char* doc : bad) {
        SCOPED_TRACE(doc);
        EXPECT_THROW(nlohmann::json::parse(doc).get<AnimationCurve>(), std::invalid_argument);
    }
}

TEST(Path, CatmullRomPassesThroughEveryPoint) {
    std::vector<glm::vec3> pts = {{0, 0, 0}, {1, 2, 0}, {4, 2, 1}, {5, -1, 3}};
    Path path(PathType::CatmullRom, pts, 100);
    ASSERT_EQ(path.SegmentCount(), 3);
    // A whole-number parameter i lands on point i, since each of the three segments spans one unit
    // of parameter.
    for (int i = 0; i < 4; ++i) EXPECT_LT(Dist(path.PointAtParameter(static_cast<float>(i)), pts[i]), kEps) << i;
    EXPECT_LT(Dist(path.PointAt(0.0f), pts.front()), kEps);
    EXPECT_LT(Dist(path.PointAt(1.0f), pts.back()), kEps);
    // Walking by arc length meets each inner point on the way.
    for (int i = 1; i < 3; ++i) {
        float best = 1e9f;
        // The straight distances between the points add up to about 9.1, so 2001 samples lie
        // roughly 0.005 apart and one of them must come within 0.01 of each inner point.
        for (int k = 0; k <= 2000; ++k) best = std::min(best, Dist(path.PointAt(k / 2000.0f), pts[i]));
        EXPECT_LT(best, 0.01f) << i;
    }
}

TEST(Path, CubicBezierEndsAndControlPoints) {
    glm::vec3 s{0, 0, 0}, c1{0, 4, 0}, c2{4, 4, 0}, e{4, 0, 0};
    // The points are start, two controls and end, which make one segment. Its middle works out to
    // (2, 3, 0), so the controls pull the curve without lying on it.
    Path path(PathType::CubicBezier, {s, c1, c2, e}, 10);
    ASSERT_EQ(path.SegmentCount(), 1);
    EXPECT_LT(Dist(path.PointAt(0.0f), s), kEps);
    EXPECT_LT(Dist(path.PointAt(1.0f), e), kEps);
    // The curve's middle is (s + 3 c1 + 3 c2 + e) / 8.
    EXPECT_LT(Dist(path.PointAtParameter(0.5f), (s + 3.0f * c1 + 3.0f * c2 + e) / 8.0f), kEps);
    // Controls on the segment keep the curve on it.
    Path straight(PathType::CubicBezier, {s, {1, 0, 0}, {3, 0, 0}, e}, 10);
    for (int k = 0; k <= 10; ++k) EXPECT_NEAR(straight.PointAt(k / 10.0f).y, 0.0f, kEps);
    // The controls at 1 and 3 are symmetric about 2, so half of the length is also the middle of
    // the segment.
    EXPECT_NEAR(straight.PointAt(0.5f).x, 2.0f, 0.01f);

    // Three points cannot make a start, two controls and an end, and a path needs at least one
    // point. Both are rejected in the constructor.
    EXPECT_THROW(Path(PathType::CubicBezier, {s, c1, e}, 10), std::invalid_argument);
    EXPECT_THROW(Path(PathType::CatmullRom, {}, 10), std::invalid_argument);
}

TEST(Path, ProgressMovesAtConstantSpeed) {
    // Segments of very different lengths: a parameter walk would rush through the long one.
    struct Case {
        PathType type;
        std::vector<glm::vec3> pts;
    };
    const Case cases[] = {
        {PathType::CatmullRom, {{0, 0, 0}, {0.5f, 0, 0}, {10, 3, 0}, {11, 3, 2}}},
        {PathType::CubicBezier, {{0, 0, 0}, {0, 5, 0}, {1, 5, 0}, {8, 0, 0}}},
        {PathType::Linear, {{0, 0, 0}, {1, 0, 0}, {1, 9, 0}}},
    };
    for (const auto& c : cases) {
        Path path(c.type, c.pts, 100);
        const int steps = 50, sub = 20;
        // The linear case shows what this catches. Its length is 10, so each step should cover
        // 0.2; walking by parameter would give half of the steps to the short side, moving 0.04
        // per step there and 0.36 on the long side.
        float expected = path.Length() / steps;
        for (int k = 0; k < steps; ++k) {
            // The distance travelled along the curve during one progress step.
            float d = 0;
            // Summing 20 short chords follows the bend of the curve. A single chord per step would
            // cut corners and measure too little.
            for (int j = 0; j < sub; ++j) {
                float a = (k + static_cast<float>(j) / sub) / steps;
                float b = (k + static_cast<float>(j + 1) / sub) / steps;
                d += Dist(path.PointAt(a), path.PointAt(b));
            }
            EXPECT_NEAR(d, expected, expected * 0.03f) << "type " << static_cast<int>(c.type) << " step " << k;
        }
    }
}

// One point makes no segments, and two equal points make a segment of zero length, so there is no
// distance to divide progress over. PointAt must still return the point in both cases.
TEST(Path, DegeneratePaths) {
    Path single(PathType::CatmullRom, {{1, 2, 3}}, 10);
    EXPECT_EQ(single.SegmentCount(), 0);
    EXPECT_LT(Dist(single.PointAt(0.5f), {1, 2, 3}), kEps);
    Path still(PathType::CatmullRom, {{1, 1, 1}, {1, 1, 1}}, 10);
    EXPECT_EQ(still.Length(), 0.0f);
    EXPECT_LT(Dist(still.PointAt(1.0f), {1, 1, 1}), kEps);
}
