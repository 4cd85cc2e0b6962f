#include "AaxEffectRoutines.h"

namespace vorlith::aax
{
    // The per-insert objects live in Avid's library and JUCE's AAX wrapper, which this build
    // does not link: it describes the effect, and a host that asks for an insert gets nothing.
    void* createEffectGui() { return nullptr; }
    void* createEffectParameters() { return nullptr; }

    void processNative (void* const*, const void*) {}
}
