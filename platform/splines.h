#pragma once
// Lane splines and the components that ride them or measure against them.
//
// A TrackSpline is a centripetal Catmull-Rom curve through control points given
// in world space when the level is built. Percents run evenly with world
// distance along the curve (0 at the start, 1 at the end; a closed spline's 1
// is its 0 again), so "percent x length" is a distance in metres.
//
// Frames follow the engine's conventions: a sample's rotation maps +Z to its
// forward, +Y to its up and +X to its right.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

struct SplinePoint {
    glm::vec3 position{0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};  // the road's up here; banking leans it
};

// One evaluated point of a spline. forward and up are unit length and at right
// angles to each other.
struct TrackSample {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    double percent = 0.0;

    glm::vec3 right() const { return glm::cross(up, forward); }
    // Faces forward with this sample's up.
    glm::quat rotation() const { return glm::quat_cast(glm::mat3(right(), up, forward)); }
};

namespace engine::splines {
class SplineCurve;
}

class TrackSpline : public engine::Component {
public:
    TrackSpline();
    ~TrackSpline() override;

    // Points in world space. An open spline needs at least two points, a closed
    // one at least three (after dropping repeats, such as a closing point equal
    // to the first); fewer is a content error.
    void setPoints(std::vector<SplinePoint> points, bool closed);
    const std::vector<SplinePoint>& points() const { return points_; }
    bool closed() const { return closed_; }
    // Moves on with every new set of points, so answers taken on the old
    // shape know they are out of date.
    std::uint64_t shapeVersion() const { return shapeVersion_; }

    // World length in metres; 0 until points are set.
    double length() const;
    // A percent outside 0..1 wraps on a closed spline and clamps on an open one.
    TrackSample evaluate(double percent) const;
    // The nearest point of the spline to a world point. The hint, a percent
    // near the expected answer (such as the previous result), only speeds the
    // search up; the answer is the nearest point either way.
    TrackSample project(const glm::vec3& point, std::optional<double> hint = std::nullopt) const;

private:
    std::vector<SplinePoint> points_;
    bool closed_ = false;
    std::uint64_t shapeVersion_ = 0;
    std::unique_ptr<engine::splines::SplineCurve> curve_;
};

enum class TrackWrapMode {
    Clamp,  // stops at the end
    Loop,   // runs on into the next lap
};

// Moves its object along a spline: every frame the percent advances by the
// follow speed (metres per second of scaled time) and the object is placed at
// the sample, shifted by the motion offset and facing forward with its up.
class TrackFollower : public engine::Component {
public:
    engine::Ref<TrackSpline> spline;
    float followSpeed = 0.0f;
    glm::vec2 motionOffset{0.0f};  // x to the sample's right, y along its up
    TrackWrapMode wrapMode = TrackWrapMode::Clamp;
    bool follow = true;  // off: the percent holds and the object is left alone

    // Raised when the follower arrives at the end (clamp: once on arriving;
    // loop: every time it passes the end), with the percent after the move.
    std::function<void(float percent)> onEndReached;

    double percent() const { return percent_; }
    // Jumps to a percent and places the object there; raises no event. Below 0
    // (or above 1) it clamps in clamp mode and wraps in loop mode.
    void setPercent(double percent);
    // Where the follower's point is now, without the motion offset.
    TrackSample sample() const;

    void onFrame(float dt) override;

private:
    double normalised(double percent) const;
    void place();

    double percent_ = 0.0;
};

// Keeps the nearest point of its spline to its object's position. It is
// recomputed after every frame's updates, so during a frame it describes where
// the object stood at the end of the previous one, whatever the order of the
// components that move it. An object that has not moved on an unchanged
// spline keeps its answer: a checkpoint is measured once, not every frame.
class TrackProjector : public engine::Component {
public:
    engine::Ref<TrackSpline> spline;

    // The nearest sample; computed at once when it was never taken on the
    // current spline (the spline was just set or changed). Without a spline
    // it is the last result (a default sample at first).
    const TrackSample& result();
    double percent() { return result().percent; }
    // Projects the object's current position now, unless neither it nor the
    // spline changed since the last answer.
    void recompute();

    void onStart() override;
    void onLateFrame() override;

private:
    TrackSample result_;
    // What result_ was taken on: the spline, its shape and the object's place.
    engine::Ref<TrackSpline> resultSpline_;
    std::uint64_t resultShape_ = 0;
    std::uint64_t resultPlace_ = 0;
};
