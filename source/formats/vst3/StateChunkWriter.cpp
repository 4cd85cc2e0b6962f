/*
 * Writes a component state into an IBStream inside a VST 2 compatible chunk: a "VstW" header, then
 * a "CcnK" opaque bank. ChunkStreamWriter wraps the stream so that every write, tell and seek
 * reports success as a bool, and writeStateChunk chains these calls with && so that the first
 * failure stops the rest. Each size field is first written as 0 after its position is taken with
 * tell. It is filled in later by seeking back once the bytes it covers have been written.
 */
#include "StateChunkWriter.h"

#include "StateChunkFormat.h"

#include <array>
#include <cstdint>
#include <limits>

namespace vorlith
{
    namespace
    {
        using namespace StateChunkFormat;

        // The chunk's size fields hold signed 32-bit values, so no size written into them may
        // exceed this.
        constexpr auto maxFieldValue = static_cast<int64_t> (std::numeric_limits<int32_t>::max());

        class ChunkStreamWriter
        {
        public:
            explicit ChunkStreamWriter (Steinberg::IBStream& s)
                : stream (s)
            {}

            bool writeBytes (const void* data, size_t numBytes)
            {
                if (numBytes == 0)
                    return true;

                Steinberg::int32 written = 0;
                // writeStateChunk limits the component state so that its size fits in an int32
                // before any bytes are written.
                const auto requested = static_cast<Steinberg::int32> (numBytes);

                // IBStream::write takes a non-const pointer, hence the cast. A short write counts
                // as a failure just as an error result does.
                return stream.write (const_cast<void*> (data), requested, &written) == Steinberg::kResultOk
                       && written == requested;
            }

            bool writeInt (uint32_t value)
            {
                unsigned char bytes[4];
                writeBigEndian32 (value, bytes);
                return writeBytes (bytes, sizeof (bytes));
            }

            bool tell (int64_t& position)
            {
                Steinberg::int64 result = 0;

                if (stream.tell (&result) != Steinberg::kResultOk || result < 0)
                    return false;

                position = result;
                return true;
            }

            bool seekTo (int64_t position)
            {
                return stream.seek (position, Steinberg::IBStream::kIBSeekSet, nullptr) == Steinberg::kResultOk;
            }

            /** Writes the number of bytes that follow a size field into that field and returns
                to where writing stopped. */
            bool patchSizeField (int64_t fieldPosition)
            {
                int64_t end = 0;

                if (! tell (end))
                    return false;

                // The size field does not count itself: a field at position 4 with writing stopped
                // at 16 gets 8.
                const auto size = end - (fieldPosition + 4);

                // Seeking back to end afterwards makes later writes append rather than overwrite
                // the patched field.
                return size >= 0 && size <= maxFieldValue
                       && seekTo (fieldPosition)
                       && writeInt (static_cast<uint32_t> (size))
                       && seekTo (end);
            }

        private:
            Steinberg::IBStream& stream;
        };
    }

    bool writeStateChunk (Steinberg::IBStream& stream, bool bypassed,
                          const unsigned char* componentState, size_t componentStateSize)
    {
        // The bank size field covers the bank header bytes after it plus the state, so the state
        // may only take what is left of maxFieldValue.
        if (componentStateSize > static_cast<size_t> (maxFieldValue) - (bankHeaderBytes - bankByteSizeExcluded))
            return false;

        static constexpr std::array<unsigned char, bankReservedBytes> reserved {};

        ChunkStreamWriter out { stream };
        int64_t headerSizeField = 0;
        int64_t bankSizeField = 0;

        // The header's size comes to 8, covering the version and bypass words. The bank fields
        // follow fxBank's order, with numPrograms 1 and currentPrograms 0, then the chunk size and
        // the chunk. The bank size is patched last.
        return out.writeInt (headerMagic)
               && out.tell (headerSizeField)
               && out.writeInt (0)
               && out.writeInt (headerVersion)
               && out.writeInt (bypassed ? 1 : 0)
               && out.patchSizeField (headerSizeField)
               && out.writeInt (chunkMagic)
               && out.tell (bankSizeField)
               && out.writeInt (0)
               && out.writeInt (opaqueBankMagic)
               && out.writeInt (bankFormatVersion)
               && out.writeInt (static_cast<uint32_t> (JucePlugin_VSTUniqueID))
               && out.writeInt (static_cast<uint32_t> (JucePlugin_VersionCode))
               && out.writeInt (1)
               && out.writeInt (0)
               && out.writeBytes (reserved.data(), reserved.size())
               && out.writeInt (static_cast<uint32_t> (componentStateSize))
               && out.writeBytes (componentState, componentStateSize)
               && out.patchSizeField (bankSizeField);
    }
}
