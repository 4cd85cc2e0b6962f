/*
 * Walks JUCE's binary value-tree encoding without building anything, to decide whether JUCE's own
 * reader could consume the bytes. ValueTreeWalker keeps a single read position over the buffer.
 * readTree reads a type string, a property count, each name with its var, then a child count and
 * each child recursively. Every read goes through readByte or skip, and these refuse to pass the
 * end. Only a corrupt result fails the check; an empty type ends that tree without failing.
 */
#include "BinaryValueTreeCheck.h"

#include <cstdint>
#include <limits>

namespace vorlith
{
    namespace
    {
        // corrupt means a read would pass the end or find something the walker rejects;
        // invalidTree marks an empty type string, after which the parent stops reading children.
        enum class TreeRead
        {
            corrupt,
            invalidTree,
            validTree
        };

        // The value markers of JUCE's binary var form.
        enum VarMarker : unsigned char
        {
            intMarker = 1,
            boolTrueMarker = 2,
            boolFalseMarker = 3,
            doubleMarker = 4,
            stringMarker = 5,
            int64Marker = 6,
            arrayMarker = 7,
            binaryMarker = 8
        };

        // Depths 0 through 16 are accepted, so at most 17 nested readTree calls use the stack.
        constexpr int maxTreeDepth = 16;

        class ValueTreeWalker
        {
        public:
            ValueTreeWalker (const unsigned char* d, size_t s) noexcept
                : data (d)
                , size (s)
            {}

            TreeRead readTree (int depth) noexcept
            {
                bool typeIsEmpty = false;

                if (depth > maxTreeDepth || ! readString (typeIsEmpty))
                    return TreeRead::corrupt;

                if (typeIsEmpty)
                    return TreeRead::invalidTree;

                int32_t numProperties = 0;

                if (! readCompressedInt (numProperties))
                    return TreeRead::corrupt;

                // A negative count ends this tree at once, reading neither properties nor
                // children, and it counts as valid.
                if (numProperties < 0)
                    return TreeRead::validTree;

                for (int32_t i = 0; i < numProperties; ++i)
                {
                    bool nameIsEmpty = false;

                    if (! readString (nameIsEmpty))
                        return TreeRead::corrupt;

                    // No var is read after an empty name, so only a named property's value is
                    // walked.
                    if (! nameIsEmpty && ! readVar())
                        return TreeRead::corrupt;
                }

                int32_t numChildren = 0;

                // Each child needs at least one byte, so a count above the bytes left is rejected
                // before any child is read, which caps the room a reader reserving per announced
                // child would ask for.
                if (! readCompressedInt (numChildren)
                    || (numChildren > 0 && static_cast<size_t> (numChildren) > remaining()))
                    return TreeRead::corrupt;

                for (int32_t i = 0; i < numChildren; ++i)
                {
                    const auto child = readTree (depth + 1);

                    if (child == TreeRead::corrupt)
                        return TreeRead::corrupt;

                    // An invalid child stops this tree's children and still leaves it valid; any
                    // bytes after it are left unread.
                    if (child == TreeRead::invalidTree)
                        break;
                }

                return TreeRead::validTree;
            }

        private:
            size_t remaining() const noexcept { return size - position; }

            bool skip (size_t numBytes) noexcept
            {
                if (remaining() < numBytes)
                    return false;

                position += numBytes;
                return true;
            }

            bool readByte (unsigned char& byte) noexcept
            {
                if (remaining() < 1)
                    return false;

                byte = data[position++];
                return true;
            }

            bool readString (bool& isEmpty) noexcept
            {
                const auto start = position;

                // c starts at 1 so the loop runs at least once; it ends after reading the
                // terminating 0, or fails if the data ends first.
                for (unsigned char c = 1; c != 0;)
                    if (! readByte (c))
                        return false;

                // Only the terminator was read, so the string has no characters.
                isEmpty = position - start == 1;
                return true;
            }

            bool readCompressedInt (int32_t& value) noexcept
            {
                unsigned char sizeByte = 0;

                if (! readByte (sizeByte))
                    return false;

                // The low seven bits give the byte count and the top bit the sign: size byte 0x82
                // followed by 0x10 0x00 reads a magnitude of 16 and yields -16.
                const auto numBytes = static_cast<size_t> (sizeByte & 0x7f);

                if (numBytes > 4 || remaining() < numBytes)
                    return false;

                uint32_t magnitude = 0;

                for (size_t i = 0; i < numBytes; ++i)
                    magnitude |= static_cast<uint32_t> (data[position + i]) << (8 * i);

                position += numBytes;

                // JUCE reads the bytes as a signed number and negates it for a set top bit.
                const auto asRead = static_cast<int64_t> (static_cast<int32_t> (magnitude));
                const auto result = (sizeByte & 0x80) != 0 ? -asRead : asRead;

                // With size byte 0x84 and bytes 0x00 0x00 0x00 0x80, the read gives INT32_MIN, and
                // negating it in 64 bits gives 2147483648, which is out of range and so fails
                // instead of wrapping.
                if (result > std::numeric_limits<int32_t>::max())
                    return false;

                value = static_cast<int32_t> (result);
                return true;
            }

            bool readVar() noexcept
            {
                int32_t numBytes = 0;

                if (! readCompressedInt (numBytes))
                    return false;

                // A var announced with zero or negative size has no bytes after its size.
                if (numBytes <= 0)
                    return true;

                unsigned char marker = 0;

                if (! readByte (marker))
                    return false;

                // Fixed-size values skip their own width whatever size was announced; strings,
                // binary data and unknown markers skip the announced size less the marker byte
                // already read.
                switch (marker)
                {
                    case intMarker: return skip (4);
                    case boolTrueMarker:
                    case boolFalseMarker: return true;
                    case doubleMarker:
                    case int64Marker: return skip (8);
                    // An array holds nested vars, which this walker does not descend into, so any
                    // array fails the check.
                    case arrayMarker: return false;
                    case stringMarker:
                    case binaryMarker:
                    default: return skip (static_cast<size_t> (numBytes) - 1);
                }
            }

            const unsigned char* data;
            size_t size;
            size_t position = 0;
        };
    }

    bool isReadableBinaryValueTree (const unsigned char* data, size_t size) noexcept
    {
        // Only corrupt fails, so bytes whose top-level tree has an empty type still count as
        // readable.
        return ValueTreeWalker { data, size }.readTree (0) != TreeRead::corrupt;
    }
}
