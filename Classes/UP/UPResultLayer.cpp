/*
 * Fills the round result panel: init loads the layout through initPanel, and setResult then writes
 * the record's figures into its named labels.
 */
#include "UP/UPResultLayer.h"

#include "base/Director.h"
#include "common/ServerValues.h"
#include "common/ToString.h"
#include "ui/Text.h"

using namespace cocos2d;

namespace {
constexpr unsigned char kDimAlpha = 70;

// Does nothing when the root is null, the name is not found or the node is not a text label.
void setText(Node* root, const char* name, const std::string& text)
{
    if (auto* label = dynamic_cast<ui::Text*>(root ? root->getChildByName(name) : nullptr))
        label->setString(text);
}
} // namespace

UPResultLayer* UPResultLayer::create() { return createInitialised<UPResultLayer>(); }

bool UPResultLayer::init() { return initPanel("UUpanResultNode.csb", kDimAlpha); }

void UPResultLayer::recentre()
{
    Size win = Director::getInstance()->getWinSize();
    if (root)
        root->setPosition(Vec2(win.width / 2, win.height / 2));
}

void UPResultLayer::setResult(const UPResultRecord& record)
{
    setText(root, "Text_myselfwin", amountText(record.winAmount));
    // Despite its name, this label receives the total bet.
    setText(root, "Text_fuwufei", amountText(record.totalBet));
    setText(root, "Text_result", toString(record.number));
}
