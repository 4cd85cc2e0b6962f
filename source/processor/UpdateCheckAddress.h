#pragma once

#include <juce_core/juce_core.h>

/** The complete address the update check requests: the stem that the executable links (see
    UpdateQueryAddressStem.h) followed by the version string.
*/
juce::String getUpdateQueryAddress();
