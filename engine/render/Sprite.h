#pragma once
// Named sprites grouped in atlases. An atlas may name its sprites before it has an image; the
// renderer fills in pixels when it has them.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Sprite {
    std::string name;
    std::string atlas;
    glm::vec4 rect{0, 0, 0, 0};  // x, y, width, height in the atlas image, pixels
    std::string imagePath;       // the atlas image file, when there is one
};

class SpriteAtlas {
public:
    SpriteAtlas() = default;
    explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void Add(Sprite sprite) {
        sprite.atlas = name_;
        sprites_.push_back(std::make_shared<const Sprite>(std::move(sprite)));
    }
    // None when the atlas has no sprite of that name.
    std::shared_ptr<const Sprite> GetSprite(const std::string& name) const {
        for (auto& s : sprites_)
            if (s->name == name) return s;
        return nullptr;
    }
    int SpriteCount() const { return static_cast<int>(sprites_.size()); }
    const std::vector<std::shared_ptr<const Sprite>>& Sprites() const { return sprites_; }

private:
    std::string name_;
    std::vector<std::shared_ptr<const Sprite>> sprites_;
};

}  // namespace engine
