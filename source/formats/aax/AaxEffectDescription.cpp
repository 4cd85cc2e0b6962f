/*
 * Registers the library's one effect with the host. GetEffectDescriptions gets an effect
 * descriptor from the collection and fills it through getPlugInDescription, which builds a
 * temporary processor and passes it to describeEffect. It then adds the identifier, manufacturer,
 * package names and version. describeEffect adds names, category, meter descriptions and creation
 * routines, then tries every pair of offered input and output stem formats and keeps one component
 * for each pair that negotiateBusesLayout accepts. The meter count found here is passed to each
 * component, so the meter IDs of the components match the described meters.
 */
#include "AaxEffectDescription.h"

#include "AaxAlgorithmFields.h"
#include "AaxBusLayoutNegotiation.h"
#include "AaxComponentDescription.h"
#include "AaxEffectRoutines.h"
#include "AaxStemFormats.h"
#include "AaxTemporaryProcessor.h"

#include <memory>

namespace vorlith::aax
{
    namespace
    {
        /** The host feature whose information is held while the effect is described. */
        constexpr Uid stemFormatFeature { { 'a', 'a', 'x', '.', 's', 't', 'e', 'm',
                                            '-', 'f', 'o', 'r', 'm', 'a', 't', 's' } };

        // Lets a unique_ptr hand the info back through release(); the deleter runs only for a
        // non-null pointer, so a host that gives no info needs no release.
        struct FeatureInfoRelease
        {
            void operator() (FeatureInfo* info) const { info->release(); }
        };

        using HeldFeatureInfo = std::unique_ptr<FeatureInfo, FeatureInfoRelease>;

        bool isMeterCategory (juce::AudioProcessorParameter::Category category)
        {
            // JUCE's meter categories share their upper 16 bits.
            constexpr auto meterGroup = static_cast<int> (juce::AudioProcessorParameter::inputMeter) >> 16;
            return (static_cast<int> (category) >> 16) == meterGroup;
        }

        int addMeters (EffectDescriptor& descriptor, juce::AudioProcessor& processor)
        {
            int numMeters = 0;

            // Meter IDs are counted only among meter parameters, in parameter order: if parameters
            // 2 and 5 are meters, they get firstMeterId and firstMeterId + 1.
            for (auto* parameter : processor.getParameters())
                if (isMeterCategory (parameter->getCategory()))
                    descriptor.addMeterDescription (firstMeterId + static_cast<std::uint32_t> (numMeters++),
                                                    parameter->getName (1024).toRawUTF8());

            return numMeters;
        }

        void addNames (EffectDescriptor& descriptor, const juce::AudioProcessor& processor)
        {
            // The plug-in name goes first and later case-sensitive duplicates are removed, so an
            // alternate name equal to the plug-in name is not added a second time.
            auto names = processor.getAlternateDisplayNames();
            names.insert (0, JucePlugin_Name);
            names.removeDuplicates (false);

            for (const auto& name : names)
                descriptor.addName (name.toRawUTF8());
        }

        /** The stem formats a main bus is offered: the whole table, or none for a missing bus. */
        std::vector<StemFormat> offeredFormats (const juce::AudioProcessor& processor, bool isInput)
        {
            // A side without buses is tried only with stemFormatNone, so the nested loop in
            // describeEffect still runs once for that side.
            if (processor.getBusCount (isInput) == 0)
                return { stemFormatNone };

            std::vector<StemFormat> formats;

            for (const auto& entry : getStemFormats())
                formats.push_back (entry.format);

            return formats;
        }
    }

    Result GetEffectDescriptions (Collection& collection)
    {
        // Keeps JUCE initialised while the temporary processor is created, read and destroyed
        // within this call.
        const juce::ScopedJuceInitialiser_GUI juceInitialiser;

        HeldFeatureInfo stemFormatInfo;

        // The info is held, if the host gives any, until this function returns, and the deleter
        // then releases it.
        if (auto* host = collection.getDescriptionHost())
            stemFormatInfo.reset (host->acquireFeatureProperties (stemFormatFeature));

        auto* descriptor = collection.newDescriptor();

        // Nothing has been added to the collection yet, so this failure leaves the collection
        // untouched.
        if (descriptor == nullptr)
            return resultNullObject;

        // The descriptor is filled completely before it is handed to the collection.
        getPlugInDescription (*descriptor);

        collection.addEffect (JUCE_STRINGIFY (JucePlugin_AAXIdentifier), descriptor);
        collection.setManufacturerName (JucePlugin_Manufacturer);
        collection.addPackageName (JucePlugin_Desc);
        collection.addPackageName (JucePlugin_Name);
        collection.setPackageVersion (JucePlugin_VersionCode);

        return resultSuccess;
    }

    void getPlugInDescription (EffectDescriptor& descriptor)
    {
        // The processor lives only for this scope and is destroyed once describeEffect has
        // finished reading it.
        const auto processor = createAaxProcessor();
        describeEffect (descriptor, *processor);
    }

    void describeEffect (EffectDescriptor& descriptor, juce::AudioProcessor& processor)
    {
        addNames (descriptor, processor);
        descriptor.addCategory (JucePlugin_AAXCategory);

        const auto numMeters = addMeters (descriptor, processor);

        descriptor.addProcPtr (createEffectGui, ProcPtrId::createEffectGui);
        descriptor.addProcPtr (createEffectParameters, ProcPtrId::createEffectParameters);

        juce::Array<std::int32_t> pluginIds;

        // Every offered input format is paired with every offered output format. With N table
        // entries on both sides this means N×N negotiations, and a rejected pair adds no
        // component.
        for (const auto inputFormat : offeredFormats (processor, true))
        {
            for (const auto outputFormat : offeredFormats (processor, false))
            {
                const auto layout = negotiateBusesLayout (processor,
                                                          channelSetForStemFormat (inputFormat),
                                                          channelSetForStemFormat (outputFormat));
                if (! layout.has_value())
                    continue;

                // A null component descriptor skips this pair without notice, and its native ID is
                // not collected.
                if (auto* component = descriptor.newComponentDescriptor())
                {
                    createDescriptor (*component, *layout, processor, pluginIds, numMeters);
                    descriptor.addComponent (component);
                }
            }
        }
    }
}
