/*
 * Turns marked-up text into placed glyphs, link rectangles and draw items. Parse gives each
 * character its style, LayoutIn breaks and aligns the lines in a box at (0, 0), Layout shifts the
 * result into the object's rect, and Populate builds quads grouped by glyph atlas. Measuring for
 * best fit and for preferred sizes runs LayoutIn as well. Each such run overwrites links_, so the
 * measuring methods save and restore it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicFields.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

TextAnchor ReadTextAnchor(const nlohmann::json& j) {
    return ReadEnum<TextAnchor>(j, {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                                    {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                                    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                                    {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                                    {"LowerRight", TextAnchor::LowerRight}});
}

namespace {

struct Char {
    char32_t cp;
    bool bold;
    float size;
    bool hasColor;
    Color color;
    // Index into the link ids, or -1 outside a link.
    int link;
};

// Strips one pair of matching quotes; a value with different or missing end quotes is returned as
// it is.
std::string Unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// Encodes back to UTF-8, so that tag text can be handled as std::string. U+00E9, for example,
// becomes the bytes C3 A9.
std::string Narrow(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Splits marked-up text into characters with their style; fills the link ids. <size> tags are
// multiplied by `tagScale` (the share of its size a fitted text is drawn at).
std::vector<Char> Parse(const std::string& text, bool rich, bool bold, float size, float tagScale,
                        std::vector<std::string>& linkIds) {
    std::u32string s = DecodeUtf8(text);
    std::vector<Char> out;
    int boldDepth = bold ? 1 : 0;
    // The base size stays at the bottom: </size> pops only while more than one entry is left, so
    // sizes.back() is valid throughout.
    std::vector<float> sizes{size};
    std::vector<Color> colors;
    int link = -1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (rich && s[i] == U'<') {
            // A '<' without a later '>' is ordinary text.
            std::size_t close = s.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                std::string tag = Narrow(s.substr(i + 1, close - i - 1));
                std::string name = tag, value;
                if (auto eq = tag.find('='); eq != std::string::npos) {
                    name = tag.substr(0, eq);
                    value = Unquote(tag.substr(eq + 1));
                }
                // A tag that is unknown or has an unreadable value is not swallowed: its '<' falls
                // through as a character and the rest follows as plain text.
                bool known = true;
                if (name == "b") ++boldDepth;
                else if (name == "/b") boldDepth = std::max(0, boldDepth - 1);
                else if (name == "size" && !value.empty()) {
                    try {
                        // With a fontSize of 40 drawn at 20, tagScale is 0.5 and <size=60> gives
                        // 30, so tagged parts shrink along with the rest.
                        sizes.push_back(std::stof(value) * tagScale);
                    } catch (...) {
                        known = false;
                    }
                } else if (name == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (name == "color" && !value.empty()) {
                    try {
                        colors.push_back(Color::FromHex(value));
                    } catch (...) {
                        known = false;
                    }
                } else if (name == "/color") {
                    if (!colors.empty()) colors.pop_back();
                } else if (name == "link" && tag.find('=') != std::string::npos) {
                    // The test for '=' rather than for a value lets a link have an empty id. Each
                    // opening tag gets its own index, even when an id repeats.
                    link = static_cast<int>(linkIds.size());
                    linkIds.push_back(value);
                } else if (name == "/link") link = -1;
                else known = false;
                if (known) {
                    // The loop's increment then steps past the '>'.
                    i = close;
                    continue;
                }
            }
        }
        // Dropped so that CRLF breaks a line once, through its '\n'.
        if (s[i] == U'\r') continue;
        Char c{s[i], boldDepth > 0, sizes.back(), !colors.empty(), colors.empty() ? Color{} : colors.back(), link};
        out.push_back(c);
    }
    return out;
}

}  // namespace

void Text::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    Canvas::MarkLayoutDirty();
}

// Lays the text out at one size in a box whose lower left is (0, 0), and rewrites links_ on the
// way. With truncate, lines that do not fit in height are left out; fits tells whether everything
// went in without breaking a word.
TextLayout Text::LayoutIn(float width, float height, bool wrap, bool truncate, float size) const {
    std::vector<std::string> ids;
    std::vector<Char> chars = Parse(text_, richText, bold, size, fontSize > 0 ? size / fontSize : 1.0f, ids);
    TextLayout out;
    out.fontSize = size;
    auto font = [](const Char& c) -> const Font& { return Font::Get(c.bold); };
    // The width that character i adds to its line, including kerning with the character before it.
    // Kerning applies only within a line and between characters of equal weight and size, hence
    // the lineStart argument.
    auto advance = [&](std::size_t i, std::size_t lineStart) {
        const Char& c = chars[i];
        float a = font(c).Advance(c.cp, c.size);
        if (i > lineStart && chars[i - 1].bold == c.bold && chars[i - 1].size == c.size)
            a += font(c).Kern(chars[i - 1].cp, c.cp, c.size);
        return a;
    };
    // Break into lines [start, end).
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t lineStart = 0;
    long lastSpace = -1;
    float x = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        if (c.cp == U'\n') {
            ranges.push_back({lineStart, i});
            lineStart = i + 1;
            x = 0;
            lastSpace = -1;
            continue;
        }
        float a = advance(i, lineStart);
        // Spaces may hang over the edge without causing a break. Requiring i > lineStart leaves at
        // least one character on each wrapped line, so a box narrower than a glyph still makes
        // progress. The small margin absorbs float rounding.
        if (wrap && c.cp != U' ' && i > lineStart && x + a > width + 1e-3f) {
            // Breaks at the last space, which belongs to neither line. For "aa bb" with characters
            // 10 wide and width 40, the second b would reach 50, so the lines become [0, 2) and
            // [3, 5).
            if (lastSpace >= static_cast<long>(lineStart)) {
                ranges.push_back({lineStart, static_cast<std::size_t>(lastSpace)});
                lineStart = static_cast<std::size_t>(lastSpace) + 1;
            } else {  // no space on the line: the word breaks inside itself
                ranges.push_back({lineStart, i});
                lineStart = i;
                // A word broken inside counts as not fitting, which makes best fit try a smaller
                // size.
                out.fits = false;
            }
            lastSpace = -1;
            x = 0;
            // The characters carried over are measured again from the new line start, because the
            // first one no longer has kerning. In the example above, x becomes 10 for the first b.
            for (std::size_t k = lineStart; k < i; ++k) x += advance(k, lineStart);
            a = advance(i, lineStart);
        }
        if (c.cp == U' ') lastSpace = static_cast<long>(i);
        x += a;
    }
    // The last line has no newline to close it. Empty text, or text ending in a newline, therefore
    // still gives an empty last line.
    ranges.push_back({lineStart, chars.size()});

    const Font& regular = Font::Get(bold);
    float top = 0;
    struct Pending {
        std::size_t start, end;
        TextLine line;
    };
    std::vector<Pending> lines;
    for (auto [start, end] : ranges) {
        float asc = 0, lh = 0, w = 0, trailing = 0;
        for (std::size_t i = start; i < end; ++i) {
            const Font& f = font(chars[i]);
            asc = std::max(asc, f.Ascent(chars[i].size));
            lh = std::max(lh, f.LineHeight(chars[i].size));
            float a = advance(i, start);
            w += a;
            // The width of the spaces at the end so far; any other character resets it. It is
            // taken off the line's width so that hanging spaces do not shift centred or
            // right-aligned text.
            trailing = chars[i].cp == U' ' ? trailing + a : 0;
        }
        // A line without characters has no glyph to measure, so it takes its height from the base
        // font and size.
        if (end == start) {
            asc = regular.Ascent(size);
            lh = regular.LineHeight(size);
        }
        TextLine line;
        line.width = w - trailing;
        line.height = lh * lineSpacing;
        line.top = top;
        // y points up and the block starts at 0, so tops and baselines run negative here. The
        // tallest ascent on the line sets its baseline.
        line.baseline = top - asc;
        if (truncate && -(top - line.height) > height + 1e-3f) {
            out.fits = false;
            break;
        }
        top -= line.height;
        lines.push_back({start, end, line});
    }
    out.height = -top;
    for (auto& p : lines) out.width = std::max(out.width, p.line.width);
    if (out.width > width + 1e-3f || out.height > height + 1e-3f) out.fits = false;
    for (auto& p : lines) out.lines.push_back(p.line);
    // Placement in a box of (width, height) whose lower left is (0, 0); the caller shifts it.
    glm::vec2 frac = AnchorFraction(alignment);
    // Shares out the spare height by frac.y. For height 100 and text 40 high, the block's top is
    // at 100 for 1, at 70 for 0.5 and at 40 for 0.
    float blockTop = height - (height - out.height) * (1 - frac.y);
    // Sized by the parsed ids, so a link whose text was cut off keeps its index and simply has no
    // rects.
    links_.assign(ids.size(), TextLink{});
    for (std::size_t k = 0; k < ids.size(); ++k) links_[k].id = ids[k];
    for (std::size_t li = 0; li < lines.size(); ++li) {
        TextLine& line = out.lines[li];
        line.left = (width - line.width) * frac.x;
        line.top += blockTop;
        line.baseline += blockTop;
        float pen = line.left;
        int curLink = -1;
        UiRect linkRect{};
        // Stores the rect of the link being collected. It also runs at each line's end, so a link
        // that wraps gets one rect per line.
        auto flushLink = [&] {
            if (curLink >= 0) links_[static_cast<std::size_t>(curLink)].rects.push_back(linkRect);
            curLink = -1;
        };
        for (std::size_t i = lines[li].start; i < lines[li].end; ++i) {
            const Char& c = chars[i];
            const Font& f = font(c);
            float a = advance(i, lines[li].start);
            // The difference is the kerning alone; it must shift the pen before the glyph is
            // placed, and adv then moves it on.
            if (i > lines[li].start) pen += a - f.Advance(c.cp, c.size);  // kerning before the glyph
            float adv = f.Advance(c.cp, c.size);
            if (c.link != curLink) {
                flushLink();
                if (c.link >= 0) {
                    curLink = c.link;
                    linkRect = {pen, line.baseline + f.Descent(c.size), 0, f.Ascent(c.size) - f.Descent(c.size)};
                }
            }
            if (curLink >= 0) {
                // The rect grows to the lowest descent and highest ascent met, since sizes can
                // change within a link.
                float bottom = std::min(linkRect.y, line.baseline + f.Descent(c.size));
                float topY = std::max(linkRect.y + linkRect.height, line.baseline + f.Ascent(c.size));
                linkRect = {linkRect.x, bottom, pen + adv - linkRect.x, topY - bottom};
            }
            // Spaces and tabs move the pen and widen a link's rect, but produce no glyph.
            if (c.cp != U' ' && c.cp != U'\t') {
                TextGlyph g;
                g.codepoint = c.cp;
                g.bold = c.bold;
                g.size = c.size;
                // A tag's colour replaces the text's, but its alpha is multiplied by the text's,
                // so fading the component fades tagged parts too.
                g.color = c.hasColor ? c.color.WithAlpha(c.color.a * color.a) : color;
                g.penX = pen;
                g.baseline = line.baseline;
                glm::vec4 b = f.GlyphBox(c.cp, c.size);
                // Converts the box from two corners to a position and a size.
                g.box = {pen + b.x, line.baseline + b.y, b.z - b.x, b.w - b.y};
                g.line = static_cast<int>(li);
                g.link = c.link;
                out.glyphs.push_back(g);
            }
            pen += adv;
        }
        flushLink();
    }
    return out;
}

// Computed anew on each call and kept in layout_, so the returned reference shows the newest
// layout, not a snapshot.
const TextLayout& Text::Layout() const {
    RectTransform* rt = GetRectTransform();
    UiRect r = rt ? rt->Rect() : UiRect{};
    // DrawnFontSize is evaluated before LayoutIn starts, so links_ ends up describing this layout
    // and not a trial size.
    layout_ = LayoutIn(r.width, r.height, horizontalOverflow == HorizontalWrapMode::Wrap,
                       verticalOverflow == VerticalWrapMode::Truncate, DrawnFontSize());
    // Moves boxes from the (0, 0) corner used by LayoutIn to the rect's pivot-relative corner.
    // Glyphs, lines and links all need the same shift to stay aligned.
    auto shift = [&](UiRect& b) {
        b.x += r.x;
        b.y += r.y;
    };
    for (auto& g : layout_.glyphs) {
        shift(g.box);
        g.penX += r.x;
        g.baseline += r.y;
    }
    for (auto& l : layout_.lines) {
        l.left += r.x;
        l.top += r.y;
        l.baseline += r.y;
    }
    for (auto& link : links_)
        for (auto& b : link.rects) shift(b);
    return layout_;
}

const std::vector<TextLink>& Text::Links() const {
    // Run for its effect on links_, which would otherwise hold the rects of an earlier layout.
    Layout();
    return links_;
}

int Text::FindIntersectingLink(glm::vec2 screen, const Camera* camera) const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return -1;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, camera, local)) return -1;
    const auto& links = Links();
    // Where link rects overlap, the lowest index wins.
    for (std::size_t i = 0; i < links.size(); ++i)
        for (const UiRect& b : links[i].rects)
            if (b.Contains(local)) return static_cast<int>(i);
    return -1;
}

std::string Text::LinkId(int index) const {
    const auto& links = Links();
    if (index < 0 || index >= static_cast<int>(links.size())) return {};
    return links[static_cast<std::size_t>(index)].id;
}

// Gives fontSize, or with bestFit a smaller size at which the text fits the rect. The search lays
// the text out several times, so its answer is cached.
float Text::DrawnFontSize() const {
    if (!bestFit || text_.empty()) return fontSize;
    RectTransform* rt = GetRectTransform();
    UiRect r = rt ? rt->Rect() : UiRect{};
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    // Has to hold every input that the fit test depends on, or a stale size would be returned.
    // Alignment and colour are left out because they do not affect fitting.
    FitKey key{text_, r.width, r.height, fontSize, minFontSize, lineSpacing, bold, wrap, richText};
    if (key == fitKey_) return fitSize_;
    std::vector<TextLink> keep = links_;
    // Truncation is off, so the full height is measured against the rect.
    auto fitsAt = [&](float size) { return LayoutIn(r.width, r.height, wrap, false, size).fits; };
    float size = fontSize;
    if (!fitsAt(fontSize)) {
        // The largest whole size that fits, from just below fontSize down to minFontSize.
        const float least = std::min(minFontSize, fontSize);
        // A binary search that relies on smaller sizes fitting whenever larger ones do. For
        // fontSize 30 and minFontSize 10 it covers 10 to 29, starting at 19. If none fits, the
        // size stays at least.
        int lo = static_cast<int>(std::ceil(least)), hi = static_cast<int>(std::ceil(fontSize)) - 1;
        size = least;
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            if (fitsAt(static_cast<float>(mid))) {
                size = static_cast<float>(mid);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    links_ = std::move(keep);
    fitKey_ = std::move(key);
    fitSize_ = size;
    return size;
}

float Text::PreferredWidth() const {
    std::vector<TextLink> keep = links_;
    // With wrapping off, the zero width breaks no lines; only the longest line counts. The size is
    // fontSize, not the fitted one.
    float w = LayoutIn(0, 0, false, false, fontSize).width;
    links_ = std::move(keep);
    // Rounded up to a thousandth, so that a rect given this width is not a hair too narrow and
    // does not wrap: 12.3456 becomes 12.346.
    return std::ceil(w * 1000.0f) / 1000.0f;
}

float Text::PreferredHeight() const {
    RectTransform* rt = GetRectTransform();
    // Wrapped height depends on the rect's present width, so the width must be settled before this
    // is asked.
    float width = rt ? rt->Rect().width : 0;
    std::vector<TextLink> keep = links_;
    float h = LayoutIn(width, 0, horizontalOverflow == HorizontalWrapMode::Wrap, false, fontSize).height;
    links_ = std::move(keep);
    return h;
}

void Text::Populate(std::vector<UiDrawItem>& out) const {
    Canvas* canvas = GetCanvas();
    RectTransform* rt = GetRectTransform();
    if (!canvas || !rt || text_.empty()) return;
    const TextLayout& layout = Layout();
    if (layout.glyphs.empty()) return;
    float sf = canvas->RootCanvas()->ScaleFactor();
    // Written this way round so that NaN falls back to 1 as well as zero and negative scales.
    if (!(sf > 0)) sf = 1;
    Camera* cam = canvas->EventCamera();
    // One item per atlas (font and raster size).
    std::vector<UiDrawItem> items;
    for (const TextGlyph& g : layout.glyphs) {
        const Font& f = Font::Get(g.bold);
        // Glyphs are rasterised at their on-screen size: size 20 at scale 1.5 uses a 30 pixel
        // atlas, and k = 20 / 30 below turns atlas pixels back into local units.
        int px = std::max(1, static_cast<int>(std::lround(g.size * sf)));
        GlyphAtlas& atlas = GlyphAtlas::For(f, px);
        const GlyphAtlas::Entry& e = atlas.Glyph(g.codepoint);
        // Glyphs with an empty box have nothing to draw.
        if (e.box.z <= e.box.x) continue;
        UiDrawItem* item = nullptr;
        for (auto& it : items)
            if (it.atlas == &atlas) item = &it;
        if (!item) {
            items.push_back({});
            // Valid for this glyph only: a later push_back may move the items, so each glyph looks
            // its item up again.
            item = &items.back();
            item->kind = UiDrawKind::Glyphs;
            item->source = this;
            item->color = DrawColor();
            item->atlas = &atlas;
        }
        float k = g.size / static_cast<float>(px);
        glm::vec2 mn{g.penX + e.box.x * k, g.baseline + e.box.y * k};
        glm::vec2 mx{g.penX + e.box.z * k, g.baseline + e.box.w * k};
        UiGlyphQuad q;
        q.quad = MakeQuad(*rt, mn, mx, cam);
        // The corners run in the same order as GetWorldCorners.
        q.quad.uv = {glm::vec2(e.uv.x, e.uv.y), glm::vec2(e.uv.x, e.uv.w), glm::vec2(e.uv.z, e.uv.w),
                     glm::vec2(e.uv.z, e.uv.y)};
        Color tint = Tint();
        // g.color already includes the text's own colour or a tag's, so only the tint is applied
        // here.
        q.color = {g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * tint.a};
        q.codepoint = g.codepoint;
        item->glyphs.push_back(q);
    }
    for (auto& it : items) out.push_back(std::move(it));
}

ENGINE_COMPONENT(Text, "Text") {
    RegisterGraphicFields(r);
    r.Custom("text", [](Text& t, const nlohmann::json& j, FieldContext*) { t.SetText(j.get<std::string>()); });
    r.Field("fontSize", &Text::fontSize);
    r.Field("bold", &Text::bold);
    // Writes the same flag as "bold", so whichever of the two is read later wins.
    r.Custom("fontStyle", [](Text& t, const nlohmann::json& j, FieldContext*) {
        t.bold = ReadEnum<int>(j, {{"Normal", 0}, {"Bold", 1}}) == 1;
    });
    r.Custom("alignment", [](Text& t, const nlohmann::json& j, FieldContext*) { t.alignment = ReadTextAnchor(j); });
    r.Custom("horizontalOverflow", [](Text& t, const nlohmann::json& j, FieldContext*) {
        t.horizontalOverflow = ReadEnum<HorizontalWrapMode>(j, {{"Wrap", HorizontalWrapMode::Wrap},
                                                                {"Overflow", HorizontalWrapMode::Overflow}});
    });
    r.Custom("verticalOverflow", [](Text& t, const nlohmann::json& j, FieldContext*) {
        t.verticalOverflow = ReadEnum<VerticalWrapMode>(j, {{"Truncate", VerticalWrapMode::Truncate},
                                                            {"Overflow", VerticalWrapMode::Overflow}});
    });
    r.Field("lineSpacing", &Text::lineSpacing);
    r.Field("richText", &Text::richText);
    r.Field("bestFit", &Text::bestFit);
    r.Field("minFontSize", &Text::minFontSize);
    r.Method("SetText", &Text::SetText);
}

}  // namespace engine
