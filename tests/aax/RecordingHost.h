/*
 * Declares test doubles for the host interfaces the AAX library calls while registering. A Host
 * hands out a Collection and a Trace; the Collection hands out effect descriptors, a
 * DescriptionHost and a PluginDefinition; effect descriptors hand out component descriptors, which
 * hand out property maps. Every recorder except Trace holds a reference to the one Transcript
 * owned by the Host, so the transcript member must be built before collection. Public flags let a
 * test make a getter return null, and public vectors keep what the library passed in.
 */
#pragma once

#include "AaxHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/** A host whose collection, descriptors and trace facility record every call in order, as one
    transcript of text lines. Each call first passes the transcript's interceptor, which a test
    may use to throw from inside the library's run.
*/
namespace recording
{
    using vorlith::aax::Result;

    /* Every recorder appends to this one list in call order, so its lines give the library's whole
       sequence of calls. */
    struct Transcript
    {
        std::vector<std::string> lines;
        /* Optional; when set it is called with each line after that line is stored. */
        std::function<void (const std::string&)> interceptor;

        /** What every call that adds or sets something answers. */
        Result answer = vorlith::aax::resultSuccess;

        void record (const std::string& line);
    };

    std::string hex (std::uint32_t value);

    class PropertyMap : public vorlith::aax::PropertyMap
    {
    public:
        explicit PropertyMap (Transcript& t)
            : transcript (t)
        {}
        Result addProperty (vorlith::aax::PropertyId id, std::int32_t value) override;

        /* Pairs of property id and value in the order added, with duplicates kept. */
        std::vector<std::pair<std::int32_t, std::int32_t>> properties;

    private:
        Transcript& transcript;
    };

    class ComponentDescriptor : public vorlith::aax::ComponentDescriptor
    {
    public:
        explicit ComponentDescriptor (Transcript& t)
            : transcript (t)
        {}

        Result addAudioIn (std::int32_t field) override;
        Result addAudioOut (std::int32_t field) override;
        Result addAudioBufferLength (std::int32_t field) override;
        Result addDataInPort (std::int32_t field, std::uint32_t packetSize, std::int32_t portType) override;
        Result addMidiNode (std::int32_t field, vorlith::aax::MidiNodeType type, const char* name, std::uint32_t channelMask) override;
        Result addPrivateData (std::int32_t field, std::int32_t size) override;
        Result addMeters (std::int32_t field, const std::uint32_t* meterIds, std::uint32_t numMeters) override;
        Result addSideChainIn (std::int32_t field) override;
        Result addAuxOutputStem (std::int32_t stemFormat, const char* name) override;
        vorlith::aax::PropertyMap* newPropertyMap() override;
        Result addProcessProcNative (vorlith::aax::ProcessRoutine routine, vorlith::aax::PropertyMap* properties) override;

        /* Owns each map handed out by newPropertyMap. */
        std::vector<std::unique_ptr<PropertyMap>> propertyMaps;
        vorlith::aax::ProcessRoutine processRoutine = nullptr;
        vorlith::aax::PropertyMap* processProperties = nullptr;

    private:
        Transcript& transcript;
    };

    class EffectDescriptor : public vorlith::aax::EffectDescriptor
    {
    public:
        explicit EffectDescriptor (Transcript& t)
            : transcript (t)
        {}

        vorlith::aax::ComponentDescriptor* newComponentDescriptor() override;
        Result addComponent (vorlith::aax::ComponentDescriptor* component) override;
        Result addName (const char* name) override;
        Result addCategory (std::uint32_t category) override;
        Result addMeterDescription (std::uint32_t meterId, const char* name) override;
        Result addProcPtr (vorlith::aax::CreationRoutine routine, vorlith::aax::ProcPtrId id) override;

        /** How many component descriptors to hand out before answering null. */
        int componentsToGive = 1000;

        /* created owns every descriptor handed out, while components lists only those the library
           then added, so the two can differ in length. */
        std::vector<std::unique_ptr<ComponentDescriptor>> created;
        std::vector<ComponentDescriptor*> components;
        /* Creation routines with their ids as integers, in call order. */
        std::vector<std::pair<std::int32_t, vorlith::aax::CreationRoutine>> procPtrs;

    private:
        Transcript& transcript;
    };

    class DescriptionHost : public vorlith::aax::DescriptionHost
    {
    public:
        explicit DescriptionHost (Transcript& t)
            : transcript (t)
        {}
        vorlith::aax::FeatureInfo* acquireFeatureProperties (const vorlith::aax::Uid& feature) override;

        /* acquired minus released is the number of feature-info objects the library still holds. */
        int acquired = 0;
        int released = 0;

    private:
        Transcript& transcript;
    };

    class Collection : public vorlith::aax::Collection
    {
    public:
        explicit Collection (Transcript& t)
            : descriptionHost (t)
            , transcript (t)
        {}

        vorlith::aax::EffectDescriptor* newDescriptor() override;
        Result addEffect (const char* effectId, vorlith::aax::EffectDescriptor* descriptor) override;
        Result setManufacturerName (const char* name) override;
        Result addPackageName (const char* name) override;
        Result setPackageVersion (std::uint32_t version) override;
        vorlith::aax::DescriptionHost* getDescriptionHost() override;
        vorlith::aax::PluginDefinition* getPluginDefinition() override;

        /* Clearing a flag makes the matching call return null while still recording it; for
           example, givesDescriptor false makes newDescriptor answer null. */
        bool givesDescriptor = true;
        bool hasDescriptionHost = true;
        bool givesPluginDefinition = true;

        std::vector<std::unique_ptr<EffectDescriptor>> descriptors;
        std::vector<std::pair<std::string, EffectDescriptor*>> effects;
        /* The object whose address getPluginDefinition hands out, so a test can compare the
           library's pointer with it. */
        vorlith::aax::PluginDefinition pluginDefinition;
        DescriptionHost descriptionHost;

    private:
        Transcript& transcript;
    };

    /* Keeps priority and message pairs on its own, outside the transcript. */
    class Trace : public vorlith::aax::HostTrace
    {
    public:
        Result trace (vorlith::aax::TracePriority priority, const char* message) override;

        std::vector<std::pair<std::int32_t, std::string>> lines;
    };

    class Host : public vorlith::aax::Host
    {
    public:
        /* transcript is declared before collection, so it is already constructed when collection
           takes a reference to it. */
        Host()
            : collection (transcript)
        {}

        /* hasCollection and hasTrace let a test take either service away, in which case the getter
           returns null. */
        vorlith::aax::Collection* getCollection() override { return hasCollection ? &collection : nullptr; }
        vorlith::aax::HostTrace* getTraceServices() override { return hasTrace ? &traceServices : nullptr; }

        bool hasCollection = true;
        bool hasTrace = true;

        Transcript transcript;
        Collection collection;
        Trace traceServices;
    };
}
