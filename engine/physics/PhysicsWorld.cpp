/*
 * Mirrors the scene's nodes in a chipmunk space and turns overlaps into contact events. Each step
 * places the bodies, lets chipmunk collect overlapping pairs in _found, sorts them, and compares
 * them with _pairs, the record from earlier steps, to tell a new contact from a lasting or ended
 * one. While _stepping is set, bodies that join, leave or gain shapes wait in queues, so neither
 * the space nor _bodies changes under the loops; applyPending empties the queues once delivery is
 * over.
 */
#include "physics/PhysicsWorld.h"

#include "2d/DrawNode.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/ccLog.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"

#include <algorithm>
#include <chipmunk/chipmunk.h>
#include <cmath>
#include <set>

namespace cocos2d {

// chipmunk finds the overlapping pairs; the world keeps its own record of them and calls the
// listeners after chipmunk's step, when the space may change again. So chipmunk's handler only
// notes each pair, in every step it overlaps, and declines to solve it.
void recordFoundPair(PhysicsWorld* world, PhysicsShape* a, PhysicsShape* b) { world->_found.push_back({a, b}); }

namespace {

// Returning false would make chipmunk ignore the pair until it separates, and notePair would not
// see it.
cpBool acceptPair(cpArbiter*, cpSpace*, cpDataPointer) { return cpTrue; }

// Runs inside chipmunk's step, while the space is locked, so it may only record. The shapes come
// from the user data set in attachTo.
cpBool notePair(cpArbiter* arbiter, cpSpace*, cpDataPointer data)
{
    CP_ARBITER_GET_SHAPES(arbiter, a, b);
    auto* shapeA = static_cast<PhysicsShape*>(cpShapeGetUserData(a));
    auto* shapeB = static_cast<PhysicsShape*>(cpShapeGetUserData(b));
    if (shapeA && shapeB)
        recordFoundPair(static_cast<PhysicsWorld*>(data), shapeA, shapeB);
    return cpFalse;
}

void ignorePair(cpArbiter*, cpSpace*, cpDataPointer) {}

template <class T> bool contains(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Keeps the order of the remaining items, on which the join order of _bodies depends.
template <class T> void erase(std::vector<T*>& list, const T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

constexpr cpFloat kHashCell = 96.0;
constexpr int kHashCells = 2048;

} // namespace

PhysicsWorld::PhysicsWorld(Scene* scene) : _scene(scene), _space(cpSpaceNew())
{
    cpSpaceSetGravity(_space, cpvzero); // bodies are node-driven; gravity moves nothing
    // Every shape moves every step, so a hash rebuilt each step beats a tree re-indexed leaf by leaf.
    cpSpaceUseSpatialHash(_space, kHashCell, kHashCells);
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(_space);
    handler->beginFunc = acceptPair;
    handler->preSolveFunc = notePair;
    handler->postSolveFunc = ignorePair;
    handler->separateFunc = ignorePair;
    handler->userData = this;
}

PhysicsWorld::~PhysicsWorld()
{
    std::vector<PhysicsBody*> all = _bodies;
    all.insert(all.end(), _joining.begin(), _joining.end());
    // All chipmunk objects leave the space before the first release, because a release may destroy
    // a body along with its shapes.
    for (PhysicsBody* body : all) {
        for (PhysicsShape* shape : body->_shapes)
            if (shape->_cpShape && cpShapeGetSpace(shape->_cpShape))
                cpSpaceRemoveShape(_space, shape->_cpShape);
        if (cpBodyGetSpace(body->_cpBody))
            cpSpaceRemoveBody(_space, body->_cpBody);
        if (body->_world == this)
            body->_world = nullptr;
    }
    for (PhysicsBody* body : all)
        body->release();
    for (PhysicsBody* body : _leaving)
        body->release();
    if (_debugNode)
        _debugNode->release();
    cpSpaceFree(_space);
}

std::vector<PhysicsBody*> PhysicsWorld::getAllBodies() const
{
    std::vector<PhysicsBody*> out;
    for (PhysicsBody* body : _bodies)
        if (body->_world == this && !contains(_leaving, body))
            out.push_back(body);
    return out;
}

// Puts the smaller id first, so shapes 7 and 3 give (3, 7) whichever way round chipmunk reports
// them.
PhysicsWorld::PairKey PhysicsWorld::keyOf(const PhysicsShape* a, const PhysicsShape* b)
{
    return a->getId() < b->getId() ? PairKey(a->getId(), b->getId()) : PairKey(b->getId(), a->getId());
}

void PhysicsWorld::addBody(PhysicsBody* body)
{
    if (!body || body->_world == this)
        return;
    if (body->_world)
        body->_world->removeBody(body);
    body->retain();
    // Set at once even for a body that has to wait, so a second addBody does nothing and
    // removeBody recognises it. The reference taken above is the world's only one; join adds none.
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
    // Cleared before anything else: during a step this alone stops further callbacks for the body,
    // although it stays in the space until applyPending.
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
    // Synced before its shapes are added, so that chipmunk indexes them where the node is now.
    body->syncFromNode();
    cpSpaceAddBody(_space, body->_cpBody);
    for (PhysicsShape* shape : body->_shapes)
        cpSpaceAddShape(_space, shape->_cpShape);
}

// Takes the body out of the space and forgets its pairs, without callbacks. The caller releases.
void PhysicsWorld::leave(PhysicsBody* body)
{
    // A shape gained during the running step is not in the space yet, hence the test.
    for (PhysicsShape* shape : body->_shapes)
        if (cpShapeGetSpace(shape->_cpShape))
            cpSpaceRemoveShape(_space, shape->_cpShape);
    if (cpBodyGetSpace(body->_cpBody))
        cpSpaceRemoveBody(_space, body->_cpBody);
    erase(_bodies, body);
    // The body may be freed right after this, and applyPending walks _reshaped later, so no
    // pointer to it may remain.
    erase(_reshaped, body);
    dropPairsOf(body);
}

// _pairs holds bare shape pointers, and entries are matched through each shape's _body. So this
// has to run while the shapes exist and are still attached.
void PhysicsWorld::dropPairsOf(const PhysicsBody* body)
{
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (it->second.a->_body == body || it->second.b->_body == body)
            it = _pairs.erase(it);
        else
            ++it;
    }
}

void PhysicsWorld::shapeAdded(PhysicsBody* body, PhysicsShape* shape)
{
    if (contains(_joining, body))
        return; // joins with all its shapes
    if (_stepping) {
        if (!contains(_reshaped, body))
            _reshaped.push_back(body);
        return;
    }
    if (cpBodyGetSpace(body->_cpBody))
        cpSpaceAddShape(_space, shape->_cpShape);
}

// Leavers go first: a body removed and added again within one step is in both _leaving and
// _joining, and must be out of the space before it joins anew. Each queue is swapped into a local,
// so calls back into the world during a release cannot alter the list being walked.
void PhysicsWorld::applyPending()
{
    std::vector<PhysicsBody*> leaving;
    leaving.swap(_leaving);
    for (PhysicsBody* body : leaving) {
        leave(body);
        body->release();
    }
    std::vector<PhysicsBody*> reshaped;
    reshaped.swap(_reshaped);
    for (PhysicsBody* body : reshaped)
        if (cpBodyGetSpace(body->_cpBody))
            for (PhysicsShape* shape : body->_shapes)
                if (!cpShapeGetSpace(shape->_cpShape))
                    cpSpaceAddShape(_space, shape->_cpShape);
    std::vector<PhysicsBody*> joining;
    joining.swap(_joining);
    for (PhysicsBody* body : joining)
        join(body); // keeps the world's reference
}

bool PhysicsWorld::isDeliverable(const PhysicsShape* shape) const
{
    const PhysicsBody* body = shape->_body;
    // The _leaving test is for a body removed and added again in the same step: its _world is this
    // world once more, yet its old pairs must stay silent.
    return body && body->_world == this && body->_node && !contains(_leaving, body);
}

bool PhysicsWorld::deliver(PhysicsContact& contact, int code)
{
    contact._eventCode = static_cast<PhysicsContact::EventCode>(code);
    // Starts as true for each event, so a contact that no listener answers counts as accepted.
    contact._result = true;
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&contact);
    return contact._result;
}

void PhysicsWorld::step(float dt)
{
    if (_stepping) {
        log("PhysicsWorld::step: called from inside a step; ignored");
        return;
    }
    _stepping = true;
    for (PhysicsBody* body : _bodies)
        body->syncFromNode();
    _found.clear();
    // Nothing is integrated, so the time only has to be positive for chipmunk to look.
    cpSpaceStep(_space, std::isfinite(dt) && dt > 0.0f ? dt : 1.0f / 60.0f);

    // Sorting by key fixes the order of delivery: pairs (2, 5), (1, 9) and (1, 4) are delivered as
    // (1, 4), (1, 9), (2, 5).
    std::stable_sort(_found.begin(), _found.end(),
                     [](const Pair& x, const Pair& y) { return keyOf(x.a, x.b) < keyOf(y.a, y.b); });

    // Every node the delivery may name stays alive until it ends.
    std::vector<Node*> kept;
    // A node in several pairs is retained once per mention, and the loop at the end of the step
    // releases it as often.
    auto keep = [&kept](PhysicsShape* shape) {
        if (Node* node = shape->_body ? shape->_body->_node : nullptr) {
            node->retain();
            kept.push_back(node);
        }
    };
    for (const Pair& pair : _found) {
        keep(pair.a);
        keep(pair.b);
    }
    // Pairs from earlier steps count too, since a separate event can name a node that is in no
    // pair found now.
    for (auto& entry : _pairs) {
        keep(entry.second.a);
        keep(entry.second.b);
    }

    std::set<PairKey> seen;
    for (const Pair& pair : _found) {
        const PairKey key = keyOf(pair.a, pair.b);
        // The key is marked as seen before the live test, so a pair that overlaps but cannot be
        // delivered is not taken for a separated one below.
        if (!seen.insert(key).second)
            continue;
        // Asked again after each callback, because a listener may have removed either node.
        auto live = [this, &pair] { return isDeliverable(pair.a) && isDeliverable(pair.b); };
        if (!live())
            continue;
        PhysicsContact contact;
        contact._shapeA = pair.a;
        contact._shapeB = pair.b;
        auto it = _pairs.find(key);
        if (it == _pairs.end()) {
            const bool accepted = deliver(contact, static_cast<int>(PhysicsContact::EventCode::BEGIN));
            // A refused pair is recorded too. It then gets no more events, not even a separate,
            // until the shapes come apart and meet again.
            it = _pairs.emplace(key, PairState{pair.a, pair.b, accepted}).first;
        }
        if (!it->second.accepted || !live())
            continue;
        // A false result here skips only this step's postsolve; accepted is unchanged, so the next
        // step asks again.
        if (deliver(contact, static_cast<int>(PhysicsContact::EventCode::PRESOLVE)) && live())
            deliver(contact, static_cast<int>(PhysicsContact::EventCode::POSTSOLVE));
    }
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        // Copied, and the entry erased, before the listeners run, so the loop holds no reference
        // to a finished pair.
        const PairState state = it->second;
        it = _pairs.erase(it);
        if (state.accepted && isDeliverable(state.a) && isDeliverable(state.b)) {
            PhysicsContact contact;
            contact._shapeA = state.a;
            contact._shapeB = state.b;
            deliver(contact, static_cast<int>(PhysicsContact::EventCode::SEPARATE));
        }
    }

    // Cleared before applyPending, so changes triggered from there act at once instead of landing
    // in a queue already emptied. The kept nodes are released last, since freeing one may change
    // the world again.
    _stepping = false;
    applyPending();
    for (Node* node : kept)
        node->release();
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
        // Node rotation is clockwise in degrees, so the sign flips: at 90 the point (1, 0) turns
        // to (0, -1), straight down.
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
