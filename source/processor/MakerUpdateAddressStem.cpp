/*
 * Returns the fixed start of the update query address, ending where the version value is appended.
 */
#include "processor/UpdateQueryAddressStem.h"

juce::String getUpdateQueryAddressStem()
{
    return "https://" VORLITH_MAKER_HOST "/vorlith_update.php?v=";
}
