/*
 * Checks the bytes the VST3 component's getState writes against ChunkBytes::chunk built from
 * ReferenceProcessor's block. The header and bank fields are also spelled out here as literal
 * bytes, so the check does not rest on ChunkBytes alone. Each test makes a fresh PluginInstance,
 * changes bypass or parameters through its controller, and compares the whole chunk. Stream
 * handling is tested with TestStream: writing from a nonzero position, stopping at each failing
 * operation in turn, and refusing a null stream.
 */
#include "ReferenceProcessor.h"
#include "support/ChunkBytes.h"
#include "support/PluginInstance.h"
#include "support/TestStream.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using ChunkBytes::Bytes;

TEST (Vst3StateWrite, DefaultChunkHasTheBankLayout)
{
    PluginInstance plugin;
    const auto block = ReferenceProcessor::stateBlock();
    const auto chunk = plugin.getState();

    EXPECT_EQ (chunk, ChunkBytes::chunk (block, false));
    // The chunk is 176 bytes of header and bank fields, then the processor block, then a 60 byte
    // private section made of 8 zero bytes, a 29 byte tree, an 8 byte length and the 15 byte
    // marker.
    ASSERT_EQ (chunk.size(), 176 + block.size() + 60);

    const Bytes head { 0x56, 0x73, 0x74, 0x57, 0, 0, 0, 8, 0, 0, 0, 1, 0, 0, 0, 0,
                       0x43, 0x63, 0x6E, 0x4B };
    EXPECT_TRUE (std::equal (head.begin(), head.end(), chunk.begin()));

    // The bank's declared size counts everything after its own size field, which is 152 bytes of
    // fields plus the payload; the chunk size field counts the payload alone.
    const auto bankSize = static_cast<uint32_t> (152 + block.size() + 60);
    const auto chunkSize = static_cast<uint32_t> (block.size() + 60);
    const Bytes bank { static_cast<uint8_t> (bankSize >> 24), static_cast<uint8_t> (bankSize >> 16),
                       static_cast<uint8_t> (bankSize >> 8), static_cast<uint8_t> (bankSize),
                       0x46, 0x42, 0x43, 0x68, 0, 0, 0, 2, 0x5A, 0x77, 0x70, 0x78, 0, 1, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0 };
    EXPECT_TRUE (std::equal (bank.begin(), bank.end(), chunk.begin() + 20));
    // Bytes 48 to 171 are the 124 reserved zero bytes between the bank fields and the chunk size
    // at offset 172.
    EXPECT_TRUE (std::all_of (chunk.begin() + 48, chunk.begin() + 172, [] (auto b) { return b == 0; }));

    const Bytes size { static_cast<uint8_t> (chunkSize >> 24), static_cast<uint8_t> (chunkSize >> 16),
                       static_cast<uint8_t> (chunkSize >> 8), static_cast<uint8_t> (chunkSize) };
    EXPECT_TRUE (std::equal (size.begin(), size.end(), chunk.begin() + 172));
}

TEST (Vst3StateWrite, BypassShowsInTheHeaderAndThePrivateValueOnly)
{
    PluginInstance plugin;
    const auto notBypassed = plugin.getState();

    ASSERT_EQ (plugin.controller->setParamNormalized (plugin.findBypassParameter(), 1.0), kResultOk);
    const auto bypassed = plugin.getState();

    EXPECT_EQ (bypassed, ChunkBytes::chunk (ReferenceProcessor::stateBlock(), true));
    ASSERT_EQ (bypassed.size(), notBypassed.size());

    for (size_t i = 0; i < bypassed.size(); ++i)
    {
        // Byte 15 is the low byte of the header's bypass field. size - 25 is the tree's one-byte
        // Bypass value, which privateTree writes as 3 when not bypassed and 2 when bypassed.
        if (i == 15)
            EXPECT_EQ (std::make_pair (notBypassed[i], bypassed[i]),
                       std::make_pair (static_cast<uint8_t> (0), static_cast<uint8_t> (1)));
        else if (i == bypassed.size() - 25)
            EXPECT_EQ (std::make_pair (notBypassed[i], bypassed[i]),
                       std::make_pair (static_cast<uint8_t> (3), static_cast<uint8_t> (2)));
        else
            EXPECT_EQ (notBypassed[i], bypassed[i]) << "byte " << i;
    }
}

