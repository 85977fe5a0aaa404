#pragma once
#include "base/Ref.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

#include <vector>

struct cpShape;

namespace cocos2d {

class PhysicsBody;

// What a shape is made of. The values only give a shape its mass and moment, which nothing in
// a node-driven world reads; they are kept for the callers that pass them.
struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;
    PhysicsMaterial() = default;
    PhysicsMaterial(float d, float r, float f) : density(d), restitution(r), friction(f) {}
};

extern const PhysicsMaterial PHYSICSBODY_MATERIAL_DEFAULT;

// One convex outline of a body. Points are in the node's own units, relative to its anchor point
// (the node's position), y up; the offset moves the whole outline within the body. A point list
// that is not convex is replaced by its convex hull, in either winding.
//
// Masks (also settable on the body, which then applies them to every shape it has or gets):
// two shapes of different bodies are in contact when each one's category shares a bit with the
// other's contact-test mask. Defaults: category all bits, contact test none, collision all bits.
// The collision mask is kept but pushes nothing: every shape is a sensor, bodies never move.
class PhysicsShape : public Ref {
public:
    ~PhysicsShape() override;

    PhysicsBody* getBody() const { return _body; }

    void setCategoryBitmask(int bitmask);
    int getCategoryBitmask() const { return _category; }
    void setContactTestBitmask(int bitmask);
    int getContactTestBitmask() const { return _contactTest; }
    void setCollisionBitmask(int bitmask) { _collision = bitmask; }
    int getCollisionBitmask() const { return _collision; }

    const PhysicsMaterial& getMaterial() const { return _material; }
    float getMass() const { return _mass; }
    float getMoment() const { return _moment; }
    // The outline as used (convex, anticlockwise), in body units with the offset applied.
    const std::vector<Vec2>& getPoints() const { return _points; }
    Vec2 getOffset() const { return _offset; }

    // Order in which the shape was made; the world orders its contacts by it.
    unsigned long getId() const { return _id; }

protected:
    PhysicsShape();
    // False, with a log line, for fewer than 3 points, non-finite values or no area.
    bool initPolygon(const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset,
                     const char* what);

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;
    void attachTo(PhysicsBody* body); // makes the chipmunk shape on the body's chipmunk body
    void detach();
    void applyFilter();

    PhysicsBody* _body = nullptr; // not retained: the body owns its shapes
    cpShape* _cpShape = nullptr;
    std::vector<Vec2> _points;
    Vec2 _offset;
    PhysicsMaterial _material;
    float _mass = 0.0f, _moment = 0.0f;
    int _category = ~0, _contactTest = 0, _collision = ~0;
    unsigned long _id = 0;
};

class PhysicsShapePolygon : public PhysicsShape {
public:
    // Null, with a log line, for a list of fewer than 3 points, with non-finite values, or with no
    // area (all points on one line).
    static PhysicsShapePolygon* create(const Vec2* points, int count,
                                       const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                       const Vec2& offset = Vec2::ZERO);

protected:
    PhysicsShapePolygon() = default;
};

// A rectangle of the size, centred on the node's anchor point (plus the offset).
class PhysicsShapeBox : public PhysicsShapePolygon {
public:
    // Null, with a log line, for a size that is zero, negative or not finite.
    static PhysicsShapeBox* create(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                   const Vec2& offset = Vec2::ZERO);
    Size getSize() const { return _size; }

protected:
    PhysicsShapeBox() = default;

private:
    Size _size;
};

} // namespace cocos2d
