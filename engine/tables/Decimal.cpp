/*
 * Holds a number both as a double and as text. From a double the text is the shortest that reads
 * back as the same value; a parsed literal is kept as written, so "1.50" stays "1.50".
 */
#include "engine/tables/Decimal.h"

#include <charconv>
#include <cmath>

namespace engine {

Decimal::Decimal(double value) : value_(value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    text_ = ec == std::errc() ? std::string(buf, end) : std::string("0");
}

namespace {

// The JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view s) {
    std::size_t i = 0, n = s.size();
    auto digits = [&] {
        std::size_t start = i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
        return i > start;
    };
    if (i < n && s[i] == '-') ++i;
    // Nothing more is read after a leading 0, so "01" stops at index 1 and fails the final length
    // test.
    if (i < n && s[i] == '0') ++i;
    else if (!digits()) return false;
    if (i < n && s[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == n;
}

}  // namespace

std::optional<Decimal> Decimal::Parse(std::string_view literal) {
    // Tested first because from_chars also accepts forms outside the grammar, such as "inf" or
    // "01".
    if (!IsJsonNumber(literal)) return std::nullopt;
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), v);
    // "1e999" fits the grammar but not a double, and is refused here.
    if (ec != std::errc() || ptr != literal.data() + literal.size() || !std::isfinite(v))
        return std::nullopt;
    Decimal d;
    d.value_ = v;
    d.text_ = std::string(literal);
    return d;
}

}  // namespace engine
