/*
 * Builds one plug-in instance through the bundle's factory and drives it as a host would for state
 * and audio tests. The constructor creates the component and the controller, obtains the processor
 * and both connection points, then initialises and cross-connects them; the destructor undoes
 * these steps in reverse. getState and setState move chunks through an in-memory TestStream.
 * process runs a whole setup, activate, process and deactivate cycle on each call.
 */
#include "PluginInstance.h"

#include "LoadedBundle.h"
#include "TestStream.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Steinberg;

namespace
{
    // Adopts the reference that queryInterface returned, so the IPtr releases it once. It throws
    // rather than returning an empty pointer, so callers never check for null.
    template <typename Interface>
    IPtr<Interface> queryFrom (FUnknown* object)
    {
        void* result = nullptr;

        if (object == nullptr || object->queryInterface (Interface::iid, &result) != kResultOk || result == nullptr)
            throw std::runtime_error ("interface missing");

        return owned (static_cast<Interface*> (result));
    }

    // Same contract as queryFrom, but for a newly created object.
    template <typename Interface>
    IPtr<Interface> createFrom (IPluginFactory& factory, const TUID classId)
    {
        void* result = nullptr;

        if (factory.createInstance (classId, Interface::iid, &result) != kResultOk || result == nullptr)
            throw std::runtime_error ("the factory created nothing");

        return owned (static_cast<Interface*> (result));
    }
}

PluginInstance::PluginInstance()
    : factory (LoadedBundle::get().createFactory())
{
    PClassInfo componentInfo {};
    // The factory's first class is taken as the audio component.
    factory->getClassInfo (0, &componentInfo);

    component = createFrom<Vst::IComponent> (*factory, componentInfo.cid);

    TUID controllerId;
    // The controller is created from the class ID the component reports.
    component->getControllerClassId (controllerId);
    controller = createFrom<Vst::IEditController> (*factory, controllerId);

    audioProcessor = queryFrom<Vst::IAudioProcessor> (component);
    componentConnection = queryFrom<Vst::IConnectionPoint> (component);
    controllerConnection = queryFrom<Vst::IConnectionPoint> (controller);

    // Both objects are initialised without a host context before they are connected. The
    // connection is made in both directions so that messages can flow either way.
    component->initialize (nullptr);
    controller->initialize (nullptr);
    componentConnection->connect (controllerConnection);
    controllerConnection->connect (componentConnection);
}

PluginInstance::~PluginInstance()
{
    // Disconnecting comes before terminate. The IPtr members are released only after this body, in
    // reverse declaration order, so the factory goes last.
    componentConnection->disconnect (controllerConnection);
    controllerConnection->disconnect (componentConnection);
    controller->terminate();
    component->terminate();
}

std::vector<unsigned char> PluginInstance::getState()
{
    TestStream stream;
    // EXPECT_EQ records a failure without stopping, so whatever bytes were written are still
    // returned.
    EXPECT_EQ (component->getState (&stream), kResultOk);
    return stream.bytes;
}

tresult PluginInstance::setState (const std::vector<unsigned char>& chunk)
{
    TestStream stream { chunk };
    return component->setState (&stream);
}

Vst::ParamID PluginInstance::findParameter (const std::u16string& title)
{
    for (int32 i = 0; i < controller->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};
        controller->getParameterInfo (i, info);

        // info.title is a zero-terminated UTF-16 array. The first parameter whose whole title
        // matches is returned.
        if (std::u16string (reinterpret_cast<const char16_t*> (info.title)) == title)
            return info.id;
    }

    throw std::runtime_error ("no such parameter");
}

Vst::ParamID PluginInstance::findBypassParameter()
{
    for (int32 i = 0; i < controller->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};
        controller->getParameterInfo (i, info);

        if ((info.flags & Vst::ParameterInfo::kIsBypass) != 0)
            return info.id;
    }

    throw std::runtime_error ("no bypass parameter");
}

std::vector<std::vector<float>> PluginInstance::process (const std::vector<std::vector<float>>& input, double sampleRate)
{
    // Every channel is taken to be as long as channel 0. An empty input throws std::out_of_range
    // from at.
    const auto numSamples = static_cast<int32> (input.at (0).size());

    // The maximum block size equals the input length, so the whole buffer goes through one process
    // call. Setup comes before setActive because processing is configured while inactive.
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, numSamples, sampleRate };
    EXPECT_EQ (audioProcessor->setupProcessing (setup), kResultOk);
    EXPECT_EQ (component->activateBus (Vst::kAudio, Vst::kInput, 0, true), kResultOk);
    EXPECT_EQ (component->activateBus (Vst::kAudio, Vst::kOutput, 0, true), kResultOk);
    EXPECT_EQ (component->setActive (true), kResultOk);
    audioProcessor->setProcessing (true);

    // channelBuffers32 needs non-const pointers, so the plug-in gets a copy and the caller's input
    // stays untouched.
    auto inputCopy = input;
    std::vector<std::vector<float>> output (input.size(), std::vector<float> (static_cast<size_t> (numSamples)));
    std::vector<float*> inputChannels, outputChannels;

    for (size_t channel = 0; channel < input.size(); ++channel)
    {
        inputChannels.push_back (inputCopy[channel].data());
        outputChannels.push_back (output[channel].data());
    }

    Vst::AudioBusBuffers inputBus {};
    inputBus.numChannels = static_cast<int32> (inputChannels.size());
    inputBus.channelBuffers32 = inputChannels.data();

    Vst::AudioBusBuffers outputBus {};
    outputBus.numChannels = static_cast<int32> (outputChannels.size());
    outputBus.channelBuffers32 = outputChannels.data();

    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;

    EXPECT_EQ (audioProcessor->process (data), kResultOk);

    // Deactivating after each block lets the next call set up a different sample rate or length.
    audioProcessor->setProcessing (false);
    component->setActive (false);
    return output;
}
