/*
 * Implements the minimal host. A static initialiser sends this process's web requests to a local
 * proxy before anything else runs. HostLog answers plug-in callbacks and records them on request,
 * all under one mutex. The plug-in library is loaded once and its entry point cached. Instance
 * wraps one effect record and forwards each call through that record's function pointers: it is
 * opened with effOpen in its constructor, prepared before processing, and closed by close or by
 * its destructor, after which its record pointer is null.
 */
#include "vst/RawVstHost.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace rawhost
{
    // Every processor, in the plug-in and in the test alike, asks the maker's web host for a newer
    // version. Before anything starts, the web requests of this process are sent to a proxy on a
    // closed local port, so that they end at once and nothing leaves the machine.
    [[maybe_unused]] static const bool webRequestsStayLocal = [] {
        // Sets both the upper- and lower-case proxy variables, overwriting any existing value, so
        // the proxy applies whichever spelling the web library reads.
        for (auto* name : { "https_proxy", "HTTPS_PROXY", "http_proxy", "ALL_PROXY", "all_proxy" })
            setenv (name, "http://127.0.0.1:9", 1);

        // Removing the exemption lists leaves no host exempt from the proxy.
        for (auto* name : { "no_proxy", "NO_PROXY" })
            unsetenv (name);

        // JUCE loads the web library for the first request and unloads it at exit, after which
        // leak checking can no longer see the global state that library keeps: keep it mapped.
        dlopen ("libcurl.so.4", RTLD_LAZY | RTLD_NODELETE);

        // The value itself is unused; the lambda exists to run once during static initialisation.
        return true;
    }();

    HostLog& HostLog::get()
    {
        // A function-local static, built on first use and shared by every effect's callback.
        static HostLog log;
        return log;
    }

    void HostLog::setRecording (bool shouldRecord)
    {
        const std::lock_guard<std::mutex> guard (lock);
        recording = shouldRecord;

        // Clearing at the start also empties the vector that an earlier callsDuring moved from.
        if (shouldRecord)
            recorded.clear();
    }

    void HostLog::setVersionAnswer (std::intptr_t answer)
    {
        const std::lock_guard<std::mutex> guard (lock);
        versionAnswer = answer;
    }

    std::intptr_t HostLog::answer (const HostCall& call)
    {
        const std::lock_guard<std::mutex> guard (lock);

        // Calls are logged only while recording is on; the lock serialises callbacks arriving from
        // different threads.
        if (recording)
            recorded.push_back (call);

        // A realtime host without transport information: every other request is declined.
        return call.opcode == vstabi::audioMasterVersion ? versionAnswer : 0;
    }

    std::intptr_t hostCallback (vstabi::Effect* effect, std::int32_t opcode, std::int32_t index,
                                std::intptr_t value, void* ptr, float opt)
    {
        // Packs the arguments into a HostCall for the one shared HostLog; the effect is recorded
        // but plays no part in choosing the answer.
        return HostLog::get().answer ({ effect, opcode, index, value, ptr, opt });
    }

    vstabi::EntryPoint entryPoint()
    {
        // Initialised only once, so the library is opened a single time however many instances are
        // made; the handle is kept open.
        static const auto entry = [] {
            auto* handle = dlopen (VORLITH_VST_LIBRARY, RTLD_NOW | RTLD_LOCAL);

            if (handle == nullptr)
            {
                std::fprintf (stderr, "cannot load %s: %s\n", VORLITH_VST_LIBRARY, dlerror());
                // Aborts instead of returning null, since none of the tests can continue without
                // the plug-in.
                std::abort();
            }

            auto* symbol = dlsym (handle, "VSTPluginMain");

            if (symbol == nullptr)
            {
                std::fprintf (stderr, "no VSTPluginMain in %s\n", VORLITH_VST_LIBRARY);
                std::abort();
            }

            return reinterpret_cast<vstabi::EntryPoint> (symbol);
        }();

        return entry;
    }

    vstabi::Effect* createEffect (vstabi::HostCallback callback)
    {
        // Each call yields a new effect record; tests may pass their own callback instead of
        // hostCallback.
        return entryPoint() (callback);
    }

    // Uses the default hostCallback, and sends effOpen at once, so every Instance is open before
    // any other dispatch.
    Instance::Instance()
        : record (createEffect())
    {
        if (record == nullptr)
        {
            std::fprintf (stderr, "VSTPluginMain gave no effect\n");
            std::abort();
        }

        dispatch (vstabi::effOpen);
    }

    Instance::~Instance()
    {
        // Skips effClose when close has already run, so each record is closed at most once.
        if (record != nullptr)
            close();
    }

    std::intptr_t Instance::dispatch (std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                      void* ptr, float opt) const
    {
        // Every opcode goes through the plug-in's own dispatcher, with the record as the first
        // argument.
        return record->dispatcher (record, opcode, index, value, ptr, opt);
    }

    void Instance::prepare (double sampleRate, int blockSize, bool doublePrecision)
    {
        // The sample rate travels in the float argument; rate, block size and precision are all
        // set before effMainsChanged with 1 resumes the instance.
        dispatch (vstabi::effSetSampleRate, 0, 0, nullptr, static_cast<float> (sampleRate));
        dispatch (vstabi::effSetBlockSize, 0, blockSize);
        dispatch (vstabi::effSetProcessPrecision, 0,
                  doublePrecision ? vstabi::processPrecision64 : vstabi::processPrecision32);
        dispatch (vstabi::effMainsChanged, 0, 1);
    }

    void Instance::suspend()
    {
        dispatch (vstabi::effMainsChanged, 0, 0);
    }

    template <typename Sample>
    static std::vector<Sample*> channelPointers (std::vector<std::vector<Sample>>& channels, int offset)
    {
        std::vector<Sample*> pointers;

        for (auto& channel : channels)
            pointers.push_back (channel.data() + offset);

        return pointers;
    }

    void Instance::processFloat (std::vector<std::vector<float>>& inputs,
                                 std::vector<std::vector<float>>& outputs, int offset, int frames)
    {
        auto in = channelPointers (inputs, offset);
        auto out = channelPointers (outputs, offset);
        // processReplacing overwrites the outputs for frames samples from offset; the pointer
        // vectors stay alive for the length of the call.
        record->processReplacing (record, in.data(), out.data(), frames);
    }

    void Instance::processDouble (std::vector<std::vector<double>>& inputs,
                                  std::vector<std::vector<double>>& outputs, int offset, int frames)
    {
        auto in = channelPointers (inputs, offset);
        auto out = channelPointers (outputs, offset);
        // Calls processDoubleReplacing straight from the record, with no check that the plug-in
        // has set it.
        record->processDoubleReplacing (record, in.data(), out.data(), frames);
    }

    void Instance::setParameter (int index, float value)
    {
        record->setParameter (record, index, value);
    }

    float Instance::getParameter (int index) const
    {
        return record->getParameter (record, index);
    }

    std::vector<std::uint8_t> Instance::getChunk (int index) const
    {
        void* data = nullptr;
        // The plug-in returns the size and stores a pointer to its own buffer in data, which is
        // copied out at once.
        const auto size = dispatch (vstabi::effGetChunk, index, 0, &data);

        // A null buffer, or a size of zero or less, yields an empty vector.
        if (data == nullptr || size <= 0)
            return {};

        const auto* bytes = static_cast<const std::uint8_t*> (data);
        return { bytes, bytes + size };
    }

    std::intptr_t Instance::setChunk (int index, const void* data, std::intptr_t size) const
    {
        // The size goes in value and the bytes in ptr; the const_cast is there because the
        // dispatcher takes a plain void*.
        return dispatch (vstabi::effSetChunk, index, size, const_cast<void*> (data));
    }

    std::intptr_t Instance::close()
    {
        const auto answer = dispatch (vstabi::effClose);
        // Cleared after effClose so that the destructor does not send it a second time.
        record = nullptr;
        return answer;
    }
}
