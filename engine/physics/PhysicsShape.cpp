/*
 * Turns a list of points into a convex outline with a mass and moment, and keeps the matching
 * chipmunk sensor while the outline belongs to a body. The create functions check and compute
 * everything first; no chipmunk shape exists until attachTo builds one on the body's chipmunk
 * body. Masks set before that are only stored, and attachTo ends with applyFilter so that they
 * take effect then.
 */
#include "physics/PhysicsShape.h"

#include "base/ccLog.h"
#include "physics/PhysicsBody.h"

#include <chipmunk/chipmunk.h>
#include <cmath>

namespace cocos2d {

const PhysicsMaterial PHYSICSBODY_MATERIAL_DEFAULT(0.1f, 0.5f, 0.5f);

namespace {
// More points than any outline needs; chipmunk builds its hull on the stack.
constexpr int kMaxPolygonPoints = 256;

// Ids start at 1 and are used up even by a shape whose outline is then refused, so gaps are
// normal.
unsigned long nextShapeId()
{
    static unsigned long counter = 0;
    return ++counter;
}

bool finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
} // namespace

PhysicsShape::PhysicsShape() : _id(nextShapeId()) {}

PhysicsShape::~PhysicsShape() { detach(); }

bool PhysicsShape::initPolygon(const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset,
                               const char* what)
{
    if (!points || count < 3 || count > kMaxPolygonPoints) {
        log("%s: %d points; an outline needs 3 to %d; no shape made", what, points ? count : 0, kMaxPolygonPoints);
        return false;
    }
    if (!finite(offset)) {
        log("%s: the offset is not finite; no shape made", what);
        return false;
    }
    std::vector<cpVect> verts;
    verts.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (!finite(points[i])) {
            log("%s: point %d is not finite; no shape made", what, i);
            return false;
        }
        verts.push_back(cpv(points[i].x + offset.x, points[i].y + offset.y));
    }
    // One spare slot: the library's hull reads the slot just past the points it sorts (it never
    // uses the value), which crashed when the buffer ended at a page.
    std::vector<cpVect> hull(verts.size() + 1);
    // Inner points drop out here: the four corners of a square plus its centre give a hullCount of
    // 4.
    const int hullCount = cpConvexHull(count, verts.data(), hull.data(), nullptr, 0.0);
    cpFloat area = hullCount >= 3 ? cpAreaForPoly(hullCount, hull.data(), 0.0) : 0.0;
    // Written as a negated comparison so that a NaN area is refused as well.
    if (!(area > 1e-6)) {
        log("%s: the points enclose no area; no shape made", what);
        return false;
    }
    // Members change only from here on, after the last check, so a refused outline leaves the
    // shape as it was.
    _points.clear();
    for (int i = 0; i < hullCount; ++i)
        _points.emplace_back(static_cast<float>(hull[static_cast<size_t>(i)].x),
                             static_cast<float>(hull[static_cast<size_t>(i)].y));
    _offset = offset;
    _material = material;
    // An unusable density counts as 0 and gives no mass and no moment, while _material keeps the
    // value passed. A 10 x 20 box of density 0.1 has area 200, so mass 20.
    const float density = std::isfinite(material.density) && material.density > 0.0f ? material.density : 0.0f;
    _mass = static_cast<float>(area) * density;
    _moment = _mass > 0.0f ? static_cast<float>(cpMomentForPoly(_mass, hullCount, hull.data(), cpvzero, 0.0)) : 0.0f;
    return true;
}

// Expects a shape that holds no chipmunk shape yet, since the pointer is overwritten. The new one
// is not in any space; the world adds it in join, shapeAdded or applyPending.
void PhysicsShape::attachTo(PhysicsBody* body)
{
    _body = body;
    std::vector<cpVect> verts;
    for (const Vec2& p : _points)
        verts.push_back(cpv(p.x, p.y));
    _cpShape = cpPolyShapeNew(body->_cpBody, static_cast<int>(verts.size()), verts.data(), cpTransformIdentity, 0.0);
    cpShapeSetSensor(_cpShape, cpTrue);
    // The world's pair callback finds its way back to this object through the user data.
    cpShapeSetUserData(_cpShape, this);
    applyFilter();
}

void PhysicsShape::detach()
{
    if (_cpShape) {
        // The space must let go of the shape before it is freed.
        cpSpace* space = cpShapeGetSpace(_cpShape);
        if (space)
            cpSpaceRemoveShape(space, _cpShape);
        cpShapeFree(_cpShape);
        _cpShape = nullptr;
    }
    _body = nullptr;
}

// chipmunk meets two shapes when each one's categories share a bit with the other's mask: that
// is the contact-test rule, so the contact-test mask goes where chipmunk keeps its mask. The group
// keeps the shapes of one body apart.
void PhysicsShape::applyFilter()
{
    if (!_cpShape)
        return;
    const cpGroup group = _body ? static_cast<cpGroup>(_body->_group) : CP_NO_GROUP;
    // Both directions must match: category 1 with mask 2 meets category 2 with mask 1, but not
    // category 2 with mask 0. Going through unsigned keeps the bits of a negative mask, so ~0
    // stays all ones.
    cpShapeSetFilter(_cpShape, cpShapeFilterNew(group, static_cast<cpBitmask>(static_cast<unsigned>(_category)),
                                                static_cast<cpBitmask>(static_cast<unsigned>(_contactTest))));
}

void PhysicsShape::setCategoryBitmask(int bitmask)
{
    _category = bitmask;
    applyFilter();
}

void PhysicsShape::setContactTestBitmask(int bitmask)
{
    _contactTest = bitmask;
    applyFilter();
}

PhysicsShapePolygon* PhysicsShapePolygon::create(const Vec2* points, int count, const PhysicsMaterial& material,
                                                 const Vec2& offset)
{
    auto* shape = new PhysicsShapePolygon();
    // A refused shape has not been autoreleased yet, so it is deleted directly.
    if (!shape->initPolygon(points, count, material, offset, "PhysicsShapePolygon")) {
        delete shape;
        return nullptr;
    }
    shape->autorelease();
    return shape;
}

PhysicsShapeBox* PhysicsShapeBox::create(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    if (!(std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0.0f && size.height > 0.0f)) {
        log("PhysicsShapeBox: the size %g x %g is not a box; no shape made", static_cast<double>(size.width),
            static_cast<double>(size.height));
        return nullptr;
    }
    const float w = size.width / 2.0f, h = size.height / 2.0f;
    const Vec2 corners[4] = {Vec2(-w, -h), Vec2(w, -h), Vec2(w, h), Vec2(-w, h)};
    auto* shape = new PhysicsShapeBox();
    // A positive size can still be refused here: 0.0005 x 0.0005 has an area of 2.5e-7, below the
    // limit of 1e-6.
    if (!shape->initPolygon(corners, 4, material, offset, "PhysicsShapeBox")) {
        delete shape;
        return nullptr;
    }
    shape->_size = size;
    shape->autorelease();
    return shape;
}

} // namespace cocos2d
