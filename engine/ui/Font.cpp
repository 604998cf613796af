/*
 * Loads a TrueType font, answers metric queries in pixels, packs rasterised glyphs into a growing
 * image and decodes UTF-8. Metrics come from stb in font units and go through Scale, so they grow
 * linearly with the size asked for. An atlas draws a glyph the first time it is requested and
 * serves it from its map afterwards. The define above the include makes stb emit its function
 * bodies here, so no other source file linked with this one may set it.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#ifndef PILEPLATE_FONT_DIR
#define PILEPLATE_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace engine {

struct Font::Impl {
    // stbtt_fontinfo keeps a pointer into these bytes, so they must stay unchanged in place for as
    // long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float unitsPerEm = 2048;
};

Font::Font(const std::filesystem::path& file) : impl_(std::make_unique<Impl>()) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read font " + file.string());
    impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (impl_->data.empty() ||
        !stbtt_InitFont(&impl_->info, impl_->data.data(), stbtt_GetFontOffsetForIndex(impl_->data.data(), 0)))
        throw std::runtime_error("not a usable font: " + file.string());
    stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
    // The scale for a one-pixel em is 1 / unitsPerEm, so inverting it recovers the units per em.
    // With 2048 units, an advance of 1024 at size 16 comes to 8 pixels.
    float s = stbtt_ScaleForMappingEmToPixels(&impl_->info, 1.0f);
    impl_->unitsPerEm = s > 0 ? 1.0f / s : 2048.0f;
}

Font::~Font() = default;

std::filesystem::path Font::DefaultPath(bool bold) {
    return std::filesystem::path(PILEPLATE_FONT_DIR) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

const Font& Font::Get(bool bold) {
    static std::unique_ptr<Font> fonts[2];
    auto& f = fonts[bold ? 1 : 0];
    // Loaded on first use and kept for the rest of the program. If loading throws, the slot stays
    // empty and the next call tries again.
    if (!f) f = std::make_unique<Font>(DefaultPath(bold));
    return *f;
}

const void* Font::Info() const { return &impl_->info; }
float Font::Scale(float size) const { return size / impl_->unitsPerEm; }
float Font::Ascent(float size) const { return impl_->ascent * Scale(size); }
float Font::Descent(float size) const { return impl_->descent * Scale(size); }
float Font::LineGap(float size) const { return impl_->lineGap * Scale(size); }

float Font::Advance(char32_t c, float size) const {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(c), &adv, &lsb);
    return adv * Scale(size);
}

float Font::Kern(char32_t a, char32_t b, float size) const {
    return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) * Scale(size);
}

glm::vec4 Font::GlyphBox(char32_t c, float size) const {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Glyphs without an outline, such as a space, give a zero box, though they can still have an
    // advance.
    if (!stbtt_GetCodepointBox(&impl_->info, static_cast<int>(c), &x0, &y0, &x1, &y1)) return glm::vec4(0);
    float s = Scale(size);
    return {x0 * s, y0 * s, x1 * s, y1 * s};
}

float Font::MeasureLine(const std::u32string& text, float size) const {
    float w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0) w += Kern(text[i - 1], text[i], size);
        w += Advance(text[i], size);
    }
    return w;
}

// The size is clamped before the lookup, so requests for 600 and 512 share one atlas. Atlases are
// never dropped and hold a reference to their font, which must therefore outlive them.
GlyphAtlas& GlyphAtlas::For(const Font& font, int pixelSize) {
    static std::map<std::pair<const Font*, int>, std::unique_ptr<GlyphAtlas>> atlases;
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto& a = atlases[{&font, pixelSize}];
    if (!a) a = std::make_unique<GlyphAtlas>(font, pixelSize);
    return *a;
}

GlyphAtlas::GlyphAtlas(const Font& font, int pixelSize)
    : font_(font), pixelSize_(pixelSize) {
    while (pixelSize_ * 2 > width_) width_ *= 2;
    pixels_.assign(static_cast<std::size_t>(width_ * height_), 0);
}

// Only the height grows. The row stride stays the same, so the existing pixels keep their places
// and the new empty rows follow at the bottom.
void GlyphAtlas::Grow() {
    height_ *= 2;
    pixels_.resize(static_cast<std::size_t>(width_ * height_), 0);
    // uv v depends on the height: recompute the stored ones.
    for (auto& [c, e] : entries_) {
        // A glyph bottom at row 32 of 128 has v = 0.75; at height 256 it is 0.5 + 0.375 = 0.875,
        // which equals 1 - 32 / 256. Copies of an entry taken before growth keep the old v.
        e.uv.y = 0.5f + e.uv.y * 0.5f;
        e.uv.w = 0.5f + e.uv.w * 0.5f;
    }
}

// Glyphs are placed left to right on shelves with a one-pixel gap; a glyph that does not fit the
// remaining width opens a new shelf below the tallest one so far on the current shelf.
const GlyphAtlas::Entry& GlyphAtlas::Glyph(char32_t c) {
    auto it = entries_.find(c);
    if (it != entries_.end()) return it->second;
    auto* info = static_cast<const stbtt_fontinfo*>(font_.Info());
    float scale = font_.Scale(static_cast<float>(pixelSize_));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(info, static_cast<int>(c), scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    Entry e;
    if (w > 0 && h > 0) {
        if (shelfX_ + w + 1 > width_) {
            shelfX_ = 1;
            shelfY_ += shelfH_ + 1;
            shelfH_ = 0;
        }
        while (shelfY_ + h + 1 > height_) Grow();
        // Rows grow downwards in the image; v is measured from the image's bottom.
        stbtt_MakeCodepointBitmap(info, &pixels_[static_cast<std::size_t>(shelfY_ * width_ + shelfX_)], w, h, width_,
                                  scale, scale, static_cast<int>(c));
        // Read after any growth, since the v values must be relative to the final height.
        float fw = static_cast<float>(width_), fh = static_cast<float>(height_);
        e.uv = {shelfX_ / fw, 1.0f - (shelfY_ + h) / fh, (shelfX_ + w) / fw, 1.0f - shelfY_ / fh};
        // stb's bitmap box is y down from the baseline.
        e.box = {static_cast<float>(x0), static_cast<float>(-y1), static_cast<float>(x1), static_cast<float>(-y0)};
        shelfX_ += w + 1;
        shelfH_ = std::max(shelfH_, h);
        ++version_;
    }
    // Blank glyphs are stored too, with zero boxes and no version change, as the image is
    // untouched.
    return entries_.emplace(c, e).first->second;
}

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: for C3 A9 the mask 1F leaves 3, and 3 << 6 | 29
        // gives E9.
        char32_t cp = len == 1 ? c : (c & (0xFF >> (len + 1)));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        // After a bad sequence only the lead byte is skipped, so C3 41 yields U+FFFD and then the
        // letter A.
        i += ok ? len : 1;
    }
    return out;
}

}  // namespace engine
