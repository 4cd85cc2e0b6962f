#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace vorlith::aax
{
    /** Creates a processor through createPluginFilter as the AAX wrapper's; the wrapper type of
        the next new plug-in is undefined again afterwards, also when construction fails.
    */
    std::unique_ptr<juce::AudioProcessor> createAaxProcessor();
}
