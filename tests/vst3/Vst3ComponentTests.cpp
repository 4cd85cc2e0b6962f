/*
 * Checks the VST3 component the way a host sees it through a PluginInstance. It covers COM
 * identity, reference counts, buses, units and latency, and checks that audio and state match what
 * ReferenceProcessor gets from the processor driven directly. The parameter and state tests set
 * values through the edit controller, save the component chunk and parse it with ChunkBytes. They
 * then compare the chunk's processor block with a reference block built from the same Settings.
 */
#include "ReferenceProcessor.h"
#include "support/ChunkBytes.h"
#include "support/PluginInstance.h"
#include "support/TestStream.h"

#include <pluginterfaces/vst/ivstunits.h>

#include <gtest/gtest.h>

using namespace Steinberg;

namespace
{
    // Asks the object for FUnknown, which in COM gives one canonical pointer per object whatever
    // interface it is reached through.
    FUnknown* identityOf (FUnknown* object)
    {
        void* unknown = nullptr;
        EXPECT_EQ (object->queryInterface (FUnknown::iid, &unknown), kResultOk);
        // This releases the reference that queryInterface added straight away, so the returned
        // pointer is only good while the caller still holds another reference.
        static_cast<FUnknown*> (unknown)->release();
        return static_cast<FUnknown*> (unknown);
    }

    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
}

TEST (Vst3Component, EveryInterfaceLeadsBackToTheSameObject)
{
    PluginInstance plugin;
    const auto* identity = identityOf (plugin.component);

    // Each of these interfaces must be obtainable from the component and must lead back to the
    // same identity pointer.
    const FUID interfaces[] = { IPluginBase::iid, Vst::IComponent::iid, Vst::IAudioProcessor::iid,
                                Vst::IUnitInfo::iid, Vst::IConnectionPoint::iid,
                                Vst::IProcessContextRequirements::iid };

    for (const auto& interfaceId : interfaces)
    {
        void* face = nullptr;
        ASSERT_EQ (plugin.component->queryInterface (interfaceId, &face), kResultOk);
        auto* unknown = static_cast<FUnknown*> (face);
        EXPECT_EQ (identityOf (unknown), identity);
        // Balances the reference that the queryInterface call above added.
        unknown->release();
    }

    void* controllerInterface = nullptr;
    // The controller is a separate object. Asking the component for IEditController must therefore
    // fail and leave the out pointer null.
    EXPECT_NE (plugin.component->queryInterface (Vst::IEditController::iid, &controllerInterface), kResultOk);
    EXPECT_EQ (controllerInterface, nullptr);
}

TEST (Vst3Component, CountsItsReferences)
{
    PluginInstance plugin;
    auto* component = plugin.component.get();

    // addRef and release return the new count. If afterAdd is 2, the calls that follow must give
    // 3, then 2, then 1, which leaves the count where it was before the first addRef.
    const auto afterAdd = component->addRef();
    EXPECT_EQ (component->addRef(), afterAdd + 1);
    EXPECT_EQ (component->release(), afterAdd);
    EXPECT_EQ (component->release(), afterAdd - 1);
}

TEST (Vst3Component, HandsOnBusesAndUnitsFromJuce)
{
    PluginInstance plugin;
    EXPECT_EQ (plugin.component->getBusCount (Vst::kAudio, Vst::kInput), 1);
    EXPECT_EQ (plugin.component->getBusCount (Vst::kAudio, Vst::kOutput), 1);
    EXPECT_EQ (plugin.component->getBusCount (Vst::kEvent, Vst::kInput), 0);

    Vst::SpeakerArrangement arrangement = 0;
    EXPECT_EQ (plugin.audioProcessor->getBusArrangement (Vst::kOutput, 0, arrangement), kResultOk);
    EXPECT_EQ (arrangement, Vst::SpeakerArr::kStereo);
    EXPECT_EQ (plugin.audioProcessor->getLatencySamples(), 0u);
    EXPECT_EQ (plugin.audioProcessor->canProcessSampleSize (Vst::kSample32), kResultOk);

    void* face = nullptr;
    ASSERT_EQ (plugin.component->queryInterface (Vst::IUnitInfo::iid, &face), kResultOk);
    // owned takes over the reference from queryInterface, so it is released when unitInfo goes out
    // of scope.
    const auto unitInfo = owned (static_cast<Vst::IUnitInfo*> (face));
    EXPECT_GE (unitInfo->getUnitCount(), 1);
}

