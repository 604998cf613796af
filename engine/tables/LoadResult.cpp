/*
 * Joins load errors into text and keeps one failed flag over them.
 */
#include "engine/tables/LoadResult.h"

namespace engine {

std::string TableError::Text() const {
    std::string out;
    if (!source.empty()) out += source + ": ";
    if (!path.empty()) out += path + ": ";
    out += message;
    return out;
}

void LoadResult::Add(TableError error) {
    // The flag is read before the error is moved away. Once set, failed stays set through later
    // calls.
    failed = failed || error.fatal;
    errors.push_back(std::move(error));
}

void LoadResult::Merge(const LoadResult& other) {
    failed = failed || other.failed;
    errors.insert(errors.end(), other.errors.begin(), other.errors.end());
}

std::string LoadResult::Summary() const {
    std::string out;
    for (const auto& e : errors) {
        out += e.Text();
        // The last line ends in a newline too.
        out += '\n';
    }
    return out;
}

}  // namespace engine
