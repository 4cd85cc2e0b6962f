#pragma once

#include "RefCountedObject.h"
#include "SharedJuceFactory.h"

#include <pluginterfaces/base/ipluginbase.h>

namespace vorlith
{
    /** The factory a host gets from GetPluginFactory: JUCE's factory answers every question,
        but the audio component it creates reaches the host inside a StateChunkComponent.
        Class indices outside the factory's list are refused here, because JUCE's factory does
        not check them. Any number of these factories may be created and released on any threads
        at once.
    */
    class VorlithPluginFactory final : public RefCountedObject<VorlithPluginFactory, Steinberg::IPluginFactory3>
    {
    public:
        /** A new factory with a reference count of 1, or nullptr when JUCE gives no factory. */
        static Steinberg::IPluginFactory3* create();

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** obj) override;

        Steinberg::tresult PLUGIN_API getFactoryInfo (Steinberg::PFactoryInfo* info) override;
        Steinberg::int32 PLUGIN_API countClasses() override;
        Steinberg::tresult PLUGIN_API getClassInfo (Steinberg::int32 index, Steinberg::PClassInfo* info) override;
        Steinberg::tresult PLUGIN_API createInstance (Steinberg::FIDString cid, Steinberg::FIDString interfaceId, void** obj) override;
        Steinberg::tresult PLUGIN_API getClassInfo2 (Steinberg::int32 index, Steinberg::PClassInfo2* info) override;
        Steinberg::tresult PLUGIN_API getClassInfoUnicode (Steinberg::int32 index, Steinberg::PClassInfoW* info) override;
        Steinberg::tresult PLUGIN_API setHostContext (Steinberg::FUnknown* context) override;

    private:
        friend RefCountedObject;

        VorlithPluginFactory() = default;
        ~VorlithPluginFactory() = default;

        bool isClassIndex (Steinberg::int32 index);
        bool isComponentClass (Steinberg::FIDString cid);

        SharedJuceFactory sharedJuceFactory;
        Steinberg::IPluginFactory3* const juceFactory = sharedJuceFactory.get();
    };
}
