#pragma once
// A 3D path through points, sampled for arc length so that a progress of 0..1 moves along it at
// constant speed.
//
//   CatmullRom   passes through every point (uniform Catmull-Rom; the ends are mirrored)
//   CubicBezier  start, then groups of three: control 1, control 2, end of the segment
//   Linear       straight segments
#include <glm/glm.hpp>
#include <vector>

namespace engine {

enum class PathType { CatmullRom, CubicBezier, Linear };
enum class PathSpace { World, Local };

class Path {
public:
    Path() = default;
    // `points` starts with the path's start. `resolution` is the number of samples per segment
    // for the arc-length table (at least 1). Throws std::invalid_argument for a Bezier point
    // count that is not 1 + 3k.
    Path(PathType type, std::vector<glm::vec3> points, int resolution = 10);

    PathType Type() const { return type_; }
    int SegmentCount() const { return segments_; }
    const std::vector<glm::vec3>& Points() const { return points_; }
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

    // The point at curve parameter `u` in 0..SegmentCount() (segment i spans i..i+1).
    glm::vec3 PointAtParameter(float u) const;
    // The point at `distance` along the path (clamped to 0..Length()).
    glm::vec3 PointAtDistance(float distance) const;
    // The point at arc-length progress 0..1 (constant speed); values outside are clamped.
    glm::vec3 PointAt(float progress) const { return PointAtDistance(progress * Length()); }

private:
    PathType type_ = PathType::Linear;
    std::vector<glm::vec3> points_;
    int segments_ = 0;
    int resolution_ = 1;
    std::vector<float> lengths_;  // cumulative length at each sample, lengths_[0] = 0
};

}  // namespace engine
