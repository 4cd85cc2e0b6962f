#pragma once

#include <pluginterfaces/base/ipluginbase.h>

namespace vorlith
{
    /** A hold on the one factory object that JUCE's VST3 wrapper keeps for the whole library.

        JUCE creates that object on the first call of its entry point and deletes it on its last
        release, both without a lock, so a first call on two threads at once, or a call racing
        the last release, would build two objects or hand out one that is being deleted. Our
        factories therefore never call JUCE's entry point or release JUCE's object themselves:
        all of them share one reference to it, taken on the first hold and given back on the
        last, each under one lock. JUCE's object keeps its class list unchanged from its creation
        on, so it is read without the lock.
    */
    class SharedJuceFactory
    {
    public:
        SharedJuceFactory();
        ~SharedJuceFactory();

        SharedJuceFactory (const SharedJuceFactory&) = delete;
        SharedJuceFactory& operator= (const SharedJuceFactory&) = delete;

        /** JUCE's factory while this hold lasts, or nullptr when JUCE gave none. */
        Steinberg::IPluginFactory3* get() const noexcept { return factory; }

    private:
        Steinberg::IPluginFactory3* factory = nullptr;
    };
}
