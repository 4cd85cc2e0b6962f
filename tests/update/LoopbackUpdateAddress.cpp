/*
 * Points each processor's update query at the loopback server, on whatever port the tests set.
 */
#include "processor/UpdateQueryAddressStem.h"
#include "update/LoopbackUpdateAddress.h"

std::atomic<int> loopbackUpdatePort { 0 };

juce::String getUpdateQueryAddressStem()
{
    return "http://127.0.0.1:" + juce::String (loopbackUpdatePort.load()) + "/vorlith_update.php?v=";
}
