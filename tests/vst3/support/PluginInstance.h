#pragma once

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/smartpointer.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <string>
#include <vector>

/** One plug-in instance as a host sets it up: the component and the edit controller from the
    factory, both initialised and connected to each other.
*/
class PluginInstance
{
public:
    PluginInstance();
    ~PluginInstance();

    /** The chunk getState writes into an empty stream; fails the test when getState fails. */
    std::vector<unsigned char> getState();
    Steinberg::tresult setState (const std::vector<unsigned char>& chunk);

    /** The controller's ID of the parameter with this title (the bypass parameter is "Bypass"). */
    Steinberg::Vst::ParamID findParameter (const std::u16string& title);
    Steinberg::Vst::ParamID findBypassParameter();

    /** Processes one block of 32-bit stereo audio through IAudioProcessor::process. */
    std::vector<std::vector<float>> process (const std::vector<std::vector<float>>& input, double sampleRate);

    Steinberg::IPtr<Steinberg::IPluginFactory> factory;
    Steinberg::IPtr<Steinberg::Vst::IComponent> component;
    Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> audioProcessor;
    Steinberg::IPtr<Steinberg::Vst::IEditController> controller;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> componentConnection;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> controllerConnection;
};
