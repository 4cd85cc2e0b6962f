#pragma once

#include "Vst2Interface.h"

namespace vorlith
{
    /** Puts our dispatcher in front of the one JUCE's wrapper gave this effect record. It answers
        0 to a request whose out-pointer or text is missing, where JUCE's would dereference it,
        closes an open editor before the effect closes, and hands every other request to JUCE's
        unchanged.
    */
    void guardDispatcher (Vst2::AEffect& effect);
}
