#pragma once
// The analytics service: events with ordered, typed parameters, user properties, the user id
// and the collection switch. Parameter kinds: text, 64-bit integer, double, and a null text
// (a text parameter with no value, sent as null).
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/services/Service.h"

namespace engine {

struct AnalyticsParameter {
    using Value = std::variant<std::nullptr_t, std::string, std::int64_t, double>;

    AnalyticsParameter(std::string name, std::string value)
        : name(std::move(name)), value(std::move(value)) {}
    // A null pointer gives the null text.
    AnalyticsParameter(std::string name, const char* value) : name(std::move(name)) {
        if (value) this->value = std::string(value);
    }
    AnalyticsParameter(std::string name, std::optional<std::string> value) : name(std::move(name)) {
        if (value) this->value = std::move(*value);
    }
    AnalyticsParameter(std::string name, std::nullptr_t) : name(std::move(name)) {}
    // Any integer is sent as a 64-bit signed integer.
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
    AnalyticsParameter(std::string name, I value)
        : name(std::move(name)), value(static_cast<std::int64_t>(value)) {}
    AnalyticsParameter(std::string name, double value) : name(std::move(name)), value(value) {}
    // A single-precision value is widened as it is (0.1f stays 0.100000001490116...).
    AnalyticsParameter(std::string name, float value)
        : name(std::move(name)), value(static_cast<double>(value)) {}

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value); }
    bool operator==(const AnalyticsParameter&) const = default;

    std::string name;
    Value value = nullptr;
};

class AnalyticsService : public Service {
public:
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    // An event without parameters (not the same as an empty parameter list).
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
};

}  // namespace engine
