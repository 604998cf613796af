// Documents no reader may be brought down by: nesting far deeper than any content and numbers
// beyond a double, given to every content reader (JSON documents such as animator controllers
// and settings, templates, scene documents, sprite atlases, clip lists, and the sound, haptic and
// sprite description files). Each is refused with the file, the JSON path and the position.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneDocument.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteImages.h"
#include "engine/testing/TestWorld.h"

#include "../../support/DeepJson.h"

using namespace engine;
using ::testing::HasSubstr;

namespace {

using deep_json::Arrays;
using deep_json::Objects;

// The 129th open bracket is the first one refused, and the positions expected in Shapes() follow
// from that.
const std::string kTooDeep = "nesting deeper than 128 levels";

// The shapes of hostile nesting; `{}` in `within` is where the deep part goes in a document
// that is otherwise valid for the reader.
struct Shape {
    const char* name;
    // Builds the document text. The shapes that are deep at the top ignore `within`.
    std::function<std::string(const std::string& within)> make;
    // The shapes set inside a valid document give just the line, since the column there depends on
    // the reader's own text.
    const char* line;  // the position the message gives
};
// With arrays a level takes one character, so the 129th bracket is at column 129. With objects the
// expected column fits five characters a level: 128 * 5 + 1 = 641. The expected place is the same
// for 200 levels and for 100000, as reading stops at the limit and not at the end of the text.
const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = {
        {"arrays deep at the top", [](const std::string&) { return Arrays(200); }, "line 1, column 129"},
        {"objects deep at the top", [](const std::string&) { return Objects(200); }, "line 1, column 641"},
        {"a hundred thousand arrays", [](const std::string&) { return Arrays(100000); }, "line 1, column 129"},
        {"a hundred thousand objects", [](const std::string&) { return Objects(100000); }, "line 1, column 641"},
        {"arrays deep inside a valid document",
         [](const std::string& within) {
             std::string doc = within;
             return doc.replace(doc.find("{}"), 2, Arrays(100000));
         },
         "line 2"},
        {"objects deep inside a valid document",
         [](const std::string& within) {
             std::string doc = within;
             return doc.replace(doc.find("{}"), 2, Objects(100000));
         },
         "line 2"},
    };
    return shapes;
}

// The members are public because the loaders in the tables call LoadError through a
// HostileDocuments reference, which a derived test class could not do with protected members.
class HostileDocuments : public ::testing::Test {
public:
    HostileDocuments() {
        // The documents are written at run time to a folder under the world's data directory,
        // which becomes the content path, so the addresses below resolve to these files.
        content_ = world.DataDir() / "hostile-content";
        std::filesystem::create_directories(content_);
        world.GetEngine().GetPlatform().SetContentPath(content_);
        AssetStore::Get();
    }
    std::filesystem::path Write(const std::string& file, const std::string& text) {
        std::filesystem::path p = content_ / file;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a load starts. Binary mode keeps each line break a single character.
        std::ofstream(p, std::ios::binary) << text;
        // The tests write the same file again for every shape, so anything cached for its address
        // must go before the next load.
        AssetStore::Get().Clear();
        return p;
    }
    // The message a load of the address as T fails with ("" when it loads).
    template <class T>
    std::string LoadError(const std::string& address) {
        // Just AssetError is turned into text. Another kind of exception leaves the helper and
        // fails the test.
        try {
            AssetStore::Get().Load<T>(address);
        } catch (const AssetError& e) {
            return e.what();
        }
        // An empty message contains none of the expected parts, so a document that loads by
        // mistake fails the checks.
        return {};
    }

    // Declared before `world` and so destroyed after it, which lets it still capture what is
    // logged while the world shuts down.
    LogCapture log;
    engine::testing::TestWorld world;
    std::filesystem::path content_;
};

struct StoreReader {
    const char* name;
    const char* file;
    std::string within;  // a valid document of the reader's kind with "{}" where the deep part goes
    // Takes the fixture as an argument, so the table entries need no capture and each can name its
    // own asset type.
    std::function<std::string(HostileDocuments&)> load;
};

}  // namespace

