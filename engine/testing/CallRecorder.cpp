/*
 * Counts recorded calls by whole leading words, so "Banner.Show" matches "Banner.Show unit-1" but
 * not "Banner.ShowAll".
 */
#include "engine/testing/CallRecorder.h"

namespace engine {

int CallRecorder::Count(std::string_view call) const {
    int n = 0;
    for (const auto& c : calls_) {
        std::string_view v(c);
        if (v == call || (v.size() > call.size() && v.substr(0, call.size()) == call &&
                          v[call.size()] == ' '))
            ++n;
    }
    return n;
}

}  // namespace engine
