#pragma once
// DejaVu Sans (regular and bold) through stb_truetype: the same glyph metrics headless and
// windowed, so text layout is identical everywhere. Sizes are em sizes in pixels.
// A GlyphAtlas rasterises the glyphs of one font at one pixel size into a single-channel image
// the renderer uploads (re-upload when Version() grows).
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Font {
public:
    // Throws std::runtime_error when the font file cannot be read.
    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static const Font& Get(bool bold);
    static std::filesystem::path DefaultPath(bool bold);

    float Scale(float size) const;  // font units to pixels
    float Ascent(float size) const;
    float Descent(float size) const;  // negative: below the baseline
    float LineGap(float size) const;
    float LineHeight(float size) const { return Ascent(size) - Descent(size) + LineGap(size); }
    float Advance(char32_t c, float size) const;
    float Kern(char32_t a, char32_t b, float size) const;
    // The glyph's outline box relative to the pen on the baseline, y up: x0, y0, x1, y1.
    glm::vec4 GlyphBox(char32_t c, float size) const;
    // Width of one line of plain text (no markup), with kerning.
    float MeasureLine(const std::u32string& text, float size) const;

    const void* Info() const;  // the stbtt_fontinfo

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class GlyphAtlas {
public:
    struct Entry {
        glm::vec4 uv{0};     // u0, v0, u1, v1 (v0 at the glyph's bottom)
        glm::vec4 box{0};    // x0, y0, x1, y1 in pixels of this atlas's size, relative to the pen, y up
    };
    static GlyphAtlas& For(const Font& font, int pixelSize);

    GlyphAtlas(const Font& font, int pixelSize);
    const Entry& Glyph(char32_t c);
    int PixelSize() const { return pixelSize_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Row 0 is the top of the image.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    unsigned Version() const { return version_; }

private:
    void Grow();
    const Font& font_;
    int pixelSize_;
    int width_ = 512, height_ = 128;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::map<char32_t, Entry> entries_;
    unsigned version_ = 0;
};

// UTF-8 to code points (bad bytes become U+FFFD).
std::u32string DecodeUtf8(const std::string& s);

}  // namespace engine
