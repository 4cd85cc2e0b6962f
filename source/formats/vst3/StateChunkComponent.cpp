/*
 * Wraps JUCE's VST3 audio component so that saving and loading go through the VST 2 compatible
 * chunk code here, while every other call is forwarded unchanged. getState lets JUCE write its own
 * chunk into memory, takes out the bypass flag and the component state, and hands them to
 * writeStateChunk for the host's stream. setState reads the host's whole stream and finds the
 * component state with locateComponentState. It repairs JUCE's private section with
 * makeComponentStateSafe, and only then builds a fresh chunk for JUCE to read. The other
 * interfaces are separate references taken from the same JUCE object in wrap, and queryInterface
 * answers each of them with this object.
 */
#include "StateChunkComponent.h"

#include "PrivateStateSection.h"
#include "StateChunkFormat.h"
#include "StateChunkReader.h"
#include "StateChunkWriter.h"

#include <public.sdk/source/common/memorystream.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace vorlith
{
    using namespace Steinberg;

    namespace
    {
        /** Everything the stream holds from its current position, or nothing when it holds too
            much to be a state at all. */
        std::vector<unsigned char> readRestOfStream (IBStream& stream)
        {
            // The cap is the largest int32. A stream that holds more yields an empty vector, which
            // setState refuses just like an empty stream.
            constexpr auto maxStateSize = static_cast<size_t> (std::numeric_limits<int32>::max());
            std::array<unsigned char, 4096> block;
            std::vector<unsigned char> bytes;

            for (;;)
            {
                int32 numRead = 0;
                const auto result = stream.read (block.data(), static_cast<int32> (block.size()), &numRead);

                // A failed read or a read of zero bytes ends the loop, and whatever was gathered
                // so far is the result. A read error midway therefore gives a shorter state, not a
                // failure.
                if (result != kResultOk || numRead <= 0)
                    return bytes;

                // Clamped to the block size in case a stream reports more bytes than it was asked
                // for, so the insert never reads past the block.
                const auto numBytes = std::min (static_cast<size_t> (numRead), block.size());

                // Written as a subtraction so the check cannot overflow: bytes.size() never
                // exceeds the cap, so the difference is always the room left.
                if (numBytes > maxStateSize - bytes.size())
                    return {};

                bytes.insert (bytes.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t> (numBytes));
            }
        }

        // The two parts of JUCE's own chunk that getState passes on to writeStateChunk; the rest
        // of JUCE's chunk is not used.
        struct WrittenState
        {
            bool bypassed = false;
            std::vector<unsigned char> componentState;
        };

        /** Takes the bypass flag and the component state out of the chunk JUCE's component has
            just written for us. */
        bool readJuceChunk (const MemoryStream& chunk, WrittenState& state)
        {
            using namespace StateChunkFormat;

            const auto* bytes = reinterpret_cast<const unsigned char*> (chunk.getData());
            const auto size = static_cast<size_t> (chunk.getSize());
            // The component state begins right after the 16-byte header and the 160-byte bank
            // header, at byte 176. The last four bytes of the bank header are its chunk-size
            // field.
            constexpr auto componentStateOffset = headerBytes + bankHeaderBytes;

            if (bytes == nullptr || size < componentStateOffset)
                return false;

            const auto componentStateSize = static_cast<size_t> (readBigEndian32 (bytes + componentStateOffset - 4));

            // The chunk must end exactly where its size field says the component state ends. For
            // example, a 1000-byte chunk must state 824. Any extra or missing byte makes the chunk
            // unusable.
            if (componentStateSize != size - componentStateOffset)
                return false;

            // The header's fourth big-endian word, at byte 12, holds the bypass flag, and any
            // nonzero value counts as bypassed.
            state.bypassed = readBigEndian32 (bytes + 12) != 0;
            state.componentState.assign (bytes + componentStateOffset, bytes + size);
            return true;
        }
    }

    StateChunkComponent::StateChunkComponent (IPtr<Vst::IComponent> c,
                                              IPtr<Vst::IAudioProcessor> a,
                                              IPtr<Vst::IUnitInfo> u,
                                              IPtr<Vst::IConnectionPoint> cp,
                                              IPtr<Vst::IProcessContextRequirements> r)
        : component (std::move (c))
        , audioProcessor (std::move (a))
        , unitInfo (std::move (u))
        , connectionPoint (std::move (cp))
        , contextRequirements (std::move (r))
    {
    }

    StateChunkComponent::~StateChunkComponent() = default;

    // Every interface is queried from JUCE's component up front, so no forwarding call has to
    // check for a missing one. If any query fails, no wrapper is made. shared adds a reference to
    // JUCE's component; owned takes over the new object's starting reference.
    IPtr<StateChunkComponent> StateChunkComponent::wrap (Vst::IComponent& juceComponent)
    {
        FUnknownPtr<Vst::IAudioProcessor> a (&juceComponent);
        FUnknownPtr<Vst::IUnitInfo> u (&juceComponent);
        FUnknownPtr<Vst::IConnectionPoint> cp (&juceComponent);
        FUnknownPtr<Vst::IProcessContextRequirements> r (&juceComponent);

        if (a == nullptr || u == nullptr || cp == nullptr || r == nullptr)
            return {};

        return owned (new StateChunkComponent (shared (&juceComponent), a, u, cp, r));
    }

    tresult PLUGIN_API StateChunkComponent::queryInterface (const TUID interfaceId, void** obj)
    {
        if (obj == nullptr)
            return kInvalidArgument;

        // Each successful answer adds a reference before handing out the pointer, because the
        // caller releases what it receives.
        const auto answer = [&] (auto* face) {
            addRef();
            *obj = face;
            return kResultOk;
        };

        // FUnknown and IPluginBase resolve through IComponent, so identity queries all give the
        // same pointer.
        if (FUnknownPrivate::iidEqual (interfaceId, FUnknown::iid)
            || FUnknownPrivate::iidEqual (interfaceId, IPluginBase::iid)
            || FUnknownPrivate::iidEqual (interfaceId, Vst::IComponent::iid))
            return answer (static_cast<Vst::IComponent*> (this));

        if (FUnknownPrivate::iidEqual (interfaceId, Vst::IAudioProcessor::iid))
            return answer (static_cast<Vst::IAudioProcessor*> (this));

        if (FUnknownPrivate::iidEqual (interfaceId, Vst::IUnitInfo::iid))
            return answer (static_cast<Vst::IUnitInfo*> (this));

        if (FUnknownPrivate::iidEqual (interfaceId, Vst::IConnectionPoint::iid))
            return answer (static_cast<Vst::IConnectionPoint*> (this));

        if (FUnknownPrivate::iidEqual (interfaceId, Vst::IProcessContextRequirements::iid))
            return answer (static_cast<Vst::IProcessContextRequirements*> (this));

        // For any interface not listed here, the answer and the reference it carries come from
        // JUCE's component, not from this wrapper.
        return component->queryInterface (interfaceId, obj);
    }

    //==============================================================================
    tresult PLUGIN_API StateChunkComponent::getState (IBStream* state)
    {
        if (state == nullptr)
            return kInvalidArgument;

        // JUCE's chunk goes into a memory stream rather than the host's stream, so none of it
        // reaches the host unless readJuceChunk accepts it.
        MemoryStream juceChunk;
        WrittenState written;

        if (component->getState (&juceChunk) != kResultOk || ! readJuceChunk (juceChunk, written))
            return kResultFalse;

        // The host receives the chunk that writeStateChunk builds from the bypass flag and the
        // component state, not JUCE's bytes as written.
        return writeStateChunk (*state, written.bypassed, written.componentState.data(), written.componentState.size())
                   ? kResultOk
                   : kResultFalse;
    }

    tresult PLUGIN_API StateChunkComponent::setState (IBStream* state)
    {
        if (state == nullptr)
            return kInvalidArgument;

        // Reading starts from the beginning of the stream, whatever position the host left it at;
        // a stream that cannot seek is refused.
        if (state->seek (0, IBStream::kIBSeekSet, nullptr) != kResultOk)
            return kResultFalse;

        const auto bytes = readRestOfStream (*state);

        // A stream that yields nothing, or one beyond the int32 cap, is reported as a failure.
        if (bytes.empty())
            return kResultFalse;

        // locateComponentState gives the opaque chunk inside a bank, or size 0 for a bank of
        // regular programs. When the input is not a bank at all, it gives the whole input.
        const auto location = locateComponentState (bytes.data(), bytes.size());

        // A bank of regular programs carries no component state, so the call reports success
        // without touching JUCE's component.
        if (location.size == 0)
            return kResultOk;

        const auto safeState = makeComponentStateSafe (bytes.data() + location.offset, location.size);

        // A private section whose length field is impossible makes the whole state ignored. This
        // is still reported as success and leaves JUCE's component in its current state.
        if (! safeState.has_value())
            return kResultOk;

        // JUCE's component reads the chunk form it writes itself; given one that is complete
        // and consistent, it stays inside it.
        MemoryStream checkedChunk;

        // The rebuilt header's bypass word is written as false. Whatever bypass flag
        // makeComponentStateSafe kept stays inside the private value tree of the checked state.
        if (! writeStateChunk (checkedChunk, false, safeState->data(), safeState->size()))
            return kResultFalse;

        // JUCE's own result for loading the rebuilt chunk is passed back as it is.
        return component->setState (&checkedChunk);
    }

    //==============================================================================
    tresult PLUGIN_API StateChunkComponent::initialize (FUnknown* context) { return component->initialize (context); }
    // Lifecycle and bus calls go straight to JUCE's component, which is the same object whose
    // state setState loads.
    tresult PLUGIN_API StateChunkComponent::terminate() { return component->terminate(); }
    tresult PLUGIN_API StateChunkComponent::getControllerClassId (TUID classId) { return component->getControllerClassId (classId); }
    tresult PLUGIN_API StateChunkComponent::setIoMode (Vst::IoMode mode) { return component->setIoMode (mode); }

    int32 PLUGIN_API StateChunkComponent::getBusCount (Vst::MediaType type, Vst::BusDirection dir)
    {
        return component->getBusCount (type, dir);
    }

    tresult PLUGIN_API StateChunkComponent::getBusInfo (Vst::MediaType type, Vst::BusDirection dir, int32 index, Vst::BusInfo& bus)
    {
        return component->getBusInfo (type, dir, index, bus);
    }

    tresult PLUGIN_API StateChunkComponent::getRoutingInfo (Vst::RoutingInfo& inInfo, Vst::RoutingInfo& outInfo)
    {
        return component->getRoutingInfo (inInfo, outInfo);
    }

    tresult PLUGIN_API StateChunkComponent::activateBus (Vst::MediaType type, Vst::BusDirection dir, int32 index, TBool state)
    {
        return component->activateBus (type, dir, index, state);
    }

    tresult PLUGIN_API StateChunkComponent::setActive (TBool state) { return component->setActive (state); }

    //==============================================================================
    tresult PLUGIN_API StateChunkComponent::setBusArrangements (Vst::SpeakerArrangement* inputs, int32 numIns,
                                                                Vst::SpeakerArrangement* outputs, int32 numOuts)
    {
        // Processor calls use the IAudioProcessor reference queried in wrap from the same JUCE
        // object, so processing runs on the state that object loaded.
        return audioProcessor->setBusArrangements (inputs, numIns, outputs, numOuts);
    }

    tresult PLUGIN_API StateChunkComponent::getBusArrangement (Vst::BusDirection dir, int32 index, Vst::SpeakerArrangement& arrangement)
    {
        return audioProcessor->getBusArrangement (dir, index, arrangement);
    }

    tresult PLUGIN_API StateChunkComponent::canProcessSampleSize (int32 symbolicSampleSize)
    {
        return audioProcessor->canProcessSampleSize (symbolicSampleSize);
    }

    uint32 PLUGIN_API StateChunkComponent::getLatencySamples() { return audioProcessor->getLatencySamples(); }
    tresult PLUGIN_API StateChunkComponent::setupProcessing (Vst::ProcessSetup& setup) { return audioProcessor->setupProcessing (setup); }
    tresult PLUGIN_API StateChunkComponent::setProcessing (TBool state) { return audioProcessor->setProcessing (state); }
    tresult PLUGIN_API StateChunkComponent::process (Vst::ProcessData& data) { return audioProcessor->process (data); }
    uint32 PLUGIN_API StateChunkComponent::getTailSamples() { return audioProcessor->getTailSamples(); }

    //==============================================================================
    int32 PLUGIN_API StateChunkComponent::getUnitCount() { return unitInfo->getUnitCount(); }

    // Unit and program queries are answered by JUCE's IUnitInfo, with arguments and results passed
    // through unchanged.
    tresult PLUGIN_API StateChunkComponent::getUnitInfo (int32 unitIndex, Vst::UnitInfo& info)
    {
        return unitInfo->getUnitInfo (unitIndex, info);
    }

    int32 PLUGIN_API StateChunkComponent::getProgramListCount() { return unitInfo->getProgramListCount(); }

    tresult PLUGIN_API StateChunkComponent::getProgramListInfo (int32 listIndex, Vst::ProgramListInfo& info)
    {
        return unitInfo->getProgramListInfo (listIndex, info);
    }

    tresult PLUGIN_API StateChunkComponent::getProgramName (Vst::ProgramListID listId, int32 programIndex, Vst::String128 name)
    {
        return unitInfo->getProgramName (listId, programIndex, name);
    }

    tresult PLUGIN_API StateChunkComponent::getProgramInfo (Vst::ProgramListID listId, int32 programIndex,
                                                            Vst::CString attributeId, Vst::String128 attributeValue)
    {
        return unitInfo->getProgramInfo (listId, programIndex, attributeId, attributeValue);
    }

    tresult PLUGIN_API StateChunkComponent::hasProgramPitchNames (Vst::ProgramListID listId, int32 programIndex)
    {
        return unitInfo->hasProgramPitchNames (listId, programIndex);
    }

    tresult PLUGIN_API StateChunkComponent::getProgramPitchName (Vst::ProgramListID listId, int32 programIndex,
                                                                 int16 midiPitch, Vst::String128 name)
    {
        return unitInfo->getProgramPitchName (listId, programIndex, midiPitch, name);
    }

    Vst::UnitID PLUGIN_API StateChunkComponent::getSelectedUnit() { return unitInfo->getSelectedUnit(); }
    tresult PLUGIN_API StateChunkComponent::selectUnit (Vst::UnitID unitId) { return unitInfo->selectUnit (unitId); }

    tresult PLUGIN_API StateChunkComponent::getUnitByBus (Vst::MediaType type, Vst::BusDirection dir, int32 busIndex,
                                                          int32 channel, Vst::UnitID& unitId)
    {
        return unitInfo->getUnitByBus (type, dir, busIndex, channel, unitId);
    }

    tresult PLUGIN_API StateChunkComponent::setUnitProgramData (int32 listOrUnitId, int32 programIndex, IBStream* data)
    {
        return unitInfo->setUnitProgramData (listOrUnitId, programIndex, data);
    }

    //==============================================================================
    tresult PLUGIN_API StateChunkComponent::connect (Vst::IConnectionPoint* other) { return connectionPoint->connect (other); }
    tresult PLUGIN_API StateChunkComponent::disconnect (Vst::IConnectionPoint* other) { return connectionPoint->disconnect (other); }
    // Messages from the edit controller reach JUCE's component unchanged, as do connect and
    // disconnect above.
    tresult PLUGIN_API StateChunkComponent::notify (Vst::IMessage* message) { return connectionPoint->notify (message); }

    uint32 PLUGIN_API StateChunkComponent::getProcessContextRequirements()
    {
        // JUCE reports for itself which process context fields its processor needs.
        return contextRequirements->getProcessContextRequirements();
    }
}
