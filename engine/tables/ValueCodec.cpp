/*
 * Turns JSON values into column values, answering false with a message when the kind or range does
 * not fit. The narrower codecs lean on the wider ones: int reads through long long, float through
 * double, and double through Decimal, so the kind check sits in one place per family. A failed
 * Read leaves `out` as it was.
 */
#include "engine/tables/ValueCodec.h"

#include <charconv>
#include <limits>

namespace engine {

std::string FoundText(const JsonValue& v) {
    if (v.IsNumber()) return "found " + v.Text();
    if (v.IsBool()) return v.AsBool() ? "found true" : "found false";
    return std::string("found ") + JsonValue::KindName(v.GetKind());
}

bool ValueCodec<std::string>::Read(const JsonValue& v, std::string& out, std::string& error) {
    // The comma assigns first and then yields true as the return value.
    if (v.IsString() || v.IsNumber()) return out = v.Text(), true;
    if (v.IsNull()) return out.clear(), true;
    error = "expected a string, " + FoundText(v);
    return false;
}

bool ValueCodec<long long>::Read(const JsonValue& v, long long& out, std::string& error) {
    if (!v.IsIntegral()) {
        error = "expected an integer, " + FoundText(v);
        return false;
    }
    const std::string& s = v.Text();
    long long n = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // Both tests matter: ec reports overflow, as for 9223372036854775808, and ptr shows whether
    // the whole literal was consumed.
    if (ec != std::errc() || ptr != s.data() + s.size()) {
        error = "integer " + s + " is out of range";
        return false;
    }
    out = n;
    return true;
}

bool ValueCodec<int>::Read(const JsonValue& v, int& out, std::string& error) {
    long long n = 0;
    if (!ValueCodec<long long>::Read(v, n, error)) return false;
    // 3000000000 passes the long long codec but exceeds the 32-bit maximum of 2147483647, so it is
    // rejected here instead of being cut by the cast.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        error = "integer " + v.Text() + " is out of range";
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

bool ValueCodec<bool>::Read(const JsonValue& v, bool& out, std::string& error) {
    if (v.IsBool()) return out = v.AsBool(), true;
    error = "expected true or false, " + FoundText(v);
    return false;
}

bool ValueCodec<Decimal>::Read(const JsonValue& v, Decimal& out, std::string& error) {
    if (v.IsNumber()) {
        if (auto d = Decimal::Parse(v.Text())) return out = *d, true;
        error = "number " + v.Text() + " is out of range";
        return false;
    }
    error = "expected a number, " + FoundText(v);
    return false;
}

bool ValueCodec<double>::Read(const JsonValue& v, double& out, std::string& error) {
    Decimal d;
    if (!ValueCodec<Decimal>::Read(v, d, error)) return false;
    out = d.Value();
    return true;
}

bool ValueCodec<float>::Read(const JsonValue& v, float& out, std::string& error) {
    double d = 0;
    if (!ValueCodec<double>::Read(v, d, error)) return false;
    out = static_cast<float>(d);
    return true;
}

JsonValue ValueCodec<float>::Write(float v) {
    // Formats the float itself, giving the shortest text that reads back to the same float: 0.1f
    // becomes 0.1, while widening to double first would expose digits such as 0.10000000149.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return JsonValue::Number(ec == std::errc() ? std::string(buf, end) : std::string("0"), false);
}

}  // namespace engine
