#pragma once
// A text: a string laid out in its rect with DejaVu Sans at `fontSize` (em pixels), nine-way
// alignment, word wrapping, line spacing and rich-text markup:
//   <b>bold</b>  <color=#RRGGBB[AA]>tinted</color>  <size=40>bigger</size>  <link="id">link</link>
// Unknown tags stay as text. Links are numbered in order of appearance; FindIntersectingLink
// gives the number of the link under a screen point (-1 for none) and LinkId its id.
// Best fit: with `bestFit` on, the text is drawn at the largest whole size from `fontSize` down
// to `minFontSize` at which all of it fits its rect (every line inside the rect's width, all
// lines inside its height, no word broken inside itself); <size> tags shrink in proportion.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGlyph {
    char32_t codepoint = 0;
    bool bold = false;
    float size = 0;
    Color color;
    float penX = 0, baseline = 0;  // local units
    UiRect box;                    // the glyph's outline box, local units
    int line = 0;
    int link = -1;
};

struct TextLine {
    float width = 0, height = 0, baseline = 0, top = 0, left = 0;
};

struct TextLayout {
    std::vector<TextGlyph> glyphs;  // visible characters (no spaces or line breaks)
    std::vector<TextLine> lines;
    float width = 0, height = 0;    // widest line, all lines
    float fontSize = 0;             // the size the text is laid out at (below fontSize when fitted)
    // The whole text is there and inside the rect: no line dropped, no line wider than the rect,
    // no word broken inside itself, all lines within the rect's height.
    bool fits = true;
};

struct TextLink {
    std::string id;
    std::vector<UiRect> rects;  // one per line the link spans, local units
};

class Text : public Graphic {
public:
    float fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool bestFit = false;
    float minFontSize = 10;

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text);

    // Lays the text out in the current rect.
    const TextLayout& Layout() const;
    const std::vector<TextLink>& Links() const;
    int FindIntersectingLink(glm::vec2 screen, const Camera* camera) const;
    int LinkCount() const { return static_cast<int>(Links().size()); }
    // "" for an index out of range.
    std::string LinkId(int index) const;

    // Width of the text on one line (only its own line breaks), height of it laid out at the
    // rect's current width.
    float PreferredWidth() const;
    float PreferredHeight() const;
    float PreferredSize(int axis) const override { return axis == 0 ? PreferredWidth() : PreferredHeight(); }

    // The size the text is drawn at in its current rect: fontSize, or with best fit the size
    // that fits.
    float DrawnFontSize() const;

    void Populate(std::vector<UiDrawItem>& out) const override;

private:
    TextLayout LayoutIn(float width, float height, bool wrap, bool truncate, float size) const;

    struct FitKey {
        std::string text;
        float width = -1, height = -1, fontSize = 0, minFontSize = 0, lineSpacing = 0;
        bool bold = false, wrap = false, richText = false;
        bool operator==(const FitKey&) const = default;
    };

    std::string text_;
    mutable TextLayout layout_;
    mutable std::vector<TextLink> links_;
    mutable FitKey fitKey_;
    mutable float fitSize_ = 0;
};

}  // namespace engine
