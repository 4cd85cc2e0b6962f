#include "processor/UpdateQueryAddressStem.h"

#include <cstdlib>

// The test host names the port of its own server in the environment before it registers.
juce::String getUpdateQueryAddressStem()
{
    const char* port = std::getenv ("VORLITH_AAX_TEST_UPDATE_PORT");
    return juce::String ("http://127.0.0.1:") + (port != nullptr ? port : "0") + "/vorlith_update.php?v=";
}
