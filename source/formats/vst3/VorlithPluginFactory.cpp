/*
 * Exposes JUCE's plug-in factory to the host under its own reference-counted object. Every query
 * and class lookup passes straight through to JUCE. The exception is createInstance for an audio
 * effect class: it asks JUCE for the IComponent, wraps it in a StateChunkComponent, and answers
 * the host's interface request from the wrapper. Other classes are created by JUCE as requested.
 */
#include "VorlithPluginFactory.h"

#include "StateChunkComponent.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <cstring>

namespace vorlith
{
    using namespace Steinberg;

    IPluginFactory3* VorlithPluginFactory::create()
    {
        // owned adopts the count of 1 from new, so a factory without a JUCE factory is released
        // here, and take hands that reference to the caller.
        auto factory = owned (new VorlithPluginFactory());
        return factory->juceFactory != nullptr ? factory.take() : nullptr;
    }

    tresult PLUGIN_API VorlithPluginFactory::queryInterface (const TUID interfaceId, void** obj)
    {
        if (obj == nullptr)
            return kInvalidArgument;

        // All four factory interfaces are answered with the same IPluginFactory3 pointer, each
        // with a reference added for the caller.
        if (FUnknownPrivate::iidEqual (interfaceId, FUnknown::iid)
            || FUnknownPrivate::iidEqual (interfaceId, IPluginFactory::iid)
            || FUnknownPrivate::iidEqual (interfaceId, IPluginFactory2::iid)
            || FUnknownPrivate::iidEqual (interfaceId, IPluginFactory3::iid))
        {
            addRef();
            *obj = static_cast<IPluginFactory3*> (this);
            return kResultOk;
        }

        *obj = nullptr;
        return kNoInterface;
    }

    tresult PLUGIN_API VorlithPluginFactory::getFactoryInfo (PFactoryInfo* info)
    {
        return juceFactory->getFactoryInfo (info);
    }

    int32 PLUGIN_API VorlithPluginFactory::countClasses()
    {
        return juceFactory->countClasses();
    }

    // Checked before every indexed call to JUCE, so a negative or too-large index yields
    // kInvalidArgument.
    bool VorlithPluginFactory::isClassIndex (int32 index)
    {
        return index >= 0 && index < juceFactory->countClasses();
    }

    tresult PLUGIN_API VorlithPluginFactory::getClassInfo (int32 index, PClassInfo* info)
    {
        return isClassIndex (index) ? juceFactory->getClassInfo (index, info) : kInvalidArgument;
    }

    tresult PLUGIN_API VorlithPluginFactory::getClassInfo2 (int32 index, PClassInfo2* info)
    {
        return isClassIndex (index) ? juceFactory->getClassInfo2 (index, info) : kInvalidArgument;
    }

    tresult PLUGIN_API VorlithPluginFactory::getClassInfoUnicode (int32 index, PClassInfoW* info)
    {
        return isClassIndex (index) ? juceFactory->getClassInfoUnicode (index, info) : kInvalidArgument;
    }

    tresult PLUGIN_API VorlithPluginFactory::setHostContext (FUnknown* context)
    {
        return juceFactory->setHostContext (context);
    }

    bool VorlithPluginFactory::isComponentClass (FIDString cid)
    {
        // A class whose info JUCE fails to give is skipped. A match needs both the audio effect
        // category and all 16 bytes of the class ID.
        for (int32 i = 0; i < juceFactory->countClasses(); ++i)
        {
            PClassInfo info {};

            if (juceFactory->getClassInfo (i, &info) == kResultOk
                && std::strcmp (info.category, kVstAudioEffectClass) == 0
                && std::memcmp (info.cid, cid, sizeof (TUID)) == 0)
                return true;
        }

        return false;
    }

    tresult PLUGIN_API VorlithPluginFactory::createInstance (FIDString cid, FIDString interfaceId, void** obj)
    {
        if (obj == nullptr)
            return kInvalidArgument;

        *obj = nullptr;

        if (cid == nullptr || interfaceId == nullptr)
            return kInvalidArgument;

        // Classes other than the audio component, such as a controller, are created by JUCE with
        // the interface the host asked for.
        if (! isComponentClass (cid))
            return juceFactory->createInstance (cid, interfaceId, obj);

        void* created = nullptr;
        // JUCE is asked for IComponent whatever the host requested, so that the wrapper always has
        // a component to wrap.
        const auto result = juceFactory->createInstance (cid, Vst::IComponent::iid, &created);

        // A success that gives no object is reported as kNoInterface.
        if (result != kResultOk || created == nullptr)
            return result != kResultOk ? result : kNoInterface;

        // owned adopts the reference JUCE returned and releases it when this function returns.
        const auto juceComponent = owned (static_cast<Vst::IComponent*> (created));
        const auto component = StateChunkComponent::wrap (*juceComponent);

        if (component == nullptr)
            return kNoInterface;

        // queryInterface takes a TUID array while interfaceId is a character pointer, so its 16
        // bytes are copied first.
        TUID requested;
        std::memcpy (requested, interfaceId, sizeof (TUID));
        return component->queryInterface (requested, obj);
    }
}

// The exported entry point; each call builds a new factory, or returns nullptr when JUCE gives
// none.
extern "C" SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory()
{
    return vorlith::VorlithPluginFactory::create();
}
