/*
 * Declares the object that hosts receive in place of JUCE's audio component. It is made only
 * through wrap, which queries the five interfaces once and passes their references to the private
 * constructor. From then on it lives by the reference count inherited from RefCountedObject, which
 * deletes it on the last release. Its destructor then drops the five references it holds.
 */
#pragma once

#include "RefCountedObject.h"

#include <pluginterfaces/base/smartpointer.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstunits.h>

namespace vorlith
{
    /** The audio component as hosts see it: JUCE's component behind it does all the work,
        except saving and loading, where this object writes and reads the VST 2 compatible chunk
        itself and hands JUCE only a chunk it has checked.

        The host gets this object for every interface JUCE's component offers it, so each
        interface leads back to the same object; any other interface is JUCE's own business (its
        edit controller asks the component for the processor they share) and is answered by
        JUCE's component.
    */
    class StateChunkComponent final : public RefCountedObject<StateChunkComponent, Steinberg::Vst::IComponent, Steinberg::Vst::IAudioProcessor, Steinberg::Vst::IUnitInfo, Steinberg::Vst::IConnectionPoint, Steinberg::Vst::IProcessContextRequirements>
    {
    public:
        /** Gives a new object holding JUCE's component, or nothing when that component lacks
            one of the interfaces handed on here. */
        static Steinberg::IPtr<StateChunkComponent> wrap (Steinberg::Vst::IComponent& juceComponent);

        /* Answers IComponent and its bases IPluginBase and FUnknown, and also IAudioProcessor,
           IUnitInfo, IConnectionPoint and IProcessContextRequirements, with this object after
           adding a reference. A null out-pointer gives kInvalidArgument, and any other interface
           is asked of JUCE's component. */
        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** obj) override;

        Steinberg::tresult PLUGIN_API initialize (Steinberg::FUnknown* context) override;
        Steinberg::tresult PLUGIN_API terminate() override;

        Steinberg::tresult PLUGIN_API getControllerClassId (Steinberg::TUID classId) override;
        Steinberg::tresult PLUGIN_API setIoMode (Steinberg::Vst::IoMode mode) override;
        Steinberg::int32 PLUGIN_API getBusCount (Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir) override;
        Steinberg::tresult PLUGIN_API getBusInfo (Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                                  Steinberg::int32 index, Steinberg::Vst::BusInfo& bus) override;
        Steinberg::tresult PLUGIN_API getRoutingInfo (Steinberg::Vst::RoutingInfo& inInfo,
                                                      Steinberg::Vst::RoutingInfo& outInfo) override;
        Steinberg::tresult PLUGIN_API activateBus (Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                                   Steinberg::int32 index, Steinberg::TBool state) override;
        Steinberg::tresult PLUGIN_API setActive (Steinberg::TBool state) override;
        /* Reads the host's entire stream from its start, locates and repairs the component state,
           and gives JUCE only a freshly written chunk. A bank of regular programs or an
           unrecoverable private section gets kResultOk and leaves JUCE untouched. An empty or
           oversized stream gets kResultFalse. */
        Steinberg::tresult PLUGIN_API setState (Steinberg::IBStream* state) override;
        /* Lets JUCE write its chunk into memory and checks that the chunk's size field matches its
           length. It then writes the host's chunk from JUCE's bypass flag and component state; any
           failed step gives kResultFalse. */
        Steinberg::tresult PLUGIN_API getState (Steinberg::IBStream* state) override;

        /* Arrangement and processing calls go to the IAudioProcessor reference, not through the
           component reference. */
        Steinberg::tresult PLUGIN_API setBusArrangements (Steinberg::Vst::SpeakerArrangement* inputs, Steinberg::int32 numIns,
                                                          Steinberg::Vst::SpeakerArrangement* outputs, Steinberg::int32 numOuts) override;
        Steinberg::tresult PLUGIN_API getBusArrangement (Steinberg::Vst::BusDirection dir, Steinberg::int32 index,
                                                         Steinberg::Vst::SpeakerArrangement& arrangement) override;
        Steinberg::tresult PLUGIN_API canProcessSampleSize (Steinberg::int32 symbolicSampleSize) override;
        Steinberg::uint32 PLUGIN_API getLatencySamples() override;
        Steinberg::tresult PLUGIN_API setupProcessing (Steinberg::Vst::ProcessSetup& setup) override;
        Steinberg::tresult PLUGIN_API setProcessing (Steinberg::TBool state) override;
        Steinberg::tresult PLUGIN_API process (Steinberg::Vst::ProcessData& data) override;
        Steinberg::uint32 PLUGIN_API getTailSamples() override;

