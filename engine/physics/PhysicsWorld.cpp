#include "physics/PhysicsWorld.h"

#include "2d/DrawNode.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/ccLog.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsOverlap.h"

#include <algorithm>
#include <chipmunk/chipmunk.h>
#include <cmath>

namespace cocos2d {

namespace {

template <class T> bool contains(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class T> void erase(std::vector<T*>& list, const T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

// The body's place as chipmunk takes it (no centre of gravity: the outline turns about the anchor).
cpTransform PhysicsWorld::placeOf(const PhysicsBody* body)
{
    return cpTransformNewTranspose(body->_axisX, -body->_axisY, body->_x, body->_axisY, body->_axisX, body->_y);
}

PhysicsWorld::PhysicsWorld(Scene* scene) : _scene(scene) {}

PhysicsWorld::~PhysicsWorld()
{
    std::vector<PhysicsBody*> all = _bodies;
    all.insert(all.end(), _joining.begin(), _joining.end());
    for (PhysicsBody* body : all)
        if (body->_world == this)
            body->_world = nullptr;
    for (PhysicsBody* body : all)
        body->release();
    for (PhysicsBody* body : _leaving)
        body->release();
    if (_debugNode)
        _debugNode->release();
}

std::vector<PhysicsBody*> PhysicsWorld::getAllBodies() const
{
    std::vector<PhysicsBody*> out;
    for (PhysicsBody* body : _bodies)
        if (body->_world == this && !contains(_leaving, body))
            out.push_back(body);
    return out;
}

void PhysicsWorld::addBody(PhysicsBody* body)
{
    if (!body || body->_world == this)
        return;
    if (body->_world)
        body->_world->removeBody(body);
    body->retain();
    body->_world = this;
    if (_stepping)
        _joining.push_back(body);
    else
        join(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body)
{
    if (!body || body->_world != this)
        return;
    body->_world = nullptr;
    if (contains(_joining, body)) { // it never joined
        erase(_joining, body);
        body->release();
        return;
    }
    if (_stepping) {
        _leaving.push_back(body); // still retained
        return;
    }
    leave(body);
    body->release();
}

void PhysicsWorld::join(PhysicsBody* body)
{
    _bodies.push_back(body);
    body->syncFromNode();
}

// Takes the body out of the world and forgets its pairs, without callbacks. The caller releases.
void PhysicsWorld::leave(PhysicsBody* body)
{
    erase(_bodies, body);
    dropPairsOf(body);
}

void PhysicsWorld::dropPairsOf(const PhysicsBody* body)
{
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (it->second.a->_body == body || it->second.b->_body == body)
            it = _pairs.erase(it);
        else
            ++it;
    }
}

void PhysicsWorld::applyPending()
{
    std::vector<PhysicsBody*> leaving;
    leaving.swap(_leaving);
    for (PhysicsBody* body : leaving) {
        leave(body);
        body->release();
    }
    std::vector<PhysicsBody*> joining;
    joining.swap(_joining);
    for (PhysicsBody* body : joining)
        join(body); // keeps the world's reference
}

bool PhysicsWorld::isDeliverable(const PhysicsShape* shape) const
{
    const PhysicsBody* body = shape->_body;
    return body && body->_world == this && body->_node && !contains(_leaving, body);
}

bool PhysicsWorld::deliver(PhysicsContact& contact, int code)
{
    contact._eventCode = static_cast<PhysicsContact::EventCode>(code);
    contact._result = true;
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&contact);
    return contact._result;
}

// Every shape of the world (as it stands when the step begins: shapes added during the step wait
// for the next) at its body's place, in the list of its masks, sorted by left edge.
void PhysicsWorld::placeShapes()
{
    for (MaskClass& maskClass : _classes)
        maskClass.shapes.clear();
    for (PhysicsBody* body : _bodies) {
        body->syncFromNode();
        // The corners as chipmunk's transform of a point works them out, so the boxes are its own.
        const cpTransform place = placeOf(body);
        for (PhysicsShape* shape : body->_shapes) {
            if (!shape->_cpShape)
                continue;
            const auto category = static_cast<unsigned>(shape->_category);
            const auto contactTest = static_cast<unsigned>(shape->_contactTest);
            auto it = std::find_if(_classes.begin(), _classes.end(), [&](const MaskClass& c) {
                return c.category == category && c.contactTest == contactTest;
            });
            if (it == _classes.end())
                it = _classes.insert(_classes.end(), MaskClass{category, contactTest, {}});
            PlacedOutline& outline = shape->_placed;
            outline.corners.resize(shape->_points.size());
            outline.normals.resize(shape->_normals.size());
            double left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
            for (size_t i = 0; i < shape->_points.size(); ++i) {
                const cpVect p = cpTransformPoint(place, cpv(shape->_points[i].x, shape->_points[i].y));
                outline.corners[i] = {p.x, p.y};
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                bottom = std::min(bottom, p.y);
                top = std::max(top, p.y);
            }
            for (size_t i = 0; i < shape->_normals.size(); ++i) {
                const cpVect n = cpTransformVect(place, cpv(shape->_normals[i].x, shape->_normals[i].y));
                outline.normals[i] = {n.x, n.y};
            }
            it->shapes.push_back({left, bottom, right, top, shape, body->_group});
        }
    }
    // Lists left empty by bodies gone for good go too, so a world that saw many masks does not
    // keep looking through them.
    _classes.erase(std::remove_if(_classes.begin(), _classes.end(), [](const MaskClass& c) { return c.shapes.empty(); }),
                   _classes.end());
    for (MaskClass& maskClass : _classes)
        std::sort(maskClass.shapes.begin(), maskClass.shapes.end(), [](const Placed& x, const Placed& y) {
            return x.left < y.left || (x.left == y.left && x.shape->_id < y.shape->_id);
        });
}

// Two shapes meet when each one's category shares a bit with the other's contact-test mask (so
// their lists are swept against each other), their boxes overlap (touching edges count), they
// are on different bodies, and chipmunk finds their outlines overlapping.
void PhysicsWorld::findPairs()
{
    _found.clear();
    for (size_t i = 0; i < _classes.size(); ++i)
        for (size_t j = i; j < _classes.size(); ++j) {
            const MaskClass& x = _classes[i];
            const MaskClass& y = _classes[j];
            if (!(x.category & y.contactTest) || !(y.category & x.contactTest))
                continue;
            if (i == j)
                sweep(x.shapes);
            else
                sweep(x.shapes, y.shapes);
        }
    std::sort(_found.begin(), _found.end(), [](const Pair& p, const Pair& q) {
        return p.a->_id < q.a->_id || (p.a->_id == q.a->_id && p.b->_id < q.b->_id);
    });
}

void PhysicsWorld::sweep(const std::vector<Placed>& shapes)
{
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = i + 1; j < shapes.size() && shapes[j].left <= shapes[i].right; ++j)
            test(shapes[i], shapes[j]);
}

// Each pair once: from the first list's shape when the second's starts at or right of it, from
// the second's otherwise.
void PhysicsWorld::sweep(const std::vector<Placed>& first, const std::vector<Placed>& second)
{
    size_t from = 0;
    for (const Placed& x : first) {
        while (from < second.size() && second[from].left < x.left)
            ++from;
        for (size_t j = from; j < second.size() && second[j].left <= x.right; ++j)
            test(x, second[j]);
    }
    from = 0;
    for (const Placed& y : second) {
        while (from < first.size() && first[from].left <= y.left)
            ++from;
        for (size_t i = from; i < first.size() && first[i].left <= y.right; ++i)
            test(first[i], y);
    }
}

// Most pairs are settled by the separating axes of the placed outlines; only a pair within a
// hair's breadth of touching asks chipmunk, whose answer then holds.
void PhysicsWorld::test(const Placed& x, const Placed& y)
{
    if (y.bottom > x.top || x.bottom > y.top || x.group == y.group)
        return;
    PhysicsShape* a = x.shape->_id < y.shape->_id ? x.shape : y.shape;
    PhysicsShape* b = a == x.shape ? y.shape : x.shape;
    switch (overlapOf(a->_placed, b->_placed)) {
    case Overlap::Apart: return;
    case Overlap::Overlapping: break;
    case Overlap::Touching:
        cpShapeUpdate(a->_cpShape, placeOf(a->_body));
        cpShapeUpdate(b->_cpShape, placeOf(b->_body));
        if (cpShapesCollide(a->_cpShape, b->_cpShape).count == 0)
            return;
        break;
    }
    _found.push_back({a, b});
}

void PhysicsWorld::step(float)
{
    if (_stepping) {
        log("PhysicsWorld::step: called from inside a step; ignored");
        return;
    }
    _stepping = true;
    ++_steps;
    placeShapes();
    findPairs();

    // Every node the delivery may name stays alive until it ends.
    _kept.clear();
    auto keep = [this](PhysicsShape* shape) {
        if (Node* node = shape->_body ? shape->_body->_node : nullptr) {
            node->retain();
            _kept.push_back(node);
        }
    };
    for (const Pair& pair : _found) {
        keep(pair.a);
        keep(pair.b);
    }
    for (auto& entry : _pairs) {
        keep(entry.second.a);
        keep(entry.second.b);
    }

    for (const Pair& pair : _found) {
        const PairKey key(pair.a->_id, pair.b->_id);
        auto it = _pairs.find(key);
        if (it != _pairs.end())
            it->second.lastSeen = _steps;
        auto live = [this, &pair] { return isDeliverable(pair.a) && isDeliverable(pair.b); };
        if (!live())
            continue;
        PhysicsContact contact;
        contact._shapeA = pair.a;
        contact._shapeB = pair.b;
        if (it == _pairs.end()) {
            const bool accepted = deliver(contact, static_cast<int>(PhysicsContact::EventCode::BEGIN));
            it = _pairs.emplace(key, PairState{pair.a, pair.b, accepted, _steps}).first;
        }
        if (!it->second.accepted || !live())
            continue;
        if (deliver(contact, static_cast<int>(PhysicsContact::EventCode::PRESOLVE)) && live())
            deliver(contact, static_cast<int>(PhysicsContact::EventCode::POSTSOLVE));
    }
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (it->second.lastSeen == _steps) {
            ++it;
            continue;
        }
        const PairState state = it->second;
        it = _pairs.erase(it);
        if (state.accepted && isDeliverable(state.a) && isDeliverable(state.b)) {
            PhysicsContact contact;
            contact._shapeA = state.a;
            contact._shapeB = state.b;
            deliver(contact, static_cast<int>(PhysicsContact::EventCode::SEPARATE));
        }
    }

