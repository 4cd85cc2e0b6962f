#include "processor/SwitchParameter.h"

SwitchParameter::SwitchParameter (const juce::ParameterID& id, const juce::String& nameToUse, bool defaultValue,
                                  std::shared_ptr<SwitchStates> statesToShare, std::uint32_t bitToUse)
    : juce::AudioParameterBool (id, nameToUse, defaultValue)
    , states (std::move (statesToShare))
    , bit (bitToUse)
{
    // JUCE's constructor sets the default without calling valueChanged().
    valueChanged (get());
}

void SwitchParameter::valueChanged (bool)
{
    // JUCE stores the value and only then reads it back for this call, so a writer on another
    // thread can store its own value in between and write its bit first: the value passed in may
    // already be stale. The bit is therefore copied from the stored value, and copied again for as
    // long as the value has moved on meanwhile. All these steps and JUCE's store are sequentially
    // consistent, so whichever writer writes the bit last reads the last stored value after it:
    // once every writer has returned, the bit matches the value.
    for (auto on = get();;)
    {
        if (on)
            states->fetch_or (bit);
        else
            states->fetch_and (~bit);

        const auto stillOn = get();

        if (stillOn == on)
            return;

        on = stillOn;
    }
}
