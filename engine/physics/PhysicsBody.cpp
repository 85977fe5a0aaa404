/*
 * Holds a node's shapes on one kinematic Chipmunk body. The create functions go through addShape,
 * which binds a shape, hands it the masks set so far and tells the world if the body is in one.
 * syncFromNode copies the node's place into Chipmunk and into the cached position and rotation;
 * nothing flows back to the node.
 */
#include "physics/PhysicsBody.h"

#include "2d/Node.h"
#include "base/ccLog.h"
#include "physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>
#include <cmath>

namespace cocos2d {

namespace {
// Starts at 1, since Chipmunk reads group 0 as no group.
unsigned long nextBodyGroup()
{
    static unsigned long counter = 0;
    return ++counter;
}
} // namespace

PhysicsBody::PhysicsBody() : _cpBody(cpBodyNewKinematic()), _group(nextBodyGroup())
{
    cpBodySetUserData(_cpBody, this);
}

PhysicsBody::~PhysicsBody()
{
    // The world retains the bodies in it, so a body is freed only outside every world.
    for (PhysicsShape* shape : _shapes)
        shape->detach();
    _shapes.clear();
    cpBodyFree(_cpBody);
}

PhysicsBody* PhysicsBody::create()
{
    auto* body = new PhysicsBody();
    body->autorelease();
    return body;
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    PhysicsBody* body = create();
    body->addShape(PhysicsShapeBox::create(size, material, offset));
    return body;
}

PhysicsBody* PhysicsBody::createPolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                        const Vec2& offset)
{
    PhysicsBody* body = create();
    body->addShape(PhysicsShapePolygon::create(points, count, material, offset));
    return body;
}

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape, bool addMassAndMoment)
{
    if (!shape) {
        log("PhysicsBody::addShape: no shape (refused earlier); the body stays without it");
        return nullptr;
    }
    if (shape->_body) {
        log("PhysicsBody::addShape: the shape belongs to a body already; not added");
        // Adding a shape twice to the same body returns it without counting its mass again.
        return shape->_body == this ? shape : nullptr;
    }
    _shapes.pushBack(shape);
    // Only masks set on the body replace the shape's own. After setCategoryBitmask(2) a new shape
    // gets 2; without that call it keeps its category, although getCategoryBitmask returns ~0.
    if (_categorySet)
        shape->_category = _category;
    if (_contactTestSet)
        shape->_contactTest = _contactTest;
    if (_collisionSet)
        shape->_collision = _collision;
    shape->attachTo(this);
    if (addMassAndMoment) {
        _mass += shape->_mass;
        _moment += shape->_moment;
    }
    // Comes last, so the world sees the shape attached and with its final masks.
    if (_world)
        _world->shapeAdded(this, shape);
    return shape;
}

void PhysicsBody::setCategoryBitmask(int bitmask)
{
    _category = bitmask;
    _categorySet = true;
    for (PhysicsShape* shape : _shapes)
        shape->setCategoryBitmask(bitmask);
}

void PhysicsBody::setContactTestBitmask(int bitmask)
{
    _contactTest = bitmask;
    _contactTestSet = true;
    for (PhysicsShape* shape : _shapes)
        shape->setContactTestBitmask(bitmask);
}

void PhysicsBody::setCollisionBitmask(int bitmask)
{
    _collision = bitmask;
    _collisionSet = true;
    for (PhysicsShape* shape : _shapes)
        shape->setCollisionBitmask(bitmask);
}

// The anchor point's scene position, and the angle the node's x axis makes there. Scale and skew
// of the node and its parents do not reach the shapes.
void PhysicsBody::syncFromNode()
{
    if (!_node)
        return;
    const AffineTransform t = _node->getNodeToWorldAffineTransform();
    const Vec2 anchor = PointApplyAffineTransform(_node->getAnchorPointInPoints(), t);
    float angle = std::atan2(t.b, t.a); // anticlockwise, radians
    if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y) || !std::isfinite(angle))
        return; // keeps the last good place
    _position = anchor;
    // The cached angle is in degrees clockwise, hence the sign: a = 0, b = 1 gives pi/2 for
    // Chipmunk and -90 here.
    _rotation = -angle * 180.0f / static_cast<float>(M_PI);
    cpBodySetPosition(_cpBody, cpv(anchor.x, anchor.y));
    cpBodySetAngle(_cpBody, angle);
}

} // namespace cocos2d
