#include "vst/RawVstHost.h"

#include <cstring>
#include <memory>
#include <vector>

namespace
{
    struct PreparedInstance
    {
        PreparedInstance() { instance.prepare (44100.0, blockSize, false); }

        static constexpr int blockSize = 32;
        rawhost::Instance instance;
    };
}

// The plug-in library is loaded before fuzzing starts, so that its coverage counts from the start.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    rawhost::entryPoint();
    return 0;
}

// Arbitrary bytes as a host's chunk, handed to the plug-in library through effSetChunk with the
// index the first byte chooses; the instance must then still hand out its state and process.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static PreparedInstance prepared;
    auto& instance = prepared.instance;

    if (size == 0)
        return 0;

    // The chunk in an allocation of exactly its size, so that a read past its end is caught.
    const auto chunkSize = size - 1;
    auto chunk = std::make_unique<std::uint8_t[]> (chunkSize);
    std::memcpy (chunk.get(), data + 1, chunkSize);

    instance.setChunk (data[0] & 1, chunkSize > 0 ? chunk.get() : nullptr, static_cast<std::intptr_t> (chunkSize));
    instance.getChunk (data[0] & 2);

    std::vector<std::vector<float>> input (2, std::vector<float> (PreparedInstance::blockSize, 0.25f));
    auto output = input;
    instance.processFloat (input, output, 0, PreparedInstance::blockSize);

    return 0;
}
