/*
 * Formats printf-style text into strings and searches or rearranges node trees. Both formatters
 * share formatList, which measures the text before writing it, and both searches answer null for a
 * null root.
 */
#include "common/NodeHelpers.h"

#include "2d/Node.h"
#include "common/ServerValues.h"
#include "ui/Helper.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

using namespace cocos2d;

namespace {

std::string formatList(const char* format, va_list args)
{
    // vsnprintf uses up the list it is given, so measuring runs on a copy and args stays fresh for
    // the real write.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // "abc" measures 3 and gets 4 bytes with the terminator; a failed measurement (negative) gets
    // 1 byte and gives an empty string.
    std::vector<char> buffer(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return buffer.data();
}

} // namespace

std::string formatCut(size_t size, const char* format, ...)
{
    // The size counts a terminator, so 8 leaves 7 bytes of text; 0 would make size - 1 wrap
    // around.
    if (size == 0)
        return std::string();
    va_list args;
    va_start(args, format);
    std::string text = formatList(format, args);
    va_end(args);
    // The cut falls before a character that would not fit whole, never inside it.
    return cutUtf8(text, size - 1);
}

std::string formatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatList(format, args);
    va_end(args);
    return text;
}

Node* findNode(Node* root, const std::string& name)
{
    return root ? ui::Helper::seekNodeByName(root, name) : nullptr;
}

Node* findByTag(Node* root, int tag)
{
    if (!root)
        return nullptr;
    if (Node* child = root->getChildByTag(tag))
        return child;
    // One child's whole subtree is searched before the next child's, so among deeper matches the
    // earlier branch wins.
    for (Node* child : root->getChildren())
        if (Node* found = findByTag(child, tag))
            return found;
    return nullptr;
}

void carryText(cocos2d::Node* picture, cocos2d::Node* text)
{
    cocos2d::Node* parent = text ? text->getParent() : nullptr;
    if (!picture || !parent || parent == picture)
        return;
    const cocos2d::Vec2 inPicture = picture->convertToNodeSpace(parent->convertToWorldSpace(text->getPosition()));
    // The parent's reference may be the last one; this one keeps the text alive until addChild
    // takes its own.
    text->retain();
    text->removeFromParentAndCleanup(false);
    text->setPosition(inPicture);
    picture->addChild(text);
    text->release();
}
