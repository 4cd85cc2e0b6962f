/*
 * Creates the plug-in's processor as JUCE's AAX wrapper would. It sets the host's wrapper type and
 * the next plug-in's wrapper type to AAX first, then a scoped guard puts the latter back to
 * undefined however createPluginFilter returns.
 */
#include "AaxTemporaryProcessor.h"

namespace vorlith::aax
{
    namespace
    {
        struct NextPluginTypeReset
        {
            NextPluginTypeReset() = default;
            NextPluginTypeReset (const NextPluginTypeReset&) = delete;
            NextPluginTypeReset& operator= (const NextPluginTypeReset&) = delete;

            ~NextPluginTypeReset()
            {
                juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
            }
        };
    }

    std::unique_ptr<juce::AudioProcessor> createAaxProcessor()
    {
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_AAX;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX);

        // Declared after the setters and before the call, so its destructor runs both on a normal
        // return and when an exception leaves the function.
        const NextPluginTypeReset reset;
        return std::unique_ptr<juce::AudioProcessor> (createPluginFilter());
    }
}
