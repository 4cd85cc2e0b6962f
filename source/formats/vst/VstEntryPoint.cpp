#include "GuardedDispatcher.h"

// JUCE's own entry point, renamed when JUCE's VST wrapper is compiled so that the one below can
// stand in front of it.
extern "C" Vst2::AEffect* juceVSTPluginMain (Vst2::audioMasterCallback audioMaster);

extern "C" __attribute__ ((visibility ("default"))) Vst2::AEffect* VSTPluginMain (Vst2::audioMasterCallback audioMaster)
{
    auto* effect = juceVSTPluginMain (audioMaster);

    if (effect != nullptr)
        vorlith::guardDispatcher (*effect);

    return effect;
}