    _stepping = false;
    applyPending();
    for (Node* node : _kept)
        node->release();
    _kept.clear();
}

void PhysicsWorld::debugDraw(Renderer* renderer, const AffineTransform& sceneTransform)
{
    if (!(_debugDrawMask & DEBUGDRAW_SHAPE) || _bodies.empty())
        return;
    if (!_debugNode) {
        _debugNode = DrawNode::create(1.5f);
        _debugNode->retain();
    }
    _debugNode->clear();
    const Color4F fill(1.0f, 0.2f, 0.2f, 0.25f), line(1.0f, 0.1f, 0.1f, 1.0f);
    for (PhysicsBody* body : _bodies) {
        if (body->_world != this)
            continue;
        const float angle = -body->_rotation * static_cast<float>(M_PI) / 180.0f;
        const float c = std::cos(angle), s = std::sin(angle);
        for (PhysicsShape* shape : body->_shapes) {
            std::vector<Vec2> points;
            for (const Vec2& p : shape->_points)
                points.emplace_back(body->_position.x + p.x * c - p.y * s, body->_position.y + p.x * s + p.y * c);
            _debugNode->drawPolygon(points.data(), static_cast<int>(points.size()), fill, 1.5f, line);
        }
    }
    _debugNode->draw(renderer, sceneTransform, 0);
}

} // namespace cocos2d
