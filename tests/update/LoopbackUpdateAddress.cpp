#include "processor/UpdateQueryAddressStem.h"
#include "update/LoopbackUpdateAddress.h"

#include <cstdlib>

std::atomic<int> loopbackUpdatePort { 0 };

juce::String getUpdateQueryAddressStem()
{
    return "http://127.0.0.1:" + juce::String (loopbackUpdatePort.load()) + "/vorlith_update.php?v=";
}

void bypassProxiesForLoopback()
{
    for (auto* name : { "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY" })
        unsetenv (name);

    setenv ("no_proxy", "127.0.0.1,localhost", 1);
}
