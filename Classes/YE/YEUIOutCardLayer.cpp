/*
 * Creates the San Gong dealing layer, whose behaviour comes from GrabDealLayer.
 */
#include "YE/YEUIOutCardLayer.h"

#include "common/NodeHelpers.h"

YEUIOutCardLayer* YEUIOutCardLayer::create() { return createInitialised<YEUIOutCardLayer>(); }
