/*
 * Implements an in-memory IBStream whose byte vector grows on write and whose cursor may move past
 * its end. Every read, write, seek and tell first counts itself through nextOperationFails. As a
 * result, failingOperation picks exactly one call to fail, even a call that would have failed
 * anyway.
 */
#include "TestStream.h"

#include <algorithm>
#include <cstring>

using namespace Steinberg;

tresult PLUGIN_API TestStream::queryInterface (const TUID interfaceId, void** obj)
{
    if (FUnknownPrivate::iidEqual (interfaceId, FUnknown::iid) || FUnknownPrivate::iidEqual (interfaceId, IBStream::iid))
    {
        addRef();
        *obj = static_cast<IBStream*> (this);
        return kResultOk;
    }

    *obj = nullptr;
    return kNoInterface;
}

tresult PLUGIN_API TestStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
    if (numBytesRead != nullptr)
        *numBytesRead = 0;

    // The call is counted before numBytes is checked, so a rejected call still uses up its number.
    if (nextOperationFails() || numBytes < 0)
        return kResultFalse;

    const auto available = static_cast<int64_t> (bytes.size()) - position;
    // Reading at or past the end copies 0 bytes and still returns kResultOk. For example, asking
    // for 10 bytes at position 8 of a 10-byte stream yields 2.
    const auto count = std::max<int64_t> (0, std::min<int64_t> (numBytes, available));

    if (count > 0)
        std::memcpy (buffer, bytes.data() + position, static_cast<size_t> (count));

    position += count;

    if (numBytesRead != nullptr)
        *numBytesRead = static_cast<int32> (count);

    return kResultOk;
}

tresult PLUGIN_API TestStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytesWritten != nullptr)
        *numBytesWritten = 0;

    if (nextOperationFails() || numBytes < 0)
        return kResultFalse;

    const auto end = static_cast<size_t> (position) + static_cast<size_t> (numBytes);

    // Writing past the end zero-fills the gap. For example, 4 bytes written at position 10 of a
    // 6-byte stream grow it to 14, with bytes 6 to 9 set to zero.
    if (end > bytes.size())
        bytes.resize (end);

    if (numBytes > 0)
        std::memcpy (bytes.data() + position, buffer, static_cast<size_t> (numBytes));

    position = static_cast<int64_t> (end);

    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;

    return kResultOk;
}

tresult PLUGIN_API TestStream::seek (int64 pos, int32 mode, int64* result)
{
    if (nextOperationFails() || ! seekable)
        return kResultFalse;

    const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position
                                                                  : static_cast<int64_t> (bytes.size());

    // The cursor may land past the end but never before zero.
    if (base + pos < 0)
        return kResultFalse;

    position = base + pos;

    if (result != nullptr)
        *result = position;

    return kResultOk;
}

tresult PLUGIN_API TestStream::tell (int64* pos)
{
    if (nextOperationFails() || pos == nullptr)
        return kResultFalse;

    *pos = position;
    return kResultOk;
}
