#pragma once

#include "vst/VstAbi.h"

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

// A minimal VST 2.4 host: loads the plug-in library with plain dlopen, calls its entry point with
// its own callback and drives instances through the effect record only.
namespace rawhost
{
    /** One call the plug-in made to the host callback. */
    struct HostCall
    {
        vstabi::Effect* effect;
        std::int32_t opcode;
        std::int32_t index;
        std::intptr_t value;
        void* ptr;
        float opt;
    };

    /** The host callback: what it answers to the version query, and the calls it received while
        a test was watching.
    */
    class HostLog
    {
    public:
        static HostLog& get();

        template <typename Action>
        std::vector<HostCall> callsDuring (Action&& action)
        {
            setRecording (true);
            action();
            setRecording (false);

            const std::lock_guard<std::mutex> guard (lock);
            return std::move (recorded);
        }

        void setVersionAnswer (std::intptr_t answer);

        std::intptr_t answer (const HostCall& call);

    private:
        void setRecording (bool shouldRecord);

        std::mutex lock;
        bool recording = false;
        std::vector<HostCall> recorded;
        std::intptr_t versionAnswer = 2400;
    };

    std::intptr_t hostCallback (vstabi::Effect*, std::int32_t opcode, std::int32_t index,
                                std::intptr_t value, void* ptr, float opt);

    /** The plug-in library, loaded once for the whole process, as a host keeps it loaded. */
    vstabi::EntryPoint entryPoint();

    /** Calls the entry point with the given callback, exactly as a host does. */
    vstabi::Effect* createEffect (vstabi::HostCallback callback = hostCallback);

    /** One plug-in instance, closed with effClose when it goes away. */
    class Instance
    {
    public:
        Instance();
        ~Instance();

        Instance (const Instance&) = delete;
        Instance& operator= (const Instance&) = delete;

        vstabi::Effect& effect() const { return *record; }

        std::intptr_t dispatch (std::int32_t opcode, std::int32_t index = 0, std::intptr_t value = 0,
                                void* ptr = nullptr, float opt = 0.0f) const;

        /** Opens and prepares the instance the way hosts do before the first block. */
        void prepare (double sampleRate, int blockSize, bool doublePrecision);
        void suspend();

        void processFloat (std::vector<std::vector<float>>& inputs,
                           std::vector<std::vector<float>>& outputs, int offset, int frames);
        void processDouble (std::vector<std::vector<double>>& inputs,
                            std::vector<std::vector<double>>& outputs, int offset, int frames);

        void setParameter (int index, float value);
        float getParameter (int index) const;

        std::vector<std::uint8_t> getChunk (int index) const;
        std::intptr_t setChunk (int index, const void* data, std::intptr_t size) const;

        /** Sends effClose and returns its answer; the record is gone afterwards. */
        std::intptr_t close();

    private:
        vstabi::Effect* record = nullptr;
    };
}
