#include "GuardedDispatcher.h"

#include <juce_core/juce_core.h>

#include <atomic>

namespace vorlith
{
    namespace
    {
        // The type JUCE's wrapper declares its dispatcher with. The record holds it cast to the
        // interface's type; it is cast back before it is called.
        using JuceDispatcher = juce::pointer_sized_int (*) (Vst2::AEffect*, juce::int32, juce::int32,
                                                            juce::pointer_sized_int, void*, float);

        // JUCE gives every effect record the same dispatcher, so one copy serves all instances:
        // nothing to look up per call (the audio thread calls too) and nothing to remove on close.
        std::atomic<JuceDispatcher> juceDispatcher { nullptr };

        bool lacksRequiredPointer (Vst2::VstInt32 opcode, Vst2::VstIntPtr value, void* ptr)
        {
            switch (opcode)
            {
                case Vst2::effEditGetRect:
                case Vst2::effGetChunk:
                case Vst2::effGetInputProperties:
                case Vst2::effGetOutputProperties:
                case Vst2::effCanDo:
                    return ptr == nullptr;

                case Vst2::effGetSpeakerArrangement:
                    return value == 0 || ptr == nullptr;

                default:
                    return false;
            }
        }

        Vst2::VstIntPtr guardedDispatcher (Vst2::AEffect* effect, Vst2::VstInt32 opcode, Vst2::VstInt32 index,
                                           Vst2::VstIntPtr value, void* ptr, float opt)
        {
            if (lacksRequiredPointer (opcode, value, ptr))
                return 0;

            const auto dispatch = juceDispatcher.load (std::memory_order_acquire);

            // At effClose JUCE 7.0.5 on Linux deletes a still open editor on the calling thread
            // while its own message thread, running again since the editor opened, may be
            // repainting it. Closed first, as hosts close it, the editor goes with that thread
            // stopped; without an editor the extra request changes nothing.
            if (opcode == Vst2::effClose)
                dispatch (effect, Vst2::effEditClose, 0, 0, nullptr, 0.0f);

            return dispatch (effect, opcode, index, value, ptr, opt);
        }
    }

    void guardDispatcher (Vst2::AEffect& effect)
    {
        juceDispatcher.store (reinterpret_cast<JuceDispatcher> (effect.dispatcher), std::memory_order_release);
        effect.dispatcher = guardedDispatcher;
    }
}
