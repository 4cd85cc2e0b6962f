#pragma once

// The VST 2.4 interface exactly as JUCE's wrapper reads it: Debian's headers through our
// corrections, inside the namespace the wrapper puts them in.
namespace Vst2
{
#include <pluginterfaces/vst2.x/aeffectx.h>
}
