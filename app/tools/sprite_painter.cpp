// The sprite painter: draws the game's UI sprites from their descriptions into one PNG atlas
// with the atlas document the asset store reads.
//   sprite_painter DESCRIPTIONS.json OUT_DIR/NAME
// writes OUT_DIR/NAME.png and OUT_DIR/NAME.json (atlas address "<folder>/NAME" under content/).
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteImages.h"
#include "engine/tables/JsonParse.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sprite_painter DESCRIPTIONS.json OUT_DIR/NAME\n");
        return 2;
    }
    try {
        auto text = engine::ReadFile(argv[1]);
        if (!text) throw std::runtime_error(std::string(argv[1]) + ": cannot be read");
        engine::JsonSyntaxError error;
        auto doc = engine::ParseJsonValue<nlohmann::json>(*text, &error);
        if (!doc) throw std::runtime_error(std::string(argv[1]) + ": malformed JSON at " + error.Describe());
        auto list = engine::ReadSpriteDescriptions(*doc);
        engine::PackedAtlas atlas = engine::PackSpriteAtlas(list);
        std::filesystem::path out(argv[2]);
        std::filesystem::path png = out, json = out;
        png += ".png";
        json += ".json";
        if (!engine::WritePng(png, atlas.image.width, atlas.image.height, atlas.image.pixels.data()))
            throw std::runtime_error(png.string() + ": cannot be written");
        std::ofstream(json) << atlas.Document(png.filename().string()).dump(1) << "\n";
        std::printf("sprite_painter: %zu sprites into %s (%dx%d)\n", atlas.sprites.size(), png.string().c_str(),
                    atlas.image.width, atlas.image.height);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sprite_painter: %s\n", e.what());
        return 1;
    }
}
