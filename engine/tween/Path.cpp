/*
 * Evaluates a path through 3D points by curve parameter or by distance. The constructor samples
 * the curve through PointAtParameter() and stores running lengths in lengths_. PointAtDistance()
 * searches that table to turn a distance back into a parameter, which evens out the speed on
 * curved segments.
 */
#include "engine/tween/Path.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

Path::Path(PathType type, std::vector<glm::vec3> points, int resolution)
    : type_(type), points_(std::move(points)), resolution_(std::max(1, resolution)) {
    if (points_.empty()) throw std::invalid_argument("a path needs at least its start point");
    if (type_ == PathType::CubicBezier) {
        // Neighbouring segments share an end point: 7 points make (7 - 1) / 3 = 2 segments, and a
        // lone start point makes none.
        if ((points_.size() - 1) % 3 != 0)
            throw std::invalid_argument("a cubic Bezier path takes its start and then three points per segment");
        segments_ = static_cast<int>((points_.size() - 1) / 3);
    } else {
        segments_ = static_cast<int>(points_.size()) - 1;
    }
    int samples = segments_ * resolution_;
    lengths_.resize(samples + 1, 0.0f);
    // PointAtParameter() reads segments_, so this must follow the count above. Sample i sits at
    // parameter i / resolution_, and the table sums straight chords between samples, so a higher
    // resolution follows a bend more closely.
    glm::vec3 prev = PointAtParameter(0.0f);
    for (int i = 1; i <= samples; ++i) {
        glm::vec3 p = PointAtParameter(static_cast<float>(i) / resolution_);
        lengths_[i] = lengths_[i - 1] + glm::length(p - prev);
        prev = p;
    }
}

glm::vec3 Path::PointAtParameter(float u) const {
    if (segments_ == 0) return points_.front();
    u = std::clamp(u, 0.0f, static_cast<float>(segments_));
    // Keeps the very end on the last segment: with 3 segments, u = 3 gives seg 2 and t = 1 instead
    // of a segment that does not exist.
    int seg = std::min(static_cast<int>(std::floor(u)), segments_ - 1);
    float t = u - static_cast<float>(seg);
    switch (type_) {
        case PathType::Linear: return glm::mix(points_[seg], points_[seg + 1], t);
        case PathType::CubicBezier: {
            const glm::vec3& p0 = points_[seg * 3];
            const glm::vec3& c1 = points_[seg * 3 + 1];
            const glm::vec3& c2 = points_[seg * 3 + 2];
            const glm::vec3& p1 = points_[seg * 3 + 3];
            float s = 1.0f - t;
            return s * s * s * p0 + 3.0f * s * s * t * c1 + 3.0f * s * t * t * c2 + t * t * t * p1;
        }
        case PathType::CatmullRom: {
            int n = static_cast<int>(points_.size());
            const glm::vec3& p1 = points_[seg];
            const glm::vec3& p2 = points_[seg + 1];
            // An end segment lacks an outer neighbour, so one is made by mirroring. With just two
            // points the t2 and t3 terms cancel and the path is a straight line.
            glm::vec3 p0 = seg > 0 ? points_[seg - 1] : 2.0f * p1 - p2;
            glm::vec3 p3 = seg + 2 < n ? points_[seg + 2] : 2.0f * p2 - p1;
            float t2 = t * t, t3 = t2 * t;
            return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                           (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
        }
    }
    return points_.front();
}

glm::vec3 Path::PointAtDistance(float distance) const {
    float total = Length();
    if (segments_ == 0) return points_.front();
    if (total <= 0.0f) return distance > 0.0f ? points_.back() : points_.front();
    if (distance <= 0.0f) return points_.front();
    if (distance >= total) return points_.back();
    // First sample whose cumulative length reaches the distance.
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), distance);
    int i = static_cast<int>(it - lengths_.begin());
    // The distance lies strictly between 0 and the total, so i is at least 1. On one straight
    // segment of length 20 with resolution 10, distance 5 finds i = 3 (lengths 4 and 6), f = 0.5
    // and u = 2.5 / 10 = 0.25.
    float l0 = lengths_[i - 1], l1 = lengths_[i];
    float f = l1 > l0 ? (distance - l0) / (l1 - l0) : 0.0f;
    float u = (static_cast<float>(i - 1) + f) / static_cast<float>(resolution_);
    return PointAtParameter(u);
}

}  // namespace engine
