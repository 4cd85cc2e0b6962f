#pragma once

#include <juce_core/juce_core.h>

/** The update query's address up to and including "?v=", to which the version string is added.

    Defined outside the shared code: the plug-ins (and ordinary tests) link the maker's address
    from MakerUpdateAddressStem.cpp through the CMake target VorlithUpdateAddress, while the
    loopback tests link one that points at their own server.
*/
juce::String getUpdateQueryAddressStem();
