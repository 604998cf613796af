#pragma once
// How one column value is read from and written to JSON. Specialise `ValueCodec<T>` for a new
// column type: `static bool Read(const JsonValue&, T& out, std::string& error)` and
// `static JsonValue Write(const T&)`.
#include <string>
#include <utility>
#include <vector>

#include "engine/tables/Decimal.h"
#include "engine/tables/JsonValue.h"

namespace engine {

template <class T>
struct ValueCodec;  // no codec for this column type: add a specialisation

// "found a string", "found 1.5", "found null": what stood where a value of another type was due.
std::string FoundText(const JsonValue& v);

// Text: a JSON string, or a number's literal text as written; null reads as no text.
template <>
struct ValueCodec<std::string> {
    static bool Read(const JsonValue& v, std::string& out, std::string& error);
    static JsonValue Write(const std::string& v) { return JsonValue::String(v); }
};

// Whole numbers: a JSON number without fraction or exponent, within the type's range.
template <>
struct ValueCodec<int> {
    static bool Read(const JsonValue& v, int& out, std::string& error);
    static JsonValue Write(int v) { return JsonValue::Integer(v); }
};
template <>
struct ValueCodec<long long> {
    static bool Read(const JsonValue& v, long long& out, std::string& error);
    static JsonValue Write(long long v) { return JsonValue::Integer(v); }
};

template <>
struct ValueCodec<bool> {
    static bool Read(const JsonValue& v, bool& out, std::string& error);
    static JsonValue Write(bool v) { return JsonValue::Bool(v); }
};

// Decimals: any JSON number; a `Decimal` keeps the literal text, so it writes back as read.
template <>
struct ValueCodec<Decimal> {
    static bool Read(const JsonValue& v, Decimal& out, std::string& error);
    static JsonValue Write(const Decimal& v) { return JsonValue::Number(v.Text(), false); }
};
template <>
struct ValueCodec<double> {
    static bool Read(const JsonValue& v, double& out, std::string& error);
    static JsonValue Write(double v) { return JsonValue::Number(Decimal(v).Text(), false); }
};
template <>
struct ValueCodec<float> {
    static bool Read(const JsonValue& v, float& out, std::string& error);
    static JsonValue Write(float v);
};

// The names of an enumeration, given by the game: read by exact name, failing that by name
// ignoring letter case, failing that by the value's number (which must be one of the listed
// values); written by name.
template <class E>
struct EnumNames {
    std::string typeName;                         // "EUIType", for messages
    std::vector<std::pair<std::string, E>> values;  // every value with its name

    bool Read(const JsonValue& v, E& out, std::string& error) const {
        if (v.IsString()) {
            for (const auto& [name, value] : values)
                if (name == v.Text()) return out = value, true;
            for (const auto& [name, value] : values)
                if (EqualsIgnoreCase(name, v.Text())) return out = value, true;
            error = "unknown " + typeName + " name \"" + v.Text() + "\"";
            return false;
        }
        if (v.IsIntegral()) {
            for (const auto& [name, value] : values)
                if (std::to_string(static_cast<long long>(value)) == v.Text()) return out = value, true;
            error = "undefined " + typeName + " value " + v.Text();
            return false;
        }
        error = "expected " + typeName + " name, " + FoundText(v);
        return false;
    }
    JsonValue Write(E value) const {
        for (const auto& [name, v] : values)
            if (v == value) return JsonValue::String(name);
        return JsonValue::Integer(static_cast<long long>(value));
    }
};

}  // namespace engine
