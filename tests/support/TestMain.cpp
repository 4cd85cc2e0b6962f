#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// fontconfig leaves unreachable blocks of its default configuration behind once it has been asked
// for a face (its own leak, as a bare C program shows); the editor asks it for Chinese and
// Japanese faces. Read only by LeakSanitizer.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// JUCE's message manager and GUI singletons must exist for processors, editors and timers,
// exactly as a host provides them.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
