/*
 * Builds boxes, spheres and capsules in world space and tests them against each other, against
 * points and against rays. The factories also fill axis-aligned bounds, which the tests here do
 * not consult. Overlaps puts the pair in order of kind and hands it to one of the helpers above
 * it; these mostly compare squared distances with squared radii, and shapes that just touch count
 * as overlapping. Raycast needs a direction of unit length and writes its outputs only when it
 * hits.
 */
#include "platform/physics/ColliderShape.hpp"

#include <algorithm>
#include <cmath>

namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

float Component(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // A segment this short has no usable direction, so its start stands for it and the division
    // below never meets zero.
    if (len2 < 1e-12f) return a;
    // Clamping keeps the point between the ends: from (0,0,0) to (4,0,0), p = (6,1,0) gives 24 /
    // 16 = 1.5, clamped to 1, which is b.
    float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Squared distance between segments p1-q1 and p2-q2 (closest points by clamped parameters).
float SegmentSegmentSqr(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    const float eps = 1e-12f;
    // Segments of almost no length are treated as points here and in the next branches, so neither
    // a nor e is divided by when it is near zero.
    if (a <= eps && e <= eps) return r.sqrMagnitude();
    if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // The closest parameter on the first line, taking the second as endless. Parallel
            // segments have a denom near 0; s = 0 then serves as the starting point.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves its segment it is pinned to that end and s is found again for it. For
            // (0,0,0)-(4,0,0) against (3,1,0)-(3,5,0), t = -0.25 becomes 0, s = 12 / 16 = 0.75 and
            // the squared distance is 1.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

// A box with its local axes turned into world space, so the tests need only dot products.
struct BoxFrame {
    Vector3 axis[3];
    Vector3 half;
    Vector3 center;
};

BoxFrame FrameOf(const ColliderShape& b) {
    return {{b.rotation * Vector3::right(), b.rotation * Vector3::up(), b.rotation * Vector3::forward()},
            b.halfExtents,
            b.center};
}

// Clamps the offset along each box axis. A point inside comes back as itself, at distance 0; for
// an unrotated box at the origin with half extents 1, (3,0.5,0) gives (1,0.5,0).
Vector3 ClosestOnBox(const BoxFrame& f, Vector3 p) {
    Vector3 d = p - f.center;
    Vector3 out = f.center;
    for (int i = 0; i < 3; ++i) {
        float h = Component(f.half, i);
        out += f.axis[i] * std::clamp(Vector3::Dot(d, f.axis[i]), -h, h);
    }
    return out;
}

float PointBoxSqr(const BoxFrame& f, Vector3 p) { return (ClosestOnBox(f, p) - p).sqrMagnitude(); }

// Distance from a point to a convex box is convex along a segment, so a golden
// section search finds the segment's closest approach. Most tests are settled by
// an end or the middle already (a character well inside a storey's trigger).
bool SegmentWithinBox(const BoxFrame& f, Vector3 a, Vector3 b, float r2) {
    auto at = [&](float t) { return PointBoxSqr(f, a + (b - a) * t); };
    if (at(0) <= r2 || at(1) <= r2) return true;
    float lo = 0, hi = 1;
    const float g = 0.6180339887f;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = at(x1), f2 = at(x2);
    // Each round keeps 0.618 of the interval, so 1e-5 is reached after about 24 rounds; 40 is just
    // a ceiling.
    for (int i = 0; i < 40 && hi - lo > 1e-5f; ++i) {
        if (f1 <= r2 || f2 <= r2) return true;
        // By convexity the minimum lies below x2. The golden ratio lets the old x1 serve as the
        // new x2, so one new sample is enough: 0.382 and 0.618 become 0.236 and 0.382.
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = at(x2);
        }
    }
    return std::min(f1, f2) <= r2;
}

// Separating axis test: the boxes are apart exactly when their projections are disjoint on a face
// axis of A, a face axis of B, or a cross product of one edge of each. The first such axis ends
// the test.
bool BoxBox(const BoxFrame& A, const BoxFrame& B) {
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(A.axis[i], B.axis[j]);
            // Nearly parallel edges have a cross product near zero, where rounding alone could
            // seem to separate the boxes; the small addition prevents that.
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    Vector3 tw = B.center - A.center;
    float t[3] = {Vector3::Dot(tw, A.axis[0]), Vector3::Dot(tw, A.axis[1]), Vector3::Dot(tw, A.axis[2])};
    float a[3] = {A.half.x, A.half.y, A.half.z}, b[3] = {B.half.x, B.half.y, B.half.z};
    for (int i = 0; i < 3; ++i) {
        float rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
        if (std::fabs(t[i]) > a[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + b[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            // The centre offset projected on the cross product of A's axis i and B's axis j,
            // written with the terms of R so no cross product is computed.
            float tl = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (tl > ra + rb) return false;
        }
    }
    return true;
}

// Assumes d has unit length, so the quadratic has no leading factor. With o 5 in front of the
// centre and r = 1, b = -5, cc = 24, disc = 1 and t = 4.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
    Vector3 m = o - c;
    float b = Vector3::Dot(m, d), cc = m.sqrMagnitude() - r * r;
    // The origin is outside and the ray points away from the centre.
    if (cc > 0 && b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    // From inside the sphere the nearer root is negative, so the hit is reported at distance 0.
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

}  // namespace

ColliderShape ColliderShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.rotation = rotation;
    // A mirrored object can bring negative extents; the tests need them non-negative.
    s.halfExtents = Abs(halfExtents);
    BoxFrame f = FrameOf(s);
    // Half size of the upright box around the rotated one: half extents of 1 turned 45 degrees
    // about the vertical reach 0.707 + 0.707 = 1.414 along x and z.
    Vector3 ext =
        Abs(f.axis[0]) * s.halfExtents.x + Abs(f.axis[1]) * s.halfExtents.y + Abs(f.axis[2]) * s.halfExtents.z;
    s.boundsMin = center - ext;
    s.boundsMax = center + ext;
    return s;
}

ColliderShape ColliderShape::Sphere(Vector3 center, float radius) {
    ColliderShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    Vector3 r{s.radius, s.radius, s.radius};
    s.boundsMin = center - r;
    s.boundsMax = center + r;
    return s;
}

ColliderShape ColliderShape::Capsule(Vector3 a, Vector3 b, float radius) {
    ColliderShape s;
    s.kind = Kind::Capsule;
    s.segmentA = a;
    s.segmentB = b;
    s.center = (a + b) * 0.5f;
    s.radius = std::fabs(radius);
    Vector3 r{s.radius, s.radius, s.radius};
    s.boundsMin = Vector3::Min(a, b) - r;
    s.boundsMax = Vector3::Max(a, b) + r;
    return s;
}

bool ColliderShape::Overlaps(const ColliderShape& o) const {
    // After the swap o.kind is never below kind, so each case below handles only its own kind and
    // later ones. Reordering the enum would break this.
    if (kind > o.kind) return o.Overlaps(*this);  // Box < Sphere < Capsule
    switch (kind) {
        case Kind::Box: {
            BoxFrame f = FrameOf(*this);
            if (o.kind == Kind::Box) return BoxBox(f, FrameOf(o));
            if (o.kind == Kind::Sphere) return PointBoxSqr(f, o.center) <= o.radius * o.radius;
            return SegmentWithinBox(f, o.segmentA, o.segmentB, o.radius * o.radius);
        }
        case Kind::Sphere: {
            float r = radius + o.radius;
            if (o.kind == Kind::Sphere) return (center - o.center).sqrMagnitude() <= r * r;
            return (ClosestOnSegment(o.segmentA, o.segmentB, center) - center).sqrMagnitude() <= r * r;
        }
        case Kind::Capsule: {
            float r = radius + o.radius;
            return SegmentSegmentSqr(segmentA, segmentB, o.segmentA, o.segmentB) <= r * r;
        }
    }
    return false;
}

bool ColliderShape::Contains(Vector3 p) const {
    switch (kind) {
        case Kind::Box: {
            BoxFrame f = FrameOf(*this);
            Vector3 d = p - center;
            for (int i = 0; i < 3; ++i)
                if (std::fabs(Vector3::Dot(d, f.axis[i])) > Component(halfExtents, i)) return false;
            return true;
        }
        case Kind::Sphere:
            return (p - center).sqrMagnitude() <= radius * radius;
        case Kind::Capsule:
            return (ClosestOnSegment(segmentA, segmentB, p) - p).sqrMagnitude() <= radius * radius;
    }
    return false;
}

bool ColliderShape::Raycast(Vector3 o, Vector3 d, float maxDistance, float& distance, Vector3& normal) const {
    float best = maxDistance;
    bool hit = false;
    switch (kind) {
        case Kind::Box: {
            BoxFrame f = FrameOf(*this);
            // The ray is inside the box between tmin and tmax, narrowed by one pair of faces at a
            // time; an empty range is a miss.
            float tmin = 0, tmax = maxDistance;
            int hitAxis = -1;
            float hitSign = 1;
            Vector3 rel = o - center;
            for (int i = 0; i < 3; ++i) {
                float e = Vector3::Dot(rel, f.axis[i]), dd = Vector3::Dot(d, f.axis[i]), h = Component(halfExtents, i);
                // Parallel to this pair of faces: the ray misses if it starts outside them,
                // otherwise they set no limit.
                if (std::fabs(dd) < 1e-9f) {
                    if (std::fabs(e) > h) return false;
                    continue;
                }
                // Distances to the two faces. With e = -5, dd = 1 and h = 1 they are 4 and 6, and
                // sign -1 makes the normal face back along the axis. A ray coming the other way
                // swaps them.
                float t1 = (-h - e) / dd, t2 = (h - e) / dd;
                float sign = -1;
                if (t1 > t2) {
                    std::swap(t1, t2);
                    sign = 1;
                }
                if (t1 > tmin) {
                    tmin = t1;
                    hitAxis = i;
                    hitSign = sign;
                }
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return false;
            }
            if (hitAxis < 0) return false;  // origin inside
            distance = tmin;
            normal = f.axis[hitAxis] * hitSign;
            return true;
        }
        case Kind::Sphere: {
            float t;
            if (!RaySphere(o, d, center, radius, t) || t > maxDistance) return false;
            distance = t;
            normal = (o + d * t - center).normalized();
            return true;
        }
        case Kind::Capsule: {
            Vector3 axis = segmentB - segmentA;
            float len = axis.magnitude();
            Vector3 n = len > 1e-9f ? axis / len : Vector3::up();
            // Side of the cylinder.
            Vector3 m = o - segmentA;
            // Dropping the parts along the axis turns the side test into a ray against a circle.
            // Since dp is not of unit length, a stays in the quadratic.
            Vector3 dp = d - n * Vector3::Dot(d, n), mp = m - n * Vector3::Dot(m, n);
            float a = dp.sqrMagnitude(), b = Vector3::Dot(dp, mp), c = mp.sqrMagnitude() - radius * radius;
            // A ray along the axis cannot enter through the side, so only the end spheres are
            // tried.
            if (a > 1e-12f) {
                float disc = b * b - a * c;
                if (disc >= 0) {
                    float t = (-b - std::sqrt(disc)) / a;
                    float along = Vector3::Dot(m + d * t, n);
                    // Beyond the segment's ends the endless cylinder does not count; the spheres
                    // below cover that part.
                    if (t >= 0 && t <= best && along >= 0 && along <= len) {
                        best = t;
                        hit = true;
                    }
                }
            }
            for (Vector3 cap : {segmentA, segmentB}) {
                float t;
                // best starts at maxDistance and shrinks with each hit, so it is both the range
                // limit and the nearest hit so far.
                if (RaySphere(o, d, cap, radius, t) && t <= best) {
                    best = t;
                    hit = true;
                }
            }
            if (!hit) return false;
            distance = best;
            Vector3 p = o + d * best;
            // Measuring from the nearest point of the segment gives the right normal for the side
            // and the round ends alike.
            normal = (p - ClosestOnSegment(segmentA, segmentB, p)).normalized();
            return true;
        }
    }
    return false;
}