        /* Unit and program calls go to JUCE's IUnitInfo without change. */
        Steinberg::int32 PLUGIN_API getUnitCount() override;
        Steinberg::tresult PLUGIN_API getUnitInfo (Steinberg::int32 unitIndex, Steinberg::Vst::UnitInfo& info) override;
        Steinberg::int32 PLUGIN_API getProgramListCount() override;
        Steinberg::tresult PLUGIN_API getProgramListInfo (Steinberg::int32 listIndex, Steinberg::Vst::ProgramListInfo& info) override;
        Steinberg::tresult PLUGIN_API getProgramName (Steinberg::Vst::ProgramListID listId, Steinberg::int32 programIndex,
                                                      Steinberg::Vst::String128 name) override;
        Steinberg::tresult PLUGIN_API getProgramInfo (Steinberg::Vst::ProgramListID listId, Steinberg::int32 programIndex,
                                                      Steinberg::Vst::CString attributeId,
                                                      Steinberg::Vst::String128 attributeValue) override;
        Steinberg::tresult PLUGIN_API hasProgramPitchNames (Steinberg::Vst::ProgramListID listId, Steinberg::int32 programIndex) override;
        Steinberg::tresult PLUGIN_API getProgramPitchName (Steinberg::Vst::ProgramListID listId, Steinberg::int32 programIndex,
                                                           Steinberg::int16 midiPitch, Steinberg::Vst::String128 name) override;
        Steinberg::Vst::UnitID PLUGIN_API getSelectedUnit() override;
        Steinberg::tresult PLUGIN_API selectUnit (Steinberg::Vst::UnitID unitId) override;
        Steinberg::tresult PLUGIN_API getUnitByBus (Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                                    Steinberg::int32 busIndex, Steinberg::int32 channel,
                                                    Steinberg::Vst::UnitID& unitId) override;
        Steinberg::tresult PLUGIN_API setUnitProgramData (Steinberg::int32 listOrUnitId, Steinberg::int32 programIndex,
                                                          Steinberg::IBStream* data) override;

        /* The connection point passed in is handed to JUCE's IConnectionPoint as given. */
        Steinberg::tresult PLUGIN_API connect (Steinberg::Vst::IConnectionPoint* other) override;
        Steinberg::tresult PLUGIN_API disconnect (Steinberg::Vst::IConnectionPoint* other) override;
        Steinberg::tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) override;

        Steinberg::uint32 PLUGIN_API getProcessContextRequirements() override;

    private:
        /* RefCountedObject deletes the object through a pointer to this type when the count
           reaches zero, so it needs access to the private destructor. */
        friend RefCountedObject;

        /* Private so that every object starts with its count at 1 inside wrap, which hands that
           reference to the caller through owned; callers never construct or delete one themselves. */
        StateChunkComponent (Steinberg::IPtr<Steinberg::Vst::IComponent>,
                             Steinberg::IPtr<Steinberg::Vst::IAudioProcessor>,
                             Steinberg::IPtr<Steinberg::Vst::IUnitInfo>,
                             Steinberg::IPtr<Steinberg::Vst::IConnectionPoint>,
                             Steinberg::IPtr<Steinberg::Vst::IProcessContextRequirements>);
        /* Private because deletion happens only through release. The defaulted destructor releases
           the five interface references held below. */
        ~StateChunkComponent();

        /* JUCE's component: the target of lifecycle, bus and state calls, and of every interface
           query not answered here. */
        Steinberg::IPtr<Steinberg::Vst::IComponent> component;
        /* These four point into the same JUCE object as component. Each holds its own reference
           taken in wrap, so none can be missing once the object exists. */
        Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> audioProcessor;
        Steinberg::IPtr<Steinberg::Vst::IUnitInfo> unitInfo;
        Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> connectionPoint;
        Steinberg::IPtr<Steinberg::Vst::IProcessContextRequirements> contextRequirements;
    };
}
