#pragma once
// A decimal number read from a table (a price, for instance): its value and the literal text it
// was written with, so 0.99 prints back as 0.99 and not as 0.98999999999999999.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Decimal {
public:
    Decimal() = default;  // 0
    // The shortest text that reads back as `value`.
    explicit Decimal(double value);
    // A JSON number literal ("0.99", "-3", "1.5e2"); nothing when `literal` is not one.
    static std::optional<Decimal> Parse(std::string_view literal);

    double Value() const { return value_; }
    const std::string& Text() const { return text_; }

    friend bool operator==(const Decimal& a, const Decimal& b) { return a.value_ == b.value_; }
    friend auto operator<=>(const Decimal& a, const Decimal& b) { return a.value_ <=> b.value_; }

private:
    double value_ = 0.0;
    std::string text_ = "0";
};

}  // namespace engine
