#pragma once

#include <pluginterfaces/base/ibstream.h>

#include <cstdint>
#include <vector>

/** A host's stream in memory. It can be made to fail one chosen operation, or to refuse
    seeking, and counts the operations it was asked for.
*/
class TestStream final : public Steinberg::IBStream
{
public:
    TestStream() = default;
    explicit TestStream (std::vector<unsigned char> initialBytes)
        : bytes (std::move (initialBytes))
    {}

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return ++refCount; }
    Steinberg::uint32 PLUGIN_API release() override { return --refCount; }

    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override;

    std::vector<unsigned char> bytes;
    int64_t position = 0;

    /** 1-based number of the read, write, seek or tell call that fails; 0 for none. */
    int failingOperation = 0;
    bool seekable = true;
    int operationCount = 0;

private:
    bool nextOperationFails() { return ++operationCount == failingOperation; }

    Steinberg::uint32 refCount = 1;
};
