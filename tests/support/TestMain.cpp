#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// JUCE's message manager and GUI singletons must exist for processors, editors and timers,
// exactly as a host provides them.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
