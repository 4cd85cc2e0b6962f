#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// A host's process: JUCE's message manager and GUI singletons for the hosted plug-in window.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
