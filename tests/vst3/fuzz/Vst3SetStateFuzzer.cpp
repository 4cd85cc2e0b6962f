// Hands arbitrary bytes to the VST3 component's setState as the host's stream. Whatever they
// hold, the component must give its usual answers, stay inside the data, and afterwards still write
// a chunk that reads back to itself.

#include "support/LoadedBundle.h"
#include "support/TestStream.h"

#include <pluginterfaces/vst/ivstcomponent.h>

#include <cstdint>
#include <cstdlib>

using namespace Steinberg;

namespace
{
    IPtr<Vst::IComponent> createComponent()
    {
        const auto factory = LoadedBundle::get().createFactory();
        PClassInfo info {};
        void* created = nullptr;

        if (factory->getClassInfo (0, &info) != kResultOk
            || factory->createInstance (info.cid, Vst::IComponent::iid, &created) != kResultOk)
            std::abort();

        auto component = owned (static_cast<Vst::IComponent*> (created));
        component->initialize (nullptr);
        return component;
    }

    Vst::IComponent& component()
    {
        static const auto instance = createComponent();
        return *instance;
    }

    std::vector<unsigned char> savedState()
    {
        TestStream stream;

        if (component().getState (&stream) != kResultOk)
            std::abort();

        return stream.bytes;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    TestStream stream { std::vector<unsigned char> (data, data + size) };
    const auto result = component().setState (&stream);

    if (result != (size == 0 ? kResultFalse : kResultOk))
        std::abort();

    const auto saved = savedState();
    TestStream again { saved };

    if (component().setState (&again) != kResultOk || savedState() != saved)
        std::abort();

    return 0;
}
