/*
 * Creates the dealing layer through the shared createInitialised helper.
 */
#include "NN/NNUIOutCardLayer.h"

#include "common/NodeHelpers.h"

NNUIOutCardLayer* NNUIOutCardLayer::create() { return createInitialised<NNUIOutCardLayer>(); }