TEST (Vst3Component, ProcessesABlockAsTheProcessorDoes)
{
    const auto input = ReferenceProcessor::testSignal (blockSize);

    PluginInstance plugin;
    // Both sides use default settings, and the float vectors are compared exactly, sample for
    // sample.
    EXPECT_EQ (plugin.process (input, sampleRate), ReferenceProcessor::process (input, sampleRate));
}

TEST (Vst3Component, ParameterChangesFromTheControllerReachTheProcessor)
{
    const auto input = ReferenceProcessor::testSignal (blockSize);

    PluginInstance plugin;
    const auto output = plugin.findParameter (u"Attack");
    const auto typeA = plugin.findParameter (u"Type A");
    const auto normal = plugin.findParameter (u"Normal");

    EXPECT_EQ (plugin.controller->setParamNormalized (output, 0.8), kResultOk);
    EXPECT_EQ (plugin.controller->setParamNormalized (typeA, 1.0), kResultOk);
    EXPECT_EQ (plugin.controller->setParamNormalized (normal, 0.0), kResultOk);
    // Reading 0.8 back shows the controller kept the normalized value before the state is checked.
    EXPECT_DOUBLE_EQ (plugin.controller->getParamNormalized (output), 0.8);

    ReferenceProcessor::Settings settings;
    settings.output = 0.8f;
    settings.typeA = true;
    settings.normal = false;

    // getState writes the whole component chunk. The chunk must parse as valid before its
    // processor block can be compared.
    const auto parsed = ChunkBytes::parse (plugin.getState());
    ASSERT_TRUE (parsed.valid);
    EXPECT_EQ (parsed.processorBlock, ReferenceProcessor::stateBlock (settings));
    EXPECT_EQ (plugin.process (input, sampleRate), ReferenceProcessor::process (input, sampleRate, settings));
}

TEST (Vst3Component, StateRoundTripsIntoANewInstance)
{
    std::vector<unsigned char> saved;

    {
        PluginInstance original;
        original.controller->setParamNormalized (original.findParameter (u"Side Mid"), 0.25);
        original.controller->setParamNormalized (original.findParameter (u"Invert R"), 1.0);
        original.controller->setParamNormalized (original.findBypassParameter(), 1.0);
        // The chunk is saved inside this scope, so the original instance is destroyed before the
        // new one loads it, and the two cannot share state.
        saved = original.getState();
    }

    PluginInstance restored;
    ASSERT_EQ (restored.setState (saved), kResultOk);
    // Saving straight after loading must give the very same bytes, so a round trip loses and
    // reorders nothing.
    EXPECT_EQ (restored.getState(), saved);

    // JUCE's controller takes the values from the processor it shares with the component.
    TestStream stream { saved };
    restored.controller->setComponentState (&stream);
    // The reference Settings below carry no bypass, so this check is the only place the bypass
    // value is tested after the round trip.
    EXPECT_DOUBLE_EQ (restored.controller->getParamNormalized (restored.findBypassParameter()), 1.0);

    ReferenceProcessor::Settings settings;
    settings.side = 0.25f;
    settings.invertR = true;
    // The reference is the state after loading the block, not the block itself, so it matches what
    // a processor reports once it has loaded the values.
    const auto reference = ReferenceProcessor::stateAfterLoading ({ ReferenceProcessor::stateBlock (settings) });

    EXPECT_EQ (ChunkBytes::parse (saved).processorBlock, reference);
}
