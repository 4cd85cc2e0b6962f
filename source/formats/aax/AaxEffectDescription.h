#pragma once

#include "AaxHost.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vorlith::aax
{
    /** Describes the one effect of this library into the host's collection: its descriptor,
        its identifier, the manufacturer and package names and the package version.
        Returns resultNullObject, having added nothing, when the host gives no effect descriptor.
    */
    Result GetEffectDescriptions (Collection& collection);

    /** Fills the effect's descriptor from a temporary processor, which is deleted again (and
        its update check waited for) before this returns.
    */
    void getPlugInDescription (EffectDescriptor& descriptor);

    /** Fills the effect's descriptor from a processor: names, category, meters, creation
        routines and one component per main-bus layout pair that the processor accepts.
    */
    void describeEffect (EffectDescriptor& descriptor, juce::AudioProcessor& processor);
}
