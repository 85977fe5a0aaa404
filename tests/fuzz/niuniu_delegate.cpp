// Fuzzes the Niu Niu delegate with lines of server messages.
#include "GrabDelegateFuzz.h"
#include "NN/NNGameDelegate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cocos2d::setLogFile("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzGrabDelegate<INNUISceneCallback, NNGameDelegate>(data, size);
}
