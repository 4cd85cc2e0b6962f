#include "editor/VorlithAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

namespace
{
    // One full paint of the editor as the 50 ms timer asks for it: background, readouts and every
    // control, into a software image of the window's size.
    void paintWholeEditor (benchmark::State& state)
    {
        VorlithAudioProcessor processor;
        VorlithAudioProcessorEditor editor (processor);

        processor.typeAParam->setValueNotifyingHost (1.0f);
        processor.soloLParam->setValueNotifyingHost (1.0f);
        processor.outputParam->setValueNotifyingHost (0.3f);
        editor.timerCallback();

        juce::Image canvas (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);

        for (auto _ : state)
        {
            juce::Graphics g (canvas);
            editor.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (canvas.getPixelData());
        }
    }

    // One tick of the refresh timer: ten controls set from the parameters, the readout values.
    void timerTick (benchmark::State& state)
    {
        VorlithAudioProcessor processor;
        VorlithAudioProcessorEditor editor (processor);

        for (auto _ : state)
            editor.timerCallback();
    }
}

BENCHMARK (paintWholeEditor)->Unit (benchmark::kMicrosecond);
BENCHMARK (timerTick)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
