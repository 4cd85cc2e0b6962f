// A second VST3 host: JUCE's own VST3 hosting. It finds the bundle given on the command line,
// records what it reads of the plug-in, processes a block with the given parameter values, saves
// the state, restores it into a second instance and processes the block again. What it saw goes
// into files in the output folder, for the test that compares it with the processor itself.
//
// Usage: VorlithJuceVst3Host <bundle.vst3> <input> <output folder> [<parameter name>=<value> ...]
// The audio files hold two channels of 32-bit floats, one channel after the other.

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
    constexpr double sampleRate = 48000.0;

    juce::AudioBuffer<float> readAudio (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        const auto numSamples = static_cast<int> (data.getSize() / (2 * sizeof (float)));
        juce::AudioBuffer<float> buffer (2, numSamples);

        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, static_cast<const float*> (data.getData()) + channel * numSamples, numSamples);

        return buffer;
    }

    void writeAudio (const juce::AudioBuffer<float>& buffer, const juce::File& file)
    {
        juce::MemoryOutputStream out;

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            out.write (buffer.getReadPointer (channel), static_cast<size_t> (buffer.getNumSamples()) * sizeof (float));

        file.replaceWithData (out.getData(), out.getDataSize());
    }

    juce::String describeParameters (juce::AudioPluginInstance& plugin)
    {
        juce::String text;

        for (auto* parameter : plugin.getParameters())
            text << parameter->getName (100) << "=" << juce::String (parameter->getValue(), 6) << "\n";

        return text;
    }

    juce::AudioBuffer<float> process (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input)
    {
        juce::AudioBuffer<float> buffer (input);
        juce::MidiBuffer midi;
        plugin.prepareToPlay (sampleRate, buffer.getNumSamples());
        plugin.processBlock (buffer, midi);
        plugin.releaseResources();
        return buffer;
    }
}

int main (int argc, char* argv[])
{
    if (argc < 4)
        return 2;

    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const juce::File bundle { juce::String (juce::CharPointer_UTF8 (argv[1])) };
    const juce::File inputFile { juce::String (juce::CharPointer_UTF8 (argv[2])) };
    const juce::File outputFolder { juce::String (juce::CharPointer_UTF8 (argv[3])) };

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle.getFullPathName());

    juce::String description;
    description << "count=" << found.size() << "\n";

    if (found.isEmpty())
    {
        outputFolder.getChildFile ("description.txt").replaceWithText (description);
        return 1;
    }

    const auto& type = *found.getFirst();
    description << "name=" << type.name << "\n"
                << "descriptiveName=" << type.descriptiveName << "\n"
                << "manufacturer=" << type.manufacturerName << "\n"
                << "version=" << type.version << "\n"
                << "category=" << type.category << "\n"
                << "format=" << type.pluginFormatName << "\n"
                << "isInstrument=" << (type.isInstrument ? 1 : 0) << "\n"
                << "inputs=" << type.numInputChannels << "\n"
                << "outputs=" << type.numOutputChannels << "\n";
    outputFolder.getChildFile ("description.txt").replaceWithText (description);

    juce::String error;
    auto plugin = format.createInstanceFromDescription (type, sampleRate, 512, error);

    if (plugin == nullptr)
        return 1;

    for (int i = 4; i < argc; ++i)
    {
        const juce::String setting { juce::CharPointer_UTF8 (argv[i]) };

        for (auto* parameter : plugin->getParameters())
            if (parameter->getName (100) == setting.upToFirstOccurrenceOf ("=", false, false))
                parameter->setValueNotifyingHost (setting.fromFirstOccurrenceOf ("=", false, false).getFloatValue());
    }

    const auto input = readAudio (inputFile);
    writeAudio (process (*plugin, input), outputFolder.getChildFile ("output.raw"));
    outputFolder.getChildFile ("parameters.txt").replaceWithText (describeParameters (*plugin));

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    plugin.reset();

    auto restored = format.createInstanceFromDescription (type, sampleRate, 512, error);

    if (restored == nullptr)
        return 1;

    restored->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    outputFolder.getChildFile ("restored-parameters.txt").replaceWithText (describeParameters (*restored));
    writeAudio (process (*restored, input), outputFolder.getChildFile ("restored-output.raw"));
    return 0;
}
