// Input scripts: commands reach the engine's input in frames, errors name their line.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/script/InputScript.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {
// Runs the script against the world's frame loop until it ends (or a limit).
int RunScript(engine::testing::TestWorld& world, InputScript& script, int maxFrames = 10000) {
    int frames = 0;
    while (frames < maxFrames) {
        script.Update(world.GetEngine().GetTime().UnscaledTime());
        if (script.Finished()) break;
        world.Step();
        ++frames;
    }
    return frames;
}
}  // namespace

TEST(InputScriptTest, TapsWaitsAndDumpsInOrder) {
    engine::testing::TestWorld world;
    InputScript script;
    std::vector<std::string> dumps;
    int downs = 0, ups = 0;
    InputScript::Hooks hooks;
    hooks.describe = [&] { return nlohmann::json{{"downs", downs}, {"ups", ups}}; };
    hooks.write = [&](const std::string& s) { dumps.push_back(s); };
    hooks.locate = [](const std::string& path, std::string& error) -> std::optional<glm::vec2> {
        if (path == "Panel/Button_Ok") return glm::vec2(100, 200);
        error = "no visible object";
        return std::nullopt;
    };
    script.AddBuiltins(hooks);
    script.Load("tap 5 6\ndump\nclick Panel/Button_Ok\n# a comment\nwait 1\ndump\n");

    // Count edges as the game would see them, once per frame.
    struct Counter : Component {
        int* downs;
        int* ups;
        glm::vec2* last;
        void OnUpdate() override {
            if (Input::Get().PointerWentDown()) { ++*downs; *last = Input::Get().PointerPosition(); }
            if (Input::Get().PointerWentUp()) ++*ups;
        }
    };
    glm::vec2 last{0};
    auto* c = GameObject::Create("Counter")->AddComponent<Counter>();
    c->downs = &downs;
    c->ups = &ups;
    c->last = &last;

    int frames = RunScript(world, script);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0], R"({"downs":1,"ups":1})");
    EXPECT_EQ(dumps[1], R"({"downs":2,"ups":2})");
    EXPECT_EQ(last, glm::vec2(100, 200));
    EXPECT_GE(frames, 60);  // the wait let a second of frames pass
}

TEST(InputScriptTest, BadLinesFailWithTheirLineNumber) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\nfly away\n", 2, "unknown command 'fly'"},
        {"wait soon\n", 1, "'soon' is not a number"},
        {"tap 1\n", 1, "expected 2 argument(s)"},
        {"\n\nclick Missing/Thing\n", 3, "click Missing/Thing: not found"},
    };
    for (const Case& c : cases) {
        engine::testing::TestWorld world;
        InputScript script;
        InputScript::Hooks hooks;
        hooks.locate = [](const std::string&, std::string& error) -> std::optional<glm::vec2> {
            error = "not found";
            return std::nullopt;
        };
        script.AddBuiltins(hooks);
        try {
            script.Load(c.text);
            RunScript(world, script);
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}
