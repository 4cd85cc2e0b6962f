#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace juce
{
    // JUCE's own step of its message loop; the public loops need modal loops, which plug-ins lack.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace EditorTestSupport
{
    void dispatchPendingMessages()
    {
        // A bound, because the editor's timer keeps posting while messages are handled.
        for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
        {
        }
    }

    HostRecorder::HostRecorder (juce::AudioProcessor& p) : processor (p)
    {
        processor.addListener (this);
    }

    HostRecorder::~HostRecorder()
    {
        processor.removeListener (this);
    }

    std::vector<std::string> HostRecorder::take()
    {
        return std::exchange (events, {});
    }

    std::string HostRecorder::nameOf (int index) const
    {
        return processor.getParameters()[index]->getName (100).toStdString();
    }

    void HostRecorder::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
    {
        events.push_back ("set " + nameOf (index) + " " + juce::String (newValue, 3).toStdString());
    }

    void HostRecorder::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
    {
        events.push_back ("begin " + nameOf (index));
    }

    void HostRecorder::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
    {
        events.push_back ("end " + nameOf (index));
    }

    juce::Component& child (juce::Component& editor, const juce::String& name)
    {
        for (auto* c : editor.getChildren())
            if (c->getName() == name)
                return *c;

        ADD_FAILURE() << "no control named " << name;
        return editor;
    }

    juce::Button& logoButton (juce::Component& editor)
    {
        return dynamic_cast<juce::Button&> (*editor.getChildComponent (editor.getNumChildComponents() - 2));
    }

    juce::Button& notificationButton (juce::Component& editor)
    {
        return dynamic_cast<juce::Button&> (*editor.getChildComponent (editor.getNumChildComponents() - 1));
    }

    std::vector<juce::AlertWindow*> alertWindows()
    {
        std::vector<juce::AlertWindow*> windows;
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)))
                windows.push_back (window);

        return windows;
    }

    juce::Button* alertButton (juce::AlertWindow& window, int result)
    {
        for (auto* c : window.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (c))
                if (button->getCommandID() == result)
                    return button;

        return nullptr;
    }

    juce::Image picture (const void* data, int size)
    {
        return juce::ImageCache::getFromMemory (data, size);
    }
}
