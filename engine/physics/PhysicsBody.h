#pragma once
#include "base/Ref.h"
#include "base/Vector.h"
#include "physics/PhysicsShape.h"

struct cpBody;

namespace cocos2d {

class Node;
class PhysicsWorld;

// The hit shapes of one node. A body is driven by its node: before every step of the world it
// takes the node's position (its anchor point) and rotation in scene coordinates, through every
// parent, and it never moves or turns the node. The node's scale is not applied to the shapes.
//
// It takes part in the world of its node's scene from the node's onEnter to its onExit (or its
// destruction); set on a node that is running, it joins at once. In a scene without a world it
// does nothing. It belongs to one node at a time (see Node::setPhysicsBody).
class PhysicsBody : public Ref {
public:
    static PhysicsBody* create();
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                  const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createPolygon(const Vec2* points, int count,
                                      const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                      const Vec2& offset = Vec2::ZERO);
    ~PhysicsBody() override;

    // Adds the shape (null is refused with a log line, as is a shape of another body). With
    // addMassAndMoment the shape's mass and moment are added to the body's. Returns the shape.
    PhysicsShape* addShape(PhysicsShape* shape, bool addMassAndMoment = true);
    const Vector<PhysicsShape*>& getShapes() const { return _shapes; }

    // The node the body is on; null when none, also when that node was freed.
    Node* getNode() const { return _node; }
    PhysicsWorld* getWorld() const { return _world; }

    // Set on the body, a mask applies to every shape it has and gets later.
    void setCategoryBitmask(int bitmask);
    int getCategoryBitmask() const { return _category; }
    void setContactTestBitmask(int bitmask);
    int getContactTestBitmask() const { return _contactTest; }
    void setCollisionBitmask(int bitmask);
    int getCollisionBitmask() const { return _collision; }

    float getMass() const { return _mass; }
    float getMoment() const { return _moment; }

    // Where the world last put the body (scene coordinates, degrees clockwise).
    Vec2 getPosition() const { return _position; }
    float getRotation() const { return _rotation; }

protected:
    PhysicsBody();

private:
    friend class Node;
    friend class PhysicsWorld;
    friend class PhysicsShape;

    void setNode(Node* node) { _node = node; }
    void syncFromNode(); // takes the node's scene position and rotation

    cpBody* _cpBody = nullptr;
    Vector<PhysicsShape*> _shapes;
    Node* _node = nullptr;          // not retained: the node holds the body
    PhysicsWorld* _world = nullptr; // set while the body is in a world (also while joining)
    int _category = ~0, _contactTest = 0, _collision = ~0;
    bool _categorySet = false, _contactTestSet = false, _collisionSet = false;
    float _mass = 0.0f, _moment = 0.0f;
    Vec2 _position;
    float _rotation = 0.0f;
    unsigned long _group = 0; // shapes of one body never meet
};

} // namespace cocos2d
