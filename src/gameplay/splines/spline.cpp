/*
 * Stores a chain of cubic curves as one list of joints and handles and answers where a parameter
 * from 0 to 1 lies on it. Reads pick a curve and a position within it, then evaluate that curve's
 * four points; point reads can first pass through a table of length shares, so that long curves
 * get more of the range. Edits keep the two handles around a joint in line with the joint's mode,
 * and in a loop treat the first and last points as one joint. Storage is local to the object, and
 * world coordinates are converted at the public point methods. Evaluation needs at least four
 * points, which OnCreate provides.
 */
#include "gameplay/splines/spline.h"

#include "core/logging/debugger.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace ZRGameplay {

using Engine::Vec3;

// Weights the points by v³, 3v²u, 3vu² and u³, which add up to 1; at u = 0.5 they are 1/8, 3/8,
// 3/8 and 1/8. The clamp keeps a parameter outside the range on the end points.
Vec3 Spline::Bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u)
{
    u = std::clamp(u, 0.0F, 1.0F);
    const float v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

// The rate is per unit of this one curve's u, not of the whole spline's parameter. Evenly spaced
// points (1,0,0) to (4,0,0) give (3,0,0) everywhere.
Vec3 Spline::BezierDerivative(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u)
{
    u = std::clamp(u, 0.0F, 1.0F);
    const float v = 1 - u;
    return 3 * v * v * (p1 - p0) + 6 * v * u * (p2 - p1) + 3 * u * u * (p3 - p2);
}

Vec3 Spline::Bezier(Vec3 p0, Vec3 p1, Vec3 p2, float u)
{
    u = std::clamp(u, 0.0F, 1.0F);
    const float v = 1 - u;
    return v * v * p0 + 2 * v * u * p1 + u * u * p2;
}

Vec3 Spline::BezierDerivative(Vec3 p0, Vec3 p1, Vec3 p2, float u)
{
    u = std::clamp(u, 0.0F, 1.0F);
    return 2 * (1 - u) * (p1 - p0) + 2 * u * (p2 - p1);
}

float Spline::AccuracyToStepSize(float accuracy)
{
    // Zero is caught before the division. An accuracy of 100 gives 0.01, while 3 would give 0.33
    // and is held at 0.2.
    return accuracy <= 0 ? 0.2F : std::clamp(1 / accuracy, 0.001F, 0.2F);
}

void Spline::OnCreate()
{
    // Points written in a scene come without a check: a curve needs 3n + 1 of them, n at least 1.
    const std::size_t count = m_points.size();
    // Seven points pass as two curves; five fail because 4 is not a multiple of 3. An empty list
    // is no error and simply gets the default line.
    if (count != 0 && (count < 4 || (count - 1) % 3 != 0)) {
        ZRCore::Debugging::Debugger::Error(
            fmt::format("A spline needs 3n + 1 points, not {}; \"{}\" starts over from a straight one", count,
                        GetGameObject().GetName()));
        m_points.clear();
    }
    if (m_points.empty()) {
        InitSpline();
    }
    // The parameters are taken by value, so passing the members hands over copies that can be
    // moved back in. The call is still needed for a valid list, to size the modes and build the
    // distribution.
    SetPoints(m_points, m_modes); // one mode a joint
}

void Spline::Describe(Engine::Schema<Spline>& schema)
{
    schema.Field("m_points", &Spline::m_points)
        .Field("m_modes", &Spline::m_modes)
        .Field("m_loop", &Spline::m_loop)
        .Field("m_distributedEvaluation", &Spline::m_distributedEvaluation)
        .Field("m_isInWorldSpace", &Spline::m_isInWorldSpace);
}

void Spline::Reset()
{
    m_points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    m_modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
    m_loop = false;
}

void Spline::InitSpline()
{
    if (m_points.empty()) {
        Reset();
    }
}

// Takes the points as they are: it neither checks their count nor adjusts handles to the modes.
void Spline::SetPoints(std::vector<Vec3> points, std::vector<BezierControlPointMode> modes)
{
    m_points = std::move(points);
    m_modes = std::move(modes);
    // Depends on m_points being set already, as the curve count comes from it. Seven points make
    // two curves and so three joints; missing modes become Free and surplus ones are dropped.
    m_modes.resize(static_cast<std::size_t>(CurveCount()) + 1, BezierControlPointMode::Free);
    CalculateDistribution();
}

Vec3 Spline::LocalPoint(float parameter) const
{
    int curve = 0;
    float u = 0;
    // The end needs its own case: with two curves, 1 would scale to curve 2, whose points lie past
    // the list.
    if (parameter >= 1) {
        curve = CurveCount() - 1;
        u = 1;
    } else {
        // The whole part selects the curve and the fraction the place in it: 0.75 over two curves
        // is 1.5, the middle of the second, which uses points 3 to 6.
        const float scaled = std::clamp(parameter, 0.0F, 1.0F) * static_cast<float>(CurveCount());
        curve = static_cast<int>(scaled);
        u = scaled - static_cast<float>(curve);
    }
    const auto i = static_cast<std::size_t>(curve) * 3;
    return Bezier(m_points[i], m_points[i + 1], m_points[i + 2], m_points[i + 3], u);
}

// Turns a fraction of the length into a curve parameter. With shares 0.25 and 0.75, t = 0.625 lies
// halfway through the second curve and becomes 0.75. Only the split between curves is evened out;
// within a curve the parameter stays linear.
float Spline::MapDistributed(float t) const
{
    const int n = CurveCount();
    // A table whose size does not match the curves, as Reset can leave behind, is ignored.
    if (!m_distributedEvaluation || static_cast<int>(m_segmentDistribution.size()) != n) {
        return t;
    }
    float before = 0;
    for (int i = 0; i < n; ++i) {
        const float share = m_segmentDistribution[static_cast<std::size_t>(i)];
        // The last curve takes whatever is left, since rounding can leave the sum of the shares
        // just below t.
        if (before + share >= t || i == n - 1) {
            const float within = share > 0 ? (t - before) / share : 0;
            return static_cast<float>(i) / static_cast<float>(n) + within / static_cast<float>(n);
        }
        before += share;
    }
    return t;
}

Vec3 Spline::GetPoint(float t) const
{
    const Vec3 local = t >= 1 ? LocalPoint(1) : LocalPoint(MapDistributed(t));
    return m_isInWorldSpace ? ToWorld(local) : local;
}

Vec3 Spline::GetVelocity(float t) const
{
    int curve = 0;
    float u = 0;
    if (t >= 1) {
        curve = CurveCount() - 1;
        u = 1;
    } else {
        const float scaled = std::clamp(t, 0.0F, 1.0F) * static_cast<float>(CurveCount());
        curve = static_cast<int>(scaled);
        u = scaled - static_cast<float>(curve);
    }
    const auto i = static_cast<std::size_t>(curve) * 3;
    // A velocity is a direction: the object's position has no part in it.
    return BezierDerivative(m_points[i], m_points[i + 1], m_points[i + 2], m_points[i + 3], u);
}

Vec3 Spline::GetDirection(float t) const
{
    const Vec3 velocity = GetVelocity(t);
    const float length = glm::length(velocity);
    // Gives a zero vector, not a unit one, where the velocity vanishes; callers that need a
    // direction have to check.
    return length > 0.00001F ? velocity / length : Vec3(0);
}

// Adds up straight chords between samples, in local units, so the object's scale is not counted.
// The bounds may come in either order. It samples by raw parameter because the distribution is
// built from these lengths.
float Spline::GetLengthApproximately(float start, float end, float accuracy) const
{
    const float s = std::max(std::min(start, end), 0.0F);
    const float e = std::min(std::max(start, end), 1.0F);
    // The step is a share of the range, so accuracy 100 means about 100 chords however short the
    // range is.
    const float step = (e - s) * AccuracyToStepSize(accuracy);
    if (step <= 0) {
        return 0;
    }
    float length = 0;
    Vec3 previous = LocalPoint(s);
    float t = s + step;
    for (; t < e; t += step) {
        const Vec3 point = LocalPoint(t);
        length += glm::distance(previous, point);
        previous = point;
    }
    // The loop stops short of the end, so the last chord closes the gap exactly.
    return length + glm::distance(previous, LocalPoint(e));
}

// Each curve covers an equal part of the parameter, and its share is its length over the total.
// The table is a snapshot, rebuilt by SetPoints and AddPointAtIndex; after moving single points,
// call this to bring it up to date.
void Spline::CalculateDistribution()
{
    const int n = CurveCount();
    m_segmentDistribution.assign(static_cast<std::size_t>(std::max(n, 0)), 0.0F);
    if (n <= 0) {
        return;
    }
    const float total = GetLengthApproximately(0, 1, 100);
    for (int i = 0; i < n; ++i) {
        // When all points coincide the total is 0, and equal shares avoid the division.
        const float share = total > 0 ? GetLengthApproximately(static_cast<float>(i) / static_cast<float>(n),
                                                               static_cast<float>(i + 1) / static_cast<float>(n), 100) /
                                            total
                                      : 1.0F / static_cast<float>(n);
        m_segmentDistribution[static_cast<std::size_t>(i)] = share;
    }
}

// Tests evenly spaced samples and returns the nearest, so the result is no finer than the step.
// The position must be in the space GetPoint answers in.
Vec3 Spline::FindClosestPoint(Vec3 position, float& t, float accuracy) const
{
    const float step = AccuracyToStepSize(accuracy);
    // Marks that there is no candidate yet, so the first sample is taken whatever its distance.
    t = -1;
    Vec3 best(0);
    float bestDistance = 0;
    for (int k = 0; static_cast<float>(k) * step < 1; ++k) {
        const float sample = static_cast<float>(k) * step;
        const Vec3 point = GetPoint(sample);
        const Vec3 offset = point - position;
        // Squared distances order the samples just as well and save the root.
        const float distance = glm::dot(offset, offset);
        if (t < 0 || distance < bestDistance) {
            t = sample;
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}

Vec3 Spline::GetControlPoint(int index) const
{
    const Vec3 local = m_points[static_cast<std::size_t>(index)];
    return m_isInWorldSpace ? ToWorld(local) : local;
}

void Spline::SetControlPoint(int index, Vec3 point)
{
    if (m_isInWorldSpace) {
        point = ToLocal(point);
    }
    const int count = ControlPointCount();
    auto at = [this](int i) -> Vec3& { return m_points[static_cast<std::size_t>(i)]; };
    if (index % 3 == 0) {
        // Taken while the old position is still stored. Adding it to the neighbouring handles
        // moves them with their joint, so its tangents keep their shape.
        const Vec3 delta = point - at(index);
        if (m_loop) {
            // In a loop, points 0 and count - 1 are the same joint. With seven points, moving
            // point 0 also shifts handles 1 and 5 and sets point 6.
            if (index == 0) {
                at(1) += delta;
                at(count - 2) += delta;
                at(count - 1) = point;
            } else if (index == count - 1) {
                at(0) = point;
                at(1) += delta;
                at(index - 1) += delta;
            } else {
                at(index - 1) += delta;
                at(index + 1) += delta;
            }
        } else {
            if (index > 0) {
                at(index - 1) += delta;
            }
            if (index + 1 < count) {
                at(index + 1) += delta;
            }
        }
    }
    at(index) = point;
    EnforceMode(index);
}

Spline::BezierControlPointMode Spline::GetControlPointMode(int index) const
{
    // A joint shares its mode with the handles on both sides: points 0 and 1 use mode 0, points 2
    // to 4 mode 1, points 5 to 7 mode 2.
    return m_modes[static_cast<std::size_t>((index + 1) / 3)];
}

void Spline::SetControlPointMode(int index, BezierControlPointMode mode)
{
    const int modeIndex = (index + 1) / 3;
    m_modes[static_cast<std::size_t>(modeIndex)] = mode;
    if (m_loop) {
        if (modeIndex == 0) {
            m_modes.back() = mode;
        } else if (modeIndex == static_cast<int>(m_modes.size()) - 1) {
            m_modes.front() = mode;
        }
    }
    EnforceMode(index);
}

void Spline::SetLoop(bool loop)
{
    m_loop = loop;
    if (loop) {
        m_modes.back() = m_modes.front();
        // Writing the first point back onto itself moves nothing there, but in a loop it also sets
        // the last point to it, which closes the curve, and then applies the joint's mode.
        SetControlPoint(0, GetControlPoint(0));
    }
}

void Spline::EnforceMode(int index)
{
    const int modeIndex = (index + 1) / 3;
    const BezierControlPointMode mode = m_modes[static_cast<std::size_t>(modeIndex)];
    const int count = ControlPointCount();
    // The end joints of an open spline have a handle on one side only, so there is nothing to
    // match.
    if (mode == BezierControlPointMode::Free ||
        (!m_loop && (modeIndex == 0 || modeIndex == static_cast<int>(m_modes.size()) - 1))) {
        return;
    }
    const int middle = modeIndex * 3;
    int fixed = 0;
    int enforced = 0;
    // The handle just edited stays and the opposite one gives way; for the joint itself, the
    // handle before it stays. Indices past either end wrap to the handle across the loop's seam.
    if (index <= middle) {
        fixed = middle - 1;
        if (fixed < 0) {
            fixed = count - 2;
        }
        enforced = middle + 1;
        if (enforced >= count) {
            enforced = 1;
        }
    } else {
        fixed = middle + 1;
        if (fixed >= count) {
            fixed = 1;
        }
        enforced = middle - 1;
        if (enforced < 0) {
            enforced = count - 2;
        }
    }
    const Vec3 m = m_points[static_cast<std::size_t>(middle)];
    Vec3 tangent = m - m_points[static_cast<std::size_t>(fixed)];
    // Mirrored copies the tangent, length included: joint (3,0,0) with handle (2,1,0) puts the
    // other at (4,-1,0). Aligned keeps the other handle's own distance, so one that was twice as
    // far goes to (5,-2,0).
    if (mode == BezierControlPointMode::Aligned) {
        const float length = glm::length(tangent);
        const Vec3 direction = length > 0.00001F ? tangent / length : Vec3(0);
        tangent = direction * glm::distance(m, m_points[static_cast<std::size_t>(enforced)]);
    }
    m_points[static_cast<std::size_t>(enforced)] = m + tangent;
}

// Here the index counts joints, and the new joint goes between index - 1 and index, at the
// midpoint of the straight line between them. An index without a curve before it is ignored.
void Spline::AddPointAtIndex(int index)
{
    const int at = index * 3;
    if (index < 1 || at >= ControlPointCount()) {
        return;
    }
    const Vec3 q = (m_points[static_cast<std::size_t>(at)] + m_points[static_cast<std::size_t>(at - 3)]) * 0.5F;
    // Inserting before the handle that leads into the old joint keeps the 3n + 1 layout: for index
    // 1, the first joint and its handle, then handle, joint, handle, then the old second handle
    // and joint.
    m_points.insert(m_points.begin() + (at - 1), {q - Vec3(1, 0, 0), q, q + Vec3(1, 0, 0)});
    // The new curve point takes its own mode at its own place, so that the modes after it keep their points.
    m_modes.insert(m_modes.begin() + index, m_modes[static_cast<std::size_t>(index - 1)]);
    EnforceMode(ControlPointCount() - 4);
    if (m_loop) {
        m_points.back() = m_points.front();
        m_modes.back() = m_modes.front();
        EnforceMode(0);
    }
    CalculateDistribution();
}

Vec3 Spline::ToWorld(Vec3 local) const
{
    return GetTransform().TransformPoint(local);
}

Vec3 Spline::ToLocal(Vec3 world) const
{
    return GetTransform().InverseTransformPoint(world);
}

} // namespace ZRGameplay
