// Input scripts: commands reach the engine's input in frames, errors name their line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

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
        {"tap nan 5\n", 1, "tap: 'nan' is not a number"},
        {"tap 5 inf\n", 1, "tap: 'inf' is not a number"},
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

// A wait takes a finite number of seconds from 0 to a day; anything else refuses the script at
// its line when it loads, before a frame runs, so no script can wait forever or take nan as 0.
TEST(InputScriptTest, AWaitOutsideZeroToADayIsRefusedWhenTheScriptLoads) {
    const char* refused[] = {"nan", "-nan", "NaN", "inf", "-inf", "infinity", "1e300", "1e400", "86400.5",
                             "-1",  "-0.5", "1e-320", "4.9e-324", "2.2e-308", "0x10", "+1", "1s", ""};
    for (const char* value : refused) {
        SCOPED_TRACE(value);
        InputScript script;
        script.AddBuiltins({});
        try {
            script.Load(std::string("dump\n\nwait ") + value + "\ndump\n");
            ADD_FAILURE() << "loaded";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.Line(), 3);
            if (std::string(value).empty())
                EXPECT_NE(std::string(e.what()).find("wait: expected 1 argument(s), got 0"), std::string::npos) << e.what();
            else if (std::string(e.what()).find("is not a number of seconds from 0 to 86400") == std::string::npos)
                EXPECT_NE(std::string(e.what()).find("wait: '" + std::string(value) + "' is not a number"), std::string::npos)
                    << e.what();
        }
    }
    for (const char* value : {"0", "0.0", "1e-3", "2.5", "86400", "3e2"}) {
        SCOPED_TRACE(value);
        InputScript script;
        script.AddBuiltins({});
        EXPECT_NO_THROW(script.Load(std::string("wait ") + value + "\n"));
    }
}

// A script file is read as every other file: a regular file of at most 1 MiB, refused at once
// (never waiting for a writer, never reading without end) with the reason.
TEST(InputScriptTest, AScriptFileThatIsNotARegularFileOfAtMostAMebibyteIsRefused) {
    engine::testing::TestWorld world;  // a data folder of its own
    const std::filesystem::path dir = world.DataDir() / "scripts";
    std::filesystem::create_directories(dir);
    const std::string fifo = (dir / "pipe.txt").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir / "big.txt").string();
    std::ofstream(big) << std::string(InputScript::kMaxFileBytes + 1, '#');
    const std::string fine = (dir / "fine.txt").string();
    std::ofstream(fine) << "wait 1\ndump\n";
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {"/dev/zero", "cannot read the script: /dev/zero is not a regular file"},
        {fifo, "cannot read the script: " + fifo + " is not a regular file"},
        {dir.string(), "cannot read the script: " + dir.string() + " is not a regular file"},
        {(dir / "none.txt").string(), "cannot read the script " + (dir / "none.txt").string() + ": no such file"},
        {big, "cannot read the script: " + big + " is 1048577 bytes, more than the 1048576 it may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        InputScript script;
        script.AddBuiltins({});
        try {
            script.LoadFile(c.path);
            ADD_FAILURE() << "loaded";
        } catch (const ScriptFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_EQ(InputScript::ReadFile(fine), "wait 1\ndump\n");
}
