/*
 * Implements the recording host. Each interface method appends one text line naming the call and
 * its arguments to the shared Transcript, keeps what it was given for later inspection, and
 * answers with the transcript's configurable result. Objects the library asks for, such as
 * property maps, component descriptors and effect descriptors, are owned by the recorder that made
 * them through vectors of unique_ptr, so their addresses stay fixed while that recorder lives.
 * Feature-info objects differ: each request allocates one, it deletes itself on release, and the
 * description host counts both sides.
 */
#include "RecordingHost.h"

#include <cstdio>

namespace recording
{
    using namespace vorlith::aax;

    namespace
    {
        // Counts its own release on the description host that made it, then deletes itself, so it
        // must come from new and be released once.
        class FeatureInfo : public vorlith::aax::FeatureInfo
        {
        public:
            explicit FeatureInfo (DescriptionHost& h, Transcript& t)
                : host (h)
                , transcript (t)
            {}

            void release() override
            {
                transcript.record ("FeatureInfo::release");
                ++host.released;
                delete this;
            }

        private:
            DescriptionHost& host;
            Transcript& transcript;
        };

        // A null string is written as "(null)", so the line still shows that null was passed.
        std::string text (const char* s) { return s != nullptr ? s : "(null)"; }
        std::string number (std::int64_t n) { return std::to_string (n); }
    }

    void Transcript::record (const std::string& line)
    {
        lines.push_back (line);

        // The line is stored before the interceptor runs, so it stays in the transcript even when
        // the interceptor throws.
        if (interceptor)
            interceptor (line);
    }

    // For example, 255 becomes "0xff".
    std::string hex (std::uint32_t value)
    {
        char buffer[16];
        std::snprintf (buffer, sizeof (buffer), "0x%x", value);
        return buffer;
    }

    Result PropertyMap::addProperty (PropertyId id, std::int32_t value)
    {
        properties.emplace_back (static_cast<std::int32_t> (id), value);
        // The value is printed as unsigned hex, so -1 shows as 0xffffffff.
        transcript.record ("addProperty " + number (static_cast<std::int32_t> (id)) + " " + hex (static_cast<std::uint32_t> (value)));
        return transcript.answer;
    }

    Result ComponentDescriptor::addAudioIn (std::int32_t field)
    {
        transcript.record ("addAudioIn " + number (field));
        return transcript.answer;
    }

    Result ComponentDescriptor::addAudioOut (std::int32_t field)
    {
        transcript.record ("addAudioOut " + number (field));
        return transcript.answer;
    }

    Result ComponentDescriptor::addAudioBufferLength (std::int32_t field)
    {
        transcript.record ("addAudioBufferLength " + number (field));
        return transcript.answer;
    }

    Result ComponentDescriptor::addDataInPort (std::int32_t field, std::uint32_t packetSize, std::int32_t portType)
    {
        transcript.record ("addDataInPort " + number (field) + " size " + number (packetSize) + " type " + number (portType));
        return transcript.answer;
    }

    Result ComponentDescriptor::addMidiNode (std::int32_t field, MidiNodeType type, const char* name, std::uint32_t channelMask)
    {
        transcript.record ("addMidiNode " + number (field) + " type " + number (static_cast<std::int32_t> (type))
                           + " " + text (name) + " " + hex (channelMask));
        return transcript.answer;
    }

    Result ComponentDescriptor::addPrivateData (std::int32_t field, std::int32_t size)
    {
        transcript.record ("addPrivateData " + number (field) + " size " + number (size));
        return transcript.answer;
    }

    Result ComponentDescriptor::addMeters (std::int32_t field, const std::uint32_t* meterIds, std::uint32_t numMeters)
    {
        std::string line = "addMeters " + number (field);

        // meterIds must hold at least numMeters ids; with zero meters the line holds only the
        // field number.
        for (std::uint32_t i = 0; i < numMeters; ++i)
            line += " " + hex (meterIds[i]);

        transcript.record (line);
        return transcript.answer;
    }

    Result ComponentDescriptor::addSideChainIn (std::int32_t field)
    {
        transcript.record ("addSideChainIn " + number (field));
        return transcript.answer;
    }

    Result ComponentDescriptor::addAuxOutputStem (std::int32_t stemFormat, const char* name)
    {
        transcript.record ("addAuxOutputStem " + hex (static_cast<std::uint32_t> (stemFormat)) + " " + text (name));
        return transcript.answer;
    }

