#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// The main thread is the message thread, as in any JUCE host application.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
