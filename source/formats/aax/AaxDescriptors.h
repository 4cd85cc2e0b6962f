#pragma once

#include "AaxProperties.h"
#include "AaxResults.h"

#include <cstdint>

namespace vorlith::aax
{
    /** A routine the host calls to create one of an insert's objects. */
    using CreationRoutine = void* (*) ();

    /** The processing routine: called with the algorithm contexts of the instances to run. */
    using ProcessRoutine = void (*) (void* const contextsBegin[], const void* contextsEnd);

    /** The host's map of a component's properties, kept in the order they are added. */
    class PropertyMap
    {
    public:
        virtual ~PropertyMap() = default;
        virtual Result addProperty (PropertyId id, std::int32_t value) = 0;
    };

    /** The host's description of one component: the fields of its algorithm context, its
        auxiliary outputs, its properties and its processing routine.
    */
    class ComponentDescriptor
    {
    public:
        virtual ~ComponentDescriptor() = default;

        virtual Result addAudioIn (std::int32_t field) = 0;
        virtual Result addAudioOut (std::int32_t field) = 0;
        virtual Result addAudioBufferLength (std::int32_t field) = 0;
        virtual Result addDataInPort (std::int32_t field, std::uint32_t packetSize, std::int32_t portType) = 0;
        virtual Result addMidiNode (std::int32_t field, MidiNodeType type, const char* name, std::uint32_t channelMask) = 0;
        virtual Result addPrivateData (std::int32_t field, std::int32_t size) = 0;
        virtual Result addMeters (std::int32_t field, const std::uint32_t* meterIds, std::uint32_t numMeters) = 0;
        virtual Result addSideChainIn (std::int32_t field) = 0;
        virtual Result addAuxOutputStem (std::int32_t stemFormat, const char* name) = 0;

        /** Creates a property map that the host owns; null if it has none to give. */
        virtual PropertyMap* newPropertyMap() = 0;
        virtual Result addProcessProcNative (ProcessRoutine routine, PropertyMap* properties) = 0;
    };

    /** The host's description of one effect. */
    class EffectDescriptor
    {
    public:
        virtual ~EffectDescriptor() = default;

        /** Creates a component descriptor that the host owns; null if it has none to give. */
        virtual ComponentDescriptor* newComponentDescriptor() = 0;
        virtual Result addComponent (ComponentDescriptor* component) = 0;
        virtual Result addName (const char* name) = 0;
        virtual Result addCategory (std::uint32_t category) = 0;
        virtual Result addMeterDescription (std::uint32_t meterId, const char* name) = 0;
        virtual Result addProcPtr (CreationRoutine routine, ProcPtrId id) = 0;
    };
}