TEST_F(HostileDocuments, EveryStoreReaderRefusesDeepNestingWithFileAndPlace) {
    // The address given to each loader is the file name without ".json". The two must be changed
    // together, or the load fails for a missing file and not for the nesting.
    const std::vector<StoreReader> readers = {
        {"a JSON document (animator controller)", "animators/Deep.json",
         "{\"layers\": [{\"name\": \"Base\",\n \"states\": {}}]}",
         [](HostileDocuments& t) { return t.LoadError<JsonDocument>("animators/Deep"); }},
        {"a template", "UI/Deep.json",
         "{\"name\": \"Root\", \"children\": [{\"name\": \"A\",\n \"components\": [{\"type\": \"Image\", \"x\": {}}]}]}",
         [](HostileDocuments& t) { return t.LoadError<Template>("UI/Deep"); }},
        {"a scene document", "scenes/Deep.json",
         "{\"name\": \"Deep\", \"objects\": [{\"name\": \"A\",\n \"children\": {}}]}",
         [](HostileDocuments& t) { return t.LoadError<SceneDocument>("scenes/Deep"); }},
        {"a sprite atlas", "Deep.json", "{\"image\": \"a.png\",\n \"sprites\": {}}",
         [](HostileDocuments& t) { return t.LoadError<SpriteAtlas>("Deep"); }},
        {"a clip list", "sounds/Deep.json", "{\"clips\": [\"Click\",\n {\"name\": \"X\", \"volume\": {}}]}",
         [](HostileDocuments& t) { return t.LoadError<ClipList>("sounds/Deep"); }},
    };
    // Five readers with six shapes each make thirty loads. The trace below names the pair that a
    // failed check belongs to.
    for (const StoreReader& r : readers) {
        for (const Shape& shape : Shapes()) {
            SCOPED_TRACE(std::string(r.name) + ", " + shape.name);
            Write(r.file, shape.make(r.within));
            std::string msg = r.load(*this);
            EXPECT_THAT(msg, HasSubstr(std::string(r.file) + ": "));
            // Checked apart from the file name because the JSON path stands between the two and
            // differs from reader to reader.
            EXPECT_THAT(msg, HasSubstr(": malformed JSON at " + std::string(shape.line)));
            EXPECT_THAT(msg, HasSubstr(kTooDeep));
        }
    }
}

TEST_F(HostileDocuments, ANumberBeyondADoubleInATemplateOrSceneIsASyntaxErrorWithItsPlace) {
    // The largest double is about 1.8e308, so 1e400 is valid JSON that cannot be stored. The path
    // ends in /1 because it is the second array element, and column 22 is the last character of
    // the number.
    Write("UI/Huge.json", "{\"name\": \"Root\",\n \"position\": [0, 1e400, 0]}");
    EXPECT_EQ(LoadError<Template>("UI/Huge"),
              "UI/Huge.json: /position/1: malformed JSON at line 2, column 22: number overflow parsing '1e400'");
    // The line break is inside the array, so columns count from the brace that opens the object.
    // The number takes columns 25 to 29, and the last one is reported.
    Write("scenes/Huge.json", "{\"name\": \"Huge\", \"objects\": [\n{\"name\": \"A\", \"scale\": [1e400, 1, 1]}]}");
    EXPECT_EQ(LoadError<SceneDocument>("scenes/Huge"),
              "scenes/Huge.json: /objects/0/scale/0: malformed JSON at line 2, column 29: number overflow "
              "parsing '1e400'");
    // The scene, loaded by name as the game does, fails with the same message.
    try {
        world.GetEngine().Scenes().LoadScene("Huge");
        // Records the failure without leaving the function, unlike FAIL.
        ADD_FAILURE() << "the scene loaded";
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("scenes/Huge.json: /objects/0/scale/0: malformed JSON at line 2"));
    }
}

TEST_F(HostileDocuments, DescriptionFilesRefuseDeepNestingWithTheirPosition) {
    // These readers are given a file path, not an address, so their loaders take the path that
    // Write returns.
    struct FileReader {
        const char* name;
        const char* file;
        std::string within;
        std::function<std::string(const std::filesystem::path&)> load;  // the error it reports
    };
    // Does for loaders that throw what LoadError does for the store: returns the message, or an
    // empty string when nothing was thrown.
    auto thrown = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    };
    const std::vector<FileReader> readers = {
        {"sounds.json", "sounds/sounds.json", "{\"sounds\": [{\"name\": \"Click\",\n \"clips\": {}}]}",
         [&](const std::filesystem::path& p) { return thrown([&] { AudioManager::Get().LoadDefinitionsFile(p); }); }},
        {"haptic clips", "haptics/clips.json", "{\"clips\": [{\"name\": \"Beep\",\n \"segments\": {}}]}",
         [&](const std::filesystem::path& p) { return thrown([&] { Haptics::Get().LoadClipsFile(p); }); }},
        {"sprite descriptions", "sprites/ui_sprites.json", "{\"sprites\": [{\"name\": \"Button\",\n \"shape\": {}}]}",
         [&](const std::filesystem::path& p) {
             SpriteImages images;
             // LoadDescriptionsFile reports by returning false and logging, not by throwing.
             // Clearing first makes the first entry belong to this file and not to an earlier
             // shape.
             log.Clear();
             EXPECT_FALSE(images.LoadDescriptionsFile(p));
             // Returns the first entry. With nothing logged the loop is skipped and the empty
             // string below fails the checks.
             for (const LogEntry& e : log.Entries()) return e.message;
             return std::string();
         }},
    };
    for (const FileReader& r : readers) {
        for (const Shape& shape : Shapes()) {
            SCOPED_TRACE(std::string(r.name) + ", " + shape.name);
            std::filesystem::path p = Write(r.file, shape.make(r.within));
            std::string msg = r.load(p);
            // One unbroken piece: in these messages the position follows the file directly, with
            // no JSON path between them, and the file is given with its full path.
            EXPECT_THAT(msg, HasSubstr(p.string() + ": malformed JSON at " + shape.line));
            EXPECT_THAT(msg, HasSubstr(kTooDeep));
        }
    }
}
