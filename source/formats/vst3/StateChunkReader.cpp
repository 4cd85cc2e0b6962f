/*
 * Finds where the component state sits inside a saved chunk by walking the VST 2 bank layout with
 * a bounds-checked big-endian cursor. An optional 16-byte header is skipped first, then the bank's
 * fields are read. An opaque bank yields the offset and length of its chunk. A bank of regular
 * programs is walked program by program and yields a size of 0. Any input that does not parse as
 * such a bank is taken as a bare component state filling the whole buffer.
 */
#include "StateChunkReader.h"

#include "StateChunkFormat.h"

#include <cstdint>
#include <optional>

namespace vorlith
{
    namespace
    {
        using namespace StateChunkFormat;

        class BigEndianReader
        {
        public:
            BigEndianReader (const unsigned char* d, size_t s) noexcept
                : data (d)
                , size (s)
            {}

            bool readInt (uint32_t& value) noexcept
            {
                // Comparing the bytes left, instead of adding to position, cannot overflow.
                // Position never passes size, because every advance is checked first.
                if (size - position < 4)
                    return false;

                value = readBigEndian32 (data + position);
                position += 4;
                return true;
            }

            bool readSignedInt (int32_t& value) noexcept
            {
                uint32_t raw = 0;

                if (! readInt (raw))
                    return false;

                value = static_cast<int32_t> (raw);
                return true;
            }

            bool expect (uint32_t magic) noexcept
            {
                uint32_t value = 0;
                return readInt (value) && value == magic;
            }

            bool startsWith (uint32_t magic) const noexcept
            {
                return size - position >= 4 && readBigEndian32 (data + position) == magic;
            }

            bool skip (size_t numBytes) noexcept
            {
                if (size - position < numBytes)
                    return false;

                position += numBytes;
                return true;
            }

            size_t getPosition() const noexcept { return position; }

        private:
            const unsigned char* data;
            size_t size;
            size_t position = 0;
        };

        // Moves past one program. A regular program has numParams four-byte values after its
        // 28-byte name; an opaque one has a 32-bit size and then that many bytes. Any other kind,
        // a negative count or too few bytes fails the whole bank.
        bool skipProgram (BigEndianReader& in) noexcept
        {
            uint32_t byteSize = 0, fxMagic = 0, version = 0, fxId = 0, fxVersion = 0;
            int32_t numParams = 0;

            if (! (in.expect (chunkMagic) && in.readInt (byteSize) && in.readInt (fxMagic)
                   && in.readInt (version) && in.readInt (fxId) && in.readInt (fxVersion)
                   && in.readSignedInt (numParams) && in.skip (programNameBytes)))
                return false;

            if (fxMagic == programMagic)
                return numParams >= 0 && in.skip (static_cast<size_t> (numParams) * 4);

            if (fxMagic == opaqueProgramMagic)
            {
                int32_t chunkSize = 0;
                return in.readSignedInt (chunkSize) && chunkSize >= 0 && in.skip (static_cast<size_t> (chunkSize));
            }

            return false;
        }

        std::optional<ComponentStateLocation> locateInBank (const unsigned char* data, size_t size) noexcept
        {
            BigEndianReader in { data, size };

            if (in.startsWith (headerMagic) && ! in.skip (headerBytes))
                return {};

            uint32_t byteSize = 0, fxMagic = 0, fxId = 0, fxVersion = 0;
            int32_t version = 0, numPrograms = 0;

            if (! (in.expect (chunkMagic) && in.readInt (byteSize) && in.readInt (fxMagic)))
                return {};

            if (fxMagic != opaqueBankMagic && fxMagic != bankMagic)
                return {};

            if (! (in.readSignedInt (version) && in.readInt (fxId) && in.readInt (fxVersion)
                   && in.readSignedInt (numPrograms)))
                return {};

            if (fxMagic == bankMagic && numPrograms < 1)
                return {};

            // Banks of version 1 and later put 4 more bytes and the 124 reserved bytes before
            // their programs or chunk. With the 16-byte header, this places an opaque chunk at 16
            // + 28 + 128 + 4 = 176.
            if (version >= 1 && ! in.skip (4 + bankReservedBytes))
                return {};

            if (fxMagic == bankMagic)
            {
                for (int32_t i = 0; i < numPrograms; ++i)
                    if (! skipProgram (in))
                        return {};

                // A regular bank holds no opaque component state, so its location has size 0,
                // which the caller treats as nothing to load.
                return ComponentStateLocation { in.getPosition(), 0 };
            }

            int32_t chunkSize = 0;

            // An empty or negative chunk size does not make an opaque bank, so the whole input
            // falls back to being the state.
            if (! in.readSignedInt (chunkSize) || chunkSize <= 0)
                return {};

            const auto chunkStart = in.getPosition();

            if (! in.skip (static_cast<size_t> (chunkSize)))
                return {};

            return ComponentStateLocation { chunkStart, static_cast<size_t> (chunkSize) };
        }
    }

    ComponentStateLocation locateComponentState (const unsigned char* data, size_t size) noexcept
    {
        if (auto location = locateInBank (data, size))
            return *location;

        return { 0, size };
    }
}