    vorlith::aax::PropertyMap* ComponentDescriptor::newPropertyMap()
    {
        transcript.record ("newPropertyMap");
        // Each map is owned here, whether or not it is later passed to addProcessProcNative.
        propertyMaps.push_back (std::make_unique<PropertyMap> (transcript));
        return propertyMaps.back().get();
    }

    Result ComponentDescriptor::addProcessProcNative (ProcessRoutine routine, vorlith::aax::PropertyMap* properties)
    {
        transcript.record ("addProcessProcNative");
        // Only the latest routine and map are kept; a second call overwrites the first.
        processRoutine = routine;
        processProperties = properties;
        return transcript.answer;
    }

    vorlith::aax::ComponentDescriptor* EffectDescriptor::newComponentDescriptor()
    {
        transcript.record ("newComponentDescriptor");

        // The counter drops on every call. With componentsToGive at 2, the third and later calls
        // return null, yet each call is still recorded.
        if (componentsToGive-- <= 0)
            return nullptr;

        created.push_back (std::make_unique<ComponentDescriptor> (transcript));
        return created.back().get();
    }

    Result EffectDescriptor::addComponent (vorlith::aax::ComponentDescriptor* component)
    {
        transcript.record ("addComponent");
        // Assumes the component came from a recording host's newComponentDescriptor, since it is
        // downcast to the recording type.
        components.push_back (static_cast<ComponentDescriptor*> (component));
        return transcript.answer;
    }

    Result EffectDescriptor::addName (const char* name)
    {
        transcript.record ("addName " + text (name));
        return transcript.answer;
    }

    Result EffectDescriptor::addCategory (std::uint32_t category)
    {
        transcript.record ("addCategory " + number (category));
        return transcript.answer;
    }

    Result EffectDescriptor::addMeterDescription (std::uint32_t meterId, const char* name)
    {
        transcript.record ("addMeterDescription " + hex (meterId) + " " + text (name));
        return transcript.answer;
    }

    Result EffectDescriptor::addProcPtr (CreationRoutine routine, ProcPtrId id)
    {
        transcript.record ("addProcPtr " + number (static_cast<std::int32_t> (id)));
        procPtrs.emplace_back (static_cast<std::int32_t> (id), routine);
        return transcript.answer;
    }

    vorlith::aax::FeatureInfo* DescriptionHost::acquireFeatureProperties (const Uid& feature)
    {
        // The feature id's raw bytes go into the line as they are.
        transcript.record ("acquireFeatureProperties " + std::string (feature.bytes.begin(), feature.bytes.end()));
        ++acquired;
        // The acquired and released counts let a test check that every feature-info the library
        // took was given back.
        return new FeatureInfo (*this, transcript);
    }

    vorlith::aax::EffectDescriptor* Collection::newDescriptor()
    {
        transcript.record ("newDescriptor");

        // The call is recorded before the refusal, so a test sees the attempt even when null is
        // returned.
        if (! givesDescriptor)
            return nullptr;

        descriptors.push_back (std::make_unique<EffectDescriptor> (transcript));
        return descriptors.back().get();
    }

    Result Collection::addEffect (const char* effectId, vorlith::aax::EffectDescriptor* descriptor)
    {
        transcript.record ("addEffect " + text (effectId));
        // Like addComponent, assumes the descriptor came from this collection's newDescriptor.
        effects.emplace_back (text (effectId), static_cast<EffectDescriptor*> (descriptor));
        return transcript.answer;
    }

    Result Collection::setManufacturerName (const char* name)
    {
        transcript.record ("setManufacturerName " + text (name));
        return transcript.answer;
    }

    Result Collection::addPackageName (const char* name)
    {
        transcript.record ("addPackageName " + text (name));
        return transcript.answer;
    }

    Result Collection::setPackageVersion (std::uint32_t version)
    {
        transcript.record ("setPackageVersion " + hex (version));
        return transcript.answer;
    }

    vorlith::aax::DescriptionHost* Collection::getDescriptionHost()
    {
        transcript.record ("getDescriptionHost");
        // Returning null on a cleared flag lets a test check how the library copes without a
        // description host; the call is still recorded.
        return hasDescriptionHost ? &descriptionHost : nullptr;
    }

    vorlith::aax::PluginDefinition* Collection::getPluginDefinition()
    {
        transcript.record ("getPluginDefinition");
        return givesPluginDefinition ? &pluginDefinition : nullptr;
    }

    Result Trace::trace (TracePriority priority, const char* message)
    {
        lines.emplace_back (static_cast<std::int32_t> (priority), text (message));
        // Trace messages go to their own list, not the transcript, and always succeed whatever
        // answer the transcript holds.
        return resultSuccess;
    }
}
