/*
 * Builds the update address from the linked stem and version.
 */
#include "processor/UpdateCheckAddress.h"
#include "processor/UpdateQueryAddressStem.h"

juce::String getUpdateQueryAddress()
{
    return getUpdateQueryAddressStem() + JucePlugin_VersionString;
}
