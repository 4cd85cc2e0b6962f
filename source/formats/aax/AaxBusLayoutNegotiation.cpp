#include "AaxBusLayoutNegotiation.h"

namespace vorlith::aax
{
    std::optional<juce::AudioProcessor::BusesLayout> negotiateBusesLayout (const juce::AudioProcessor& processor,
                                                                          const juce::AudioChannelSet& mainInput,
                                                                          const juce::AudioChannelSet& mainOutput)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.insertMultiple (0, juce::AudioChannelSet::disabled(), processor.getBusCount (true));
        layout.outputBuses.insertMultiple (0, juce::AudioChannelSet::disabled(), processor.getBusCount (false));

        if (! layout.inputBuses.isEmpty())
            layout.inputBuses.getReference (0) = mainInput;

        if (! layout.outputBuses.isEmpty())
            layout.outputBuses.getReference (0) = mainOutput;

        if (layout.inputBuses.size() > 1)
        {
            auto withSideChain = layout;
            withSideChain.inputBuses.getReference (1) = juce::AudioChannelSet::mono();

            if (processor.checkBusesLayoutSupported (withSideChain))
                return withSideChain;
        }

        if (processor.checkBusesLayoutSupported (layout))
            return layout;

        return std::nullopt;
    }
}
