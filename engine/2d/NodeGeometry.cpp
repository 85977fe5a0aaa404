// Where a node is and how it is turned: position, anchor, size, scale, rotation and skew, the
// transforms they make, and conversions between a node's space and the world's.
#include "2d/Node.h"

#include <cmath>

#include "base/Touch.h"
#include "math/MathUtil.h"

namespace cocos2d {

// Only raises a flag. The matrix is rebuilt by the next getNodeToParentAffineTransform(), so
// several setters in a row cost one rebuild. A setter that changes an input of that matrix has to
// end here, or the stale cached matrix stays in use.
void Node::setTransformDirty() { _transformDirty = true; }

void Node::setPosition(const Vec2& position)
{
    _position = position;
    setTransformDirty();
}

void Node::setPosition(float x, float y) { setPosition(Vec2(x, y)); }

void Node::getPosition(float* x, float* y) const
{
    if (x)
        *x = _position.x;
    if (y)
        *y = _position.y;
}

void Node::setPositionX(float x) { setPosition(Vec2(x, _position.y)); }

void Node::setPositionY(float y) { setPosition(Vec2(_position.x, y)); }

// Converts the fraction to points once, from the parent's content size at the time of the call:
// (0.5, 0.25) in a 200 x 100 parent gives (100, 25). The fraction is not stored, so a later resize
// of the parent needs another call. Without a parent the position is left as it was.
void Node::setNormalizedPosition(const Vec2& position)
{
    if (_parent) {
        const Size& s = _parent->getContentSize();
        setPosition(Vec2(s.width * position.x, s.height * position.y));
    }
}

void Node::setAnchorPoint(const Vec2& anchorPoint)
{
    _anchorPoint = anchorPoint;
    // Cached product of size and anchor, which setContentSize() must refresh too. A size of 80 x
    // 40 with anchor (0.5, 0.5) gives (40, 20).
    _anchorPointInPoints.set(_contentSize.width * anchorPoint.x, _contentSize.height * anchorPoint.y);
    setTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    _ignoreAnchorPointForPosition = ignore;
    setTransformDirty();
}

void Node::setContentSize(const Size& contentSize)
{
    _contentSize = contentSize;
    _anchorPointInPoints.set(_contentSize.width * _anchorPoint.x, _contentSize.height * _anchorPoint.y);
    setTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY)
{
    _scaleX = scaleX;
    _scaleY = scaleY;
    setTransformDirty();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }

void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

// Reports the x factor alone: after setScale(2, 3) it returns 2.
float Node::getScale() const
{
    return _scaleX;
}

void Node::setRotation(float degrees)
{
    _rotationZ_X = _rotationZ_Y = degrees;
    setTransformDirty();
}

float Node::getRotation() const
{
    return _rotationZ_X;
}

void Node::setRotationSkewX(float degrees)
{
    _rotationZ_X = degrees;
    setTransformDirty();
}

void Node::setRotationSkewY(float degrees)
{
    _rotationZ_Y = degrees;
    setTransformDirty();
}

void Node::setRotation3D(const Vec3& rotation)
{
    _rotationX = rotation.x;
    _rotationY = rotation.y;
    // The z angle overwrites both rotation-skew values, so an earlier difference between them is
    // lost.
    _rotationZ_X = _rotationZ_Y = rotation.z;
    setTransformDirty();
}

Vec3 Node::getRotation3D() const { return Vec3(_rotationX, _rotationY, _rotationZ_X); }

void Node::setSkewX(float degrees)
{
    _skewX = degrees;
    setTransformDirty();
}

void Node::setSkewY(float degrees)
{
    _skewY = degrees;
    setTransformDirty();
}

// Returns the cached matrix while no input has changed. The reference points at the member itself,
// so a copy is needed to keep the value past the next rebuild.
const AffineTransform& Node::getNodeToParentAffineTransform() const
{
    if (!_transformDirty)
        return _transform;

    // Turning about the horizontal or vertical axis is shown flattened onto the plane.
    float sx = _scaleX * std::cos(degreesToRadians(_rotationY));
    // A turn about one axis shortens the other: 60 degrees about x halves the height, as cos 60 is
    // 0.5.
    float sy = _scaleY * std::cos(degreesToRadians(_rotationX));
    // Image of the local x axis turns clockwise by rotation-skew Y, of the y axis by rotation-skew X.
    float ry = degreesToRadians(_rotationZ_Y);
    float rx = degreesToRadians(_rotationZ_X);
    // At 90 degrees the local x axis becomes (0, -1) and the local y axis (1, 0), a clockwise
    // quarter turn with y pointing up.
    float xAxisX = std::cos(ry), xAxisY = -std::sin(ry);
    float yAxisX = std::sin(rx), yAxisY = std::cos(rx);
    // Skew: x' = x + tan(skewX) * y, y' = y + tan(skewY) * x, applied before rotation.
    float kx = std::tan(degreesToRadians(_skewX));
    float ky = std::tan(degreesToRadians(_skewY));

    // Column (a, b) is where the local x unit vector lands: scaled to (sx, 0), skewed to (sx, ky *
    // sx), then spread over the two rotated axes. Column (c, d) does the same for the y unit
    // vector.
    AffineTransform t;
    // Columns of rotation * skew * scale.
    t.a = (xAxisX + yAxisX * ky) * sx;
    t.b = (xAxisY + yAxisY * ky) * sx;
    t.c = (xAxisX * kx + yAxisX) * sy;
    t.d = (xAxisY * kx + yAxisY) * sy;

    Vec2 pivot = _anchorPointInPoints;
    Vec2 placed = _ignoreAnchorPointForPosition ? _position + pivot : _position;
    // Picks the translation that lands the pivot exactly on placed, so scaling and turning happen
    // around the anchor. With pivot (50, 25), scale 2 and position (200, 100), tx is 200 - 100 =
    // 100 and ty is 100 - 50 = 50. With the anchor ignored, placed is (250, 125) and the
    // translation (150, 75).
    t.tx = placed.x - (t.a * pivot.x + t.c * pivot.y);
    t.ty = placed.y - (t.b * pivot.x + t.d * pivot.y);

    _transform = t;
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getParentToNodeAffineTransform() const
{
    return AffineTransformInvert(getNodeToParentAffineTransform());
}

AffineTransform Node::getNodeToWorldAffineTransform() const
{
    AffineTransform t = getNodeToParentAffineTransform();
    // Goes outward one parent at a time, so the node's own matrix applies first and the root's
    // last; swapping the arguments would give a different result. The product is not cached, so
    // each call walks the whole chain.
    for (const Node* p = _parent; p; p = p->_parent)
        t = AffineTransformConcat(t, p->getNodeToParentAffineTransform());
    return t;
}

AffineTransform Node::getWorldToNodeAffineTransform() const
{
    return AffineTransformInvert(getNodeToWorldAffineTransform());
}

// The upright box, in the parent's space, around the transformed content rectangle. A 100 x 50
// node turned by 90 degrees reports 50 x 100. Children are not counted.
Rect Node::getBoundingBox() const
{
    Rect r(0.0f, 0.0f, _contentSize.width, _contentSize.height);
    return RectApplyAffineTransform(r, getNodeToParentAffineTransform());
}

// The result is measured from the content box's (0, 0) corner, not from the anchor. Each call
// multiplies and inverts the chain again, so for many points it is cheaper to fetch the matrix
// once.
Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return PointApplyAffineTransform(worldPoint, getWorldToNodeAffineTransform());
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return PointApplyAffineTransform(nodePoint, getNodeToWorldAffineTransform());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // Shifts the origin to the anchor: in a 100 x 50 node with a centred anchor, node point (50,
    // 25) becomes (0, 0).
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    // The offset is added before the transform because it is in node units, which scale and
    // rotation still have to act on.
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(Touch* touch) const
{
    // A null touch gives (0, 0), which looks the same as a touch on the node's origin.
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(Touch* touch) const
{
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

} // namespace cocos2d