TEST (Vst3StateWrite, NonDefaultParametersGoIntoTheProcessorBlock)
{
    PluginInstance plugin;
    plugin.controller->setParamNormalized (plugin.findParameter (u"Enable"), 0.0);
    plugin.controller->setParamNormalized (plugin.findParameter (u"Type N"), 1.0);
    plugin.controller->setParamNormalized (plugin.findParameter (u"Solo L"), 1.0);
    plugin.controller->setParamNormalized (plugin.findParameter (u"Attack"), 0.123);

    ReferenceProcessor::Settings settings;
    settings.enable = false;
    settings.typeN = true;
    settings.soloL = true;
    settings.output = 0.123f;
    // Bypass is left untouched, so the expected chunk is built with false and only its processor
    // block differs from the default chunk.
    const auto block = ReferenceProcessor::stateBlock (settings);

    EXPECT_EQ (plugin.getState(), ChunkBytes::chunk (block, false));
}

TEST (Vst3StateWrite, WritesFromTheStreamsCurrentPosition)
{
    PluginInstance plugin;
    const auto expected = ChunkBytes::chunk (ReferenceProcessor::stateBlock(), false);

    // The stream starts as 1000 bytes of 0xA5, so any byte written outside the chunk's span would
    // show. The size staying at 1000 shows that the chunk overwrote bytes in place.
    TestStream stream { Bytes (1000, 0xA5) };
    stream.position = 37;
    ASSERT_EQ (plugin.component->getState (&stream), kResultOk);

    EXPECT_EQ (stream.position, 37 + static_cast<int64_t> (expected.size()));
    ASSERT_EQ (stream.bytes.size(), 1000u);
    EXPECT_TRUE (std::all_of (stream.bytes.begin(), stream.bytes.begin() + 37, [] (auto b) { return b == 0xA5; }));
    EXPECT_EQ (Bytes (stream.bytes.begin() + 37, stream.bytes.begin() + 37 + static_cast<std::ptrdiff_t> (expected.size())),
               expected);
    EXPECT_TRUE (std::all_of (stream.bytes.begin() + 37 + static_cast<std::ptrdiff_t> (expected.size()), stream.bytes.end(),
                              [] (auto b) { return b == 0xA5; }));
}

TEST (Vst3StateWrite, StopsAtTheFirstFailingStreamOperation)
{
    PluginInstance plugin;

    TestStream complete;
    ASSERT_EQ (plugin.component->getState (&complete), kResultOk);
    ASSERT_GT (complete.operationCount, 0);

    const auto expected = ChunkBytes::chunk (ReferenceProcessor::stateBlock(), false);
    // These are the header's size field at offset 4 and the bank's size field at offset 20, which
    // the loop below leaves out of the comparison.
    const auto isSizeField = [] (size_t i) { return (i >= 4 && i < 8) || (i >= 20 && i < 24); };

    // Failing each operation number in turn, from the first to the last one a full write makes,
    // covers every point where the writer could stop. An operationCount equal to failing shows
    // that no call is made after the failure.
    for (int failing = 1; failing <= complete.operationCount; ++failing)
    {
        SCOPED_TRACE (failing);
        TestStream stream;
        stream.failingOperation = failing;
        EXPECT_EQ (plugin.component->getState (&stream), kResultFalse);
        EXPECT_EQ (stream.operationCount, failing);

        // What was written stays, and is the chunk so far, its size fields perhaps not yet filled in.
        ASSERT_LE (stream.bytes.size(), expected.size());

        for (size_t i = 0; i < stream.bytes.size(); ++i)
        {
            if (! isSizeField (i))
            {
                EXPECT_EQ (stream.bytes[i], expected[i]) << "byte " << i;
            }
        }
    }
}

TEST (Vst3StateWrite, RefusesAMissingStream)
{
    PluginInstance plugin;
    // A null stream gets kInvalidArgument rather than kResultFalse, which tells it apart from a
    // failing write.
    EXPECT_EQ (plugin.component->getState (nullptr), kInvalidArgument);
}
