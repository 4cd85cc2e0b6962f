#pragma once

#include "vst/VstAbi.h"

#include <cstdint>
#include <mutex>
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

    /** The host callback's memory: what it was asked, and what it answers to the version query. */
    class HostLog
    {
    public:
        static HostLog& get();

        void clear();
        std::vector<HostCall> calls() const;
        void setVersionAnswer (std::intptr_t answer);

        std::intptr_t answer (const HostCall& call);

    private:
        mutable std::mutex lock;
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

        vstabi::Effect& effect() const       { return *record; }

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
