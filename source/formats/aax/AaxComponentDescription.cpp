/*
 * Fills one host component descriptor for a negotiated bus layout. declareFields registers the
 * algorithm-context fields in index order, with placeholders where there are no meters.
 * createDescriptor then adds the properties, including stem formats and both plug-in IDs, declares
 * field 9 as a side chain or a placeholder, and adds the auxiliary output stems. It registers the
 * processing routine last, together with the property map.
 */
#include "AaxComponentDescription.h"

#include "AaxAlgorithmFields.h"
#include "AaxEffectRoutines.h"
#include "AaxPluginIds.h"
#include "AaxStemFormats.h"

#include <vector>

namespace vorlith::aax
{
    namespace
    {
        // Declares fields 0 to 8 in index order. Fields 4 and 5 appear only when the processor
        // takes or produces MIDI, while field 8 is always present, either as meters or as a
        // pointer-sized placeholder.
        void declareFields (ComponentDescriptor& descriptor, const juce::AudioProcessor& processor, int numMeters)
        {
            descriptor.addAudioIn (inputChannelsField);
            descriptor.addAudioOut (outputChannelsField);
            descriptor.addAudioBufferLength (bufferSizeField);
            descriptor.addDataInPort (bypassField, bypassPacketSize, bypassPortType);

            // A MIDI effect gets both nodes, whatever acceptsMidi and producesMidi report.
            if (processor.isMidiEffect() || processor.acceptsMidi())
                descriptor.addMidiNode (midiNodeInField, MidiNodeType::localInput, JucePlugin_Name, allMidiChannels);

            if (processor.isMidiEffect() || processor.producesMidi())
                descriptor.addMidiNode (midiNodeOutField, MidiNodeType::localOutput, JucePlugin_Name " Out", allMidiChannels);

            descriptor.addPrivateData (pluginInstanceField, pluginInstanceSize);
            descriptor.addPrivateData (preparedFlagField, preparedFlagSize);

            if (numMeters > 0)
            {
                std::vector<std::uint32_t> meterIds;

                // IDs run consecutively from firstMeterId in the same order as addMeters in the
                // effect description, so meter i here is the i-th meter parameter described there.
                for (int i = 0; i < numMeters; ++i)
                    meterIds.push_back (firstMeterId + static_cast<std::uint32_t> (i));

                descriptor.addMeters (meterTapBuffersField, meterIds.data(), static_cast<std::uint32_t> (numMeters));
            }
            else
            {
                descriptor.addPrivateData (meterTapBuffersField, placeholderSize);
            }
        }

        void declareAuxOutputStems (ComponentDescriptor& descriptor,
                                    const juce::AudioProcessor::BusesLayout& fullLayout,
                                    const juce::AudioProcessor& processor)
        {
            // Output bus 0 is the main bus, so the count is the bus count minus one, clamped: one
            // output bus gives -1, clamped to 0, and 20 buses give 15.
            const auto numAuxBuses = juce::jlimit (0, maximumAuxOutputStems, fullLayout.outputBuses.size() - 1);

            for (int bus = 1; bus <= numAuxBuses; ++bus)
            {
                const auto layout = fullLayout.getChannelSet (false, bus);

                // The first disabled bus ends the loop, so no enabled bus after a gap is declared.
                if (layout.isDisabled())
                    break;

                const auto format = stemFormatForChannelSet (layout);

                // A layout with no usable stem format is skipped, but the loop goes on to the next
                // bus.
                if (format != stemFormatUnknown && format != stemFormatNone)
                    descriptor.addAuxOutputStem (format, processor.getBus (false, bus)->getName().toRawUTF8());
            }
        }
    }

    void createDescriptor (ComponentDescriptor& descriptor,
                           const juce::AudioProcessor::BusesLayout& fullLayout,
                           juce::AudioProcessor& processor,
                           juce::Array<std::int32_t>& pluginIds,
                           int numMeters)
    {
        const auto mainInput = fullLayout.getMainInputChannelSet();
        const auto mainOutput = fullLayout.getMainOutputChannelSet();
        const auto inputFormat = stemFormatForChannelSet (mainInput);
        const auto outputFormat = stemFormatForChannelSet (mainOutput);

        declareFields (descriptor, processor, numMeters);

        // The map may be null; addProperty then drops every property without notice, and the null
        // map is still passed to addProcessProcNative at the end.
        auto* properties = descriptor.newPropertyMap();

        const auto addProperty = [properties] (PropertyId id, std::int32_t value) {
            if (properties != nullptr)
                properties->addProperty (id, value);
        };

        addProperty (PropertyId::manufacturerId, JucePlugin_AAXManufacturerCode);
        addProperty (PropertyId::productId, JucePlugin_AAXProductId);
        addProperty (PropertyId::canBypass, 1);
        addProperty (PropertyId::inputStemFormat, inputFormat);
        addProperty (PropertyId::outputStemFormat, outputFormat);
        // The value is inverted: a processor with an editor reports 0 and one without reports 1.
        addProperty (PropertyId::usesClientGui, processor.hasEditor() ? 0 : 1);

        // Only the native ID is appended to pluginIds; the AudioSuite ID is set as a property but
        // not collected.
        const auto nativeId = getPluginIdForMainBusConfig (mainInput, mainOutput, false);
        pluginIds.add (nativeId);
        addProperty (PropertyId::pluginIdNative, nativeId);
        addProperty (PropertyId::pluginIdAudioSuite, getPluginIdForMainBusConfig (mainInput, mainOutput, true));
        addProperty (PropertyId::multiMonoSupport, 1);
        addProperty (PropertyId::observesTransportState, 1);

        // Bus 1 counts as a side chain only when it is exactly mono, the layout that
        // negotiateBusesLayout offers it. Otherwise field 9 becomes a placeholder, so the context
        // keeps no gap.
        if (fullLayout.getChannelSet (true, 1) == juce::AudioChannelSet::mono())
        {
            descriptor.addSideChainIn (sideChainField);
            addProperty (PropertyId::supportsSideChainInput, 1);
        }
        else
        {
            descriptor.addPrivateData (sideChainField, placeholderSize);
        }

        declareAuxOutputStems (descriptor, fullLayout, processor);

        // The routine is registered together with the property map filled above.
        descriptor.addProcessProcNative (processNative, properties);
    }
}
