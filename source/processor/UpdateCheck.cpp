#include "processor/VorlithAudioProcessor.h"
#include "processor/UpdateCheckAddress.h"
#include "processor/WebStreamAvailability.h"

void VorlithAudioProcessor::runUpdateCheck()
{
    // Without a way to reach the web there is no newer version.
    if (! canOpenWebStreams())
        return;

    int statusCode = 0;

    // Only the status code answers (202: a newer version exists); the body is never read.
    const auto stream = juce::URL (getUpdateQueryAddress())
                            .createInputStream (juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                                                    .withExtraHeaders ({})
                                                    .withConnectionTimeoutMs (3000)
                                                    .withStatusCode (&statusCode)
                                                    .withNumRedirectsToFollow (5));

    updateAvailable.store (stream != nullptr && statusCode == 202);
}
