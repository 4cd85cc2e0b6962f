#pragma once

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/smartpointer.h>

#include <atomic>

namespace vorlith
{
    /** The factory a host gets from GetPluginFactory: JUCE's factory answers every question,
        but the audio component it creates reaches the host inside a StateChunkComponent.
        Class indices outside the factory's list are refused here, because JUCE's factory does
        not check them.
    */
    class VorlithPluginFactory final : public Steinberg::IPluginFactory3
    {
    public:
        explicit VorlithPluginFactory (Steinberg::IPtr<Steinberg::IPluginFactory3> juceFactory);

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** obj) override;
        Steinberg::uint32 PLUGIN_API addRef() override;
        Steinberg::uint32 PLUGIN_API release() override;

        Steinberg::tresult PLUGIN_API getFactoryInfo (Steinberg::PFactoryInfo* info) override;
        Steinberg::int32 PLUGIN_API countClasses() override;
        Steinberg::tresult PLUGIN_API getClassInfo (Steinberg::int32 index, Steinberg::PClassInfo* info) override;
        Steinberg::tresult PLUGIN_API createInstance (Steinberg::FIDString cid, Steinberg::FIDString interfaceId, void** obj) override;
        Steinberg::tresult PLUGIN_API getClassInfo2 (Steinberg::int32 index, Steinberg::PClassInfo2* info) override;
        Steinberg::tresult PLUGIN_API getClassInfoUnicode (Steinberg::int32 index, Steinberg::PClassInfoW* info) override;
        Steinberg::tresult PLUGIN_API setHostContext (Steinberg::FUnknown* context) override;

    private:
        ~VorlithPluginFactory();

        bool isClassIndex (Steinberg::int32 index);
        bool isComponentClass (Steinberg::FIDString cid);

        std::atomic<Steinberg::uint32> refCount { 1 };
        Steinberg::IPtr<Steinberg::IPluginFactory3> juceFactory;
    };
}
