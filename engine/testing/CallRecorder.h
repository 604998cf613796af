#pragma once
// The ordered list of calls a fake service received, as short texts such as
// "LoadInterstitial unit-1" or "LogEvent StageStart". Tests compare and count them.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CallRecorder {
public:
    void Record(std::string call) { calls_.push_back(std::move(call)); }
    const std::vector<std::string>& Calls() const { return calls_; }
    // Calls equal to `call`, or starting with `call` followed by a space.
    int Count(std::string_view call) const;
    bool Contains(std::string_view call) const { return Count(call) > 0; }
    void Clear() { calls_.clear(); }

private:
    std::vector<std::string> calls_;
};

}  // namespace engine
