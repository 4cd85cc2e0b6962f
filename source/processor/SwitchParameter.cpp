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

void SwitchParameter::valueChanged (bool newValue)
{
    if (newValue)
        states->fetch_or (bit, std::memory_order_relaxed);
    else
        states->fetch_and (~bit, std::memory_order_relaxed);
}
