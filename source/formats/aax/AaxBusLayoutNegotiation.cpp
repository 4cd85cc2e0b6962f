/*
 * Builds a full bus layout around a required main input and output. Every bus starts disabled and
 * the mains are set. Each optional bus group is then switched on by trying one change and keeping
 * it only if the processor accepts the result. A final check decides whether the pair is usable at
 * all, so a processor that rejects the mains yields nothing, whatever changes were tried.
 */
#include "AaxBusLayoutNegotiation.h"

#include "AaxAlgorithmFields.h"

namespace vorlith::aax
{
    namespace
    {
        /** Tries the layout with one change; keeps the change if the processor accepts it. */
        template <typename Change>
        void preferIfSupported (const juce::AudioProcessor& processor, juce::AudioProcessor::BusesLayout& layout, Change change)
        {
            // The change is made on a copy, so a rejected change leaves the caller's layout as it
            // was; each trial includes every change accepted before it.
            auto changed = layout;
            change (changed);

            if (processor.checkBusesLayoutSupported (changed))
                layout = changed;
        }
    }

    std::optional<juce::AudioProcessor::BusesLayout> negotiateBusesLayout (const juce::AudioProcessor& processor,
                                                                           const juce::AudioChannelSet& mainInput,
                                                                           const juce::AudioChannelSet& mainOutput)
    {
        juce::AudioProcessor::BusesLayout layout;
        // Filling with disabled sets gives the layout one entry per bus the processor has,
        // including buses that are never enabled.
        layout.inputBuses.insertMultiple (0, juce::AudioChannelSet::disabled(), processor.getBusCount (true));
        layout.outputBuses.insertMultiple (0, juce::AudioChannelSet::disabled(), processor.getBusCount (false));

        if (! layout.inputBuses.isEmpty())
            layout.inputBuses.getReference (0) = mainInput;

        if (! layout.outputBuses.isEmpty())
            layout.outputBuses.getReference (0) = mainOutput;

        if (layout.inputBuses.size() > 1)
            preferIfSupported (processor, layout, [] (auto& l) { l.inputBuses.getReference (1) = juce::AudioChannelSet::mono(); });

        if (layout.outputBuses.size() > 1)
        {
            preferIfSupported (processor, layout, [&mainOutput] (auto& l) {
                // The loop stops at the processor's bus count or at bus 15, whichever comes first:
                // with 20 output buses, buses 1 to 15 take the main layout and 16 to 19 stay
                // disabled. All of them are tried in one change, so they are accepted or rejected
                // together.
                for (int bus = 1; bus < juce::jmin (l.outputBuses.size(), maximumAuxOutputStems + 1); ++bus)
                    l.outputBuses.getReference (bus) = mainOutput;
            });
        }

        // This check is still needed because the mains alone are never tested: when there is no
        // optional bus, or every optional change was rejected, this is the only check of the
        // layout.
        if (processor.checkBusesLayoutSupported (layout))
            return layout;

        return std::nullopt;
    }
}
