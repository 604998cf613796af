#pragma once
// Pixels for sprites. An atlas with an image (a PNG beside its JSON) gives its sprites their
// rectangles of that image; a sprite whose atlas has no image is painted from a description
// (a shape and a colour) instead, so a sprite always has something to show and headless runs
// need no image files.
//
// Descriptions are data (content/sprites/ui_sprites.json, read by the sprite painter tool and
// at load):
//   [ { "name": "Button_Green", "shape": "button", "colour": "#3FB950", "size": [200, 80] }, ... ]
// Shapes: "rect", "panel" (rounded rectangle with a rim), "button" (rounded, shaded lower lip),
// "circle", "ring", "heart", "coin", "clock", "flipper" (a spatula), "dishcover" (a dome lid),
// "avatar" (a face; the number at the end of the name picks the look: Avatar_01..Avatar_06),
// "ad" (a badge reading AD), "star", "check", "cross", "plate", "badge" (a rosette with a check),
// "switch-on" and "switch-off" (a slide switch with its knob right or left).
// A sprite with no description gets a shape guessed from its name and a colour from a hash of it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"

namespace engine {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // rows from the top, 4 bytes a pixel
    bool Empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 At(int x, int y) const;
};

struct SpriteDescription {
    std::string name;
    std::string shape = "panel";
    Color colour{1, 1, 1, 1};
    glm::ivec2 size{128, 128};
};

// Reads a list of descriptions; throws std::runtime_error naming the entry on bad data.
std::vector<SpriteDescription> ReadSpriteDescriptions(const nlohmann::json& list);
// The description the painter falls back on for a sprite nobody described.
SpriteDescription GuessSpriteDescription(const std::string& name, glm::ivec2 size = {128, 128});
// Paints a description at its size.
RgbaImage PaintSprite(const SpriteDescription& description);
// Reads a PNG (or any image stb_image knows) as RGBA; empty when it cannot.
RgbaImage LoadImageFile(const std::filesystem::path& path);

// Descriptions painted and packed into one atlas image (the sprite painter tool's work):
// rows of sprites 2 pixels apart, `width` wide, the height rounded up to a power of two.
struct PackedAtlas {
    RgbaImage image;
    struct Entry {
        std::string name;
        glm::ivec4 rect;  // x, y, width, height in pixels from the image's top left
    };
    std::vector<Entry> sprites;
    // The atlas document the asset store reads: { "image": imageName, "sprites": [ { name, rect } ] }.
    nlohmann::json Document(const std::string& imageName) const;
};
PackedAtlas PackSpriteAtlas(const std::vector<SpriteDescription>& descriptions, int width = 1024);

// ---- part and assembly icons --------------------------------------------------------------
// A part's icon is its meshes drawn from a three-quarter view above, fitted to a square with a
// transparent background, on the GL backend (offscreen). On any other backend (headless) the
// icon is a placeholder: a disk of the meshes' main colour.
class GameObject;
class Template;
struct IconMesh {
    glm::mat4 world{1.0f};  // relative to the tree's root
    std::shared_ptr<const Mesh> mesh;
    Color color{1, 1, 1, 1};
};
// The meshes of an object tree (a template's prototype, or a live object), inactive ones too.
std::vector<IconMesh> CollectIconMeshes(const GameObject& root);
// Call between frames (at load), never from inside a render pass: on the GL backend it uses the
// frame target, which the next frame sizes back to the screen.
RgbaImage RenderIcon(RenderBackend& backend, const std::vector<IconMesh>& meshes, int size = 128);
RgbaImage RenderTemplateIcon(RenderBackend& backend, const Template& part, int size = 128);

// Textures for sprites on one backend, each atlas image uploaded once.
class SpriteImages {
public:
    struct Texture {
        TextureHandle handle = 0;
        glm::vec4 uv{0, 0, 1, 1};  // the sprite's rectangle: u0, v0, u1, v1, v from the image top
    };

    // Descriptions for painted sprites, by name (later ones replace earlier ones).
    void AddDescriptions(const std::vector<SpriteDescription>& descriptions);
    // Loads ui_sprites.json-style descriptions from a file if it exists; false otherwise.
    bool LoadDescriptionsFile(const std::filesystem::path& file);
    // A ready image for a sprite name (part icons rendered from templates), used before painting.
    void SetImage(const std::string& spriteName, RgbaImage image);
    // The icon of a part or assembly template under a sprite name, rendered once and kept:
    // a second call for the same name does nothing.
    void SetTemplateIcon(const std::string& spriteName, RenderBackend& backend, const Template& part, int size = 128);
    bool HasImage(const std::string& spriteName) const { return images_.count(spriteName) > 0; }

    // The texture for a sprite on `backend` (switching backends forgets the old textures).
    Texture Get(RenderBackend& backend, const Sprite& sprite);
    // Where an atlas's image file is: beside the atlas document in the content folder.
    static std::filesystem::path ImageFile(const Sprite& sprite);

    int UploadedTextures() const { return static_cast<int>(textures_.size()); }
    // Destroys every texture made on the backend (call while it still lives).
    void Forget();

private:
    struct Entry {
        TextureHandle handle = 0;
        glm::ivec2 size{0, 0};
    };
    RenderBackend* backend_ = nullptr;
    std::map<std::string, Entry> textures_;  // "image:<file>" or "sprite:<atlas>/<name>"
    std::map<std::string, SpriteDescription> descriptions_;
    std::map<std::string, RgbaImage> images_;
};

}  // namespace engine
