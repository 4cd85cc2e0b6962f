/*
 * Drives a plug-in instance through rawhost::Instance with inputs a well-behaved host would not
 * send: unusable chunk pointers and sizes, corrupted or hostile state blocks, parameter indices
 * and values out of range, and processing with no frames or before prepare. Chunk and parameter
 * results are judged against the processor class itself, either by comparing with a reference
 * processor given the same input or by requiring that nothing moved from startingValues.
 * corruptBlocks derives nearly all its cases from one genuine block from validBlock, and
 * blockWithText wraps arbitrary text in the header-and-length layout. Tests that use
 * expectUnchanged first apply startingValues, since it compares against them.
 */
#include "vst/ParameterSettings.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

using namespace vstabi;

namespace
{
    // Used as the state before each bad request; it is a different entry of parameterSettings from
    // the one validBlock saves.
    const ParameterValues& startingValues = parameterSettings[4];

    // Serialises a fresh processor set to parameterSettings[2] through getStateInformation and
    // copies the bytes out, giving the well-formed chunk the corrupt cases start from.
    std::vector<std::uint8_t> validBlock()
    {
        VorlithAudioProcessor reference;
        applyTo (reference, parameterSettings[2]);

        juce::MemoryBlock block;
        reference.getStateInformation (block);

        const auto* bytes = static_cast<const std::uint8_t*> (block.getData());
        return { bytes, bytes + block.getSize() };
    }

    // Builds the four fixed header bytes, then lengthField as four bytes, then the text and one
    // zero byte; lengthField is written as given, so it may disagree with the text. For a 5-byte
    // text with a matching length, the bytes after the header are 05 00 00 00, the five text
    // bytes, then 00.
    std::vector<std::uint8_t> blockWithText (const std::string& text, std::uint32_t lengthField)
    {
        std::vector<std::uint8_t> block { 0x56, 0x43, 0x32, 0x21 };

        // Lowest byte first: shifts 0, 8, 16 and 24 turn 0x80000000 into 00 00 00 80.
        for (int shift = 0; shift < 32; shift += 8)
            block.push_back (static_cast<std::uint8_t> (lengthField >> shift));

        block.insert (block.end(), text.begin(), text.end());
        block.push_back (0);
        return block;
    }

    // Form whose length field matches the text exactly.
    std::vector<std::uint8_t> blockWithText (const std::string& text)
    {
        return blockWithText (text, static_cast<std::uint32_t> (text.size()));
    }

    std::vector<std::vector<std::uint8_t>> corruptBlocks (const std::vector<std::uint8_t>& valid)
    {
        std::vector<std::vector<std::uint8_t>> blocks;

        // Every truncation, from one byte up to one short of the full block.
        for (size_t length = 1; length < valid.size(); ++length)
            blocks.emplace_back (valid.begin(), valid.begin() + static_cast<long> (length));

        // Every single-byte corruption: all bits of one byte inverted, at each position including
        // the header and the length.
        for (size_t position = 0; position < valid.size(); ++position)
        {
            auto flipped = valid;
            flipped[position] ^= 0xFF;
            blocks.push_back (flipped);
        }

        // Drops the first eight bytes and the last byte, matching the prefix and trailing zero
        // that blockWithText adds, so the real document can be rewrapped with false lengths.
        const std::string text (valid.begin() + 8, valid.end() - 1);

        // Lengths that claim nothing or one byte, lie on either side of the signed 32-bit
        // boundary, are all ones, or point one or 100 bytes past the text.
        for (std::uint32_t lengthField : { 0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu,
                                           static_cast<std::uint32_t> (text.size()) + 1,
                                           static_cast<std::uint32_t> (text.size()) + 100 })
            blocks.push_back (blockWithText (text, lengthField));

        // Documents that are empty, not XML, cut off, with the wrong tag or attribute case,
        // unparsable or extreme numbers, duplicated or nested elements, a 100000-digit number,
        // invalid or truncated UTF-8 and an embedded zero byte; the last is built with an explicit
        // length so the zero and the text after it are kept.
        const std::string documents[] = {
            "",
            "not xml at all",
            "<MYPLUGINSETTINGS",
            "<MYPLUGINSETTINGS vlEnable=\"0\"",
            "<OTHER vlEnable=\"0\" vlTypeA=\"1\"/>",
            "<mypluginsettings vlEnable=\"0\" vlTypeA=\"1\"/>",
            "<MYPLUGINSETTINGS VLENABLE=\"0\" vlTypeN=\"abc\" vlSide=\"nan\" vlOutput=\"1e400\"/>",
            "<MYPLUGINSETTINGS vlSide=\"-inf\" vlOutput=\"-3\" vlSoloL=\"0.3\" vlSoloR=\"\"/>",
            "<MYPLUGINSETTINGS vlEnable=\"0\" vlEnable=\"1\"><MYPLUGINSETTINGS vlTypeA=\"1\"/></MYPLUGINSETTINGS>",
            "<?xml version=\"1.0\"?><MYPLUGINSETTINGS vlInvertL=\"1\"/><MYPLUGINSETTINGS vlInvertR=\"1\"/>",
            "<MYPLUGINSETTINGS vlSide=\"" + std::string (100000, '9') + "\"/>",
            "<MYPLUGINSETTINGS vlNormal=\"\xff\xfe\xc0\x80\"/>",
            "<MYPLUGINSETTINGS vlEnable=\"0\" vlTypeA=\"\xc3",
            "<MYPLUGINSETTINGS vlEnable=\"0\" vlTypeA=\"\xe2\x82",
            "<MYPLUGINSETTINGS vlEnable=\"0\" \xf0\x9f",
            std::string ("<MYPLUGINSETTINGS vlTypeA=\"1\"\0 vlTypeN=\"1\"/>", 45),
        };

        for (const auto& document : documents)
            blocks.push_back (blockWithText (document));

        // Random bytes from four fixed seeds, so failures repeat; sizes 8 and 9 sit at and just
        // past the header-plus-length prefix. Blocks over 8 bytes are also rewrapped behind a
        // well-formed prefix so their tail arrives as document text.
        for (int seed = 1; seed <= 4; ++seed)
        {
            juce::Random random (seed);

            for (size_t size : { 1u, 8u, 9u, 64u, 4096u, 65536u })
            {
                std::vector<std::uint8_t> block (size);

                for (auto& byte : block)
                    byte = static_cast<std::uint8_t> (random.nextInt (256));

                blocks.push_back (block);

                if (size > 8)
                {
                    auto withHeader = blockWithText (std::string (block.begin() + 8, block.end()));
                    blocks.push_back (withHeader);
                }
            }
        }

        // A 4 MiB document of one repeated letter with a matching length field.
        blocks.push_back (blockWithText (std::string (4 * 1024 * 1024, 'A')));
        return blocks;
    }

    // Checks that instance still holds startingValues; the caller must have applied them before
    // the request under test, and what labels a failure.
    void expectUnchanged (const rawhost::Instance& instance, const char* what)
    {
        EXPECT_EQ (valuesOf (instance), startingValues) << what;
    }
}

TEST (VstBadInput, SetChunkWithoutUsableDataOnlyDropsTheHeldBlock)
{
    rawhost::Instance instance;
    const auto valid = validBlock();
    // The block must be longer than its prefix and trailing zero so the rows below point at real
    // content.
    ASSERT_GT (valid.size(), 9u);
    const auto* data = valid.data();

    struct Row
    {
        const void* data;
        std::intptr_t size;
    };

    // Null pointers with sizes, or the valid pointer with a zero, negative or oversized size. (1
    // << 40) + (1 << 31) is 1101659111424, whose low 32 bits are 0x80000000, and 1 << 32 has low
    // 32 bits of zero, so narrowing either size to 32 bits gives a negative or zero length.
    const Row rows[] = {
        { nullptr, 0 },
        { nullptr, 1 },
        { nullptr, static_cast<std::intptr_t> (valid.size()) },
        { nullptr, INT_MAX },
        { data, 0 },
        { data, -1 },
        { data, -static_cast<std::intptr_t> (valid.size()) },
        { data, INT_MIN },
        { data, static_cast<std::intptr_t> (1) << 32 },
        { data, static_cast<std::intptr_t> (0x80000000u) },
        { data, static_cast<std::intptr_t> (0xFFFFFFFFu) },
        { data, INTPTR_MAX },
        { data, INTPTR_MIN },
        { data, (static_cast<std::intptr_t> (1) << 40) + (static_cast<std::intptr_t> (1) << 31) },
    };

    applyTo (instance, startingValues);

    for (int index : { 0, 1, -1 })
    {
        for (const auto& row : rows)
        {
            // Requesting a chunk first leaves the instance holding a handed-out block when each
            // bad setChunk arrives, for indices 0, 1 and -1.
            void* held = nullptr;
            instance.dispatch (effGetChunk, index, 0, &held);

            EXPECT_EQ (instance.setChunk (index, row.data, row.size), 0);
            expectUnchanged (instance, "unusable size or pointer");
        }
    }
}

// Fixes no outcome for a corrupt block: whatever the processor's own setStateInformation makes of
// it, the instance given the same bytes must end with the same values, and setChunk must answer 0.
TEST (VstBadInput, CorruptChunksAreTreatedAsTheProcessorTreatsThem)
{
    rawhost::Instance instance;
    VorlithAudioProcessor reference;
    const auto valid = validBlock();
    ASSERT_GT (valid.size(), 9u);
    const auto blocks = corruptBlocks (valid);

    for (size_t i = 0; i < blocks.size(); ++i)
    {
        // Each block in an allocation of exactly its size, so that any read past it is caught.
        const auto size = blocks[i].size();
        auto exact = std::make_unique<std::uint8_t[]> (size);
        std::memcpy (exact.get(), blocks[i].data(), size);

        for (int index : { 0, 1 })
        {
            // Both restart from startingValues for every block and index so one block's effect
            // cannot carry into the next comparison.
            applyTo (instance, startingValues);
            applyTo (reference, startingValues);

            EXPECT_EQ (instance.setChunk (index, exact.get(), static_cast<std::intptr_t> (size)), 0);
            // The size is narrowed to int; the largest block is 4 MiB plus the nine prefix and
            // zero bytes, which fits.
            reference.setStateInformation (exact.get(), static_cast<int> (size));

            EXPECT_EQ (valuesOf (instance), valuesOf (reference)) << "block " << i << " index " << index;
        }
    }
}

TEST (VstBadInput, OversizedLengthReadsOnlyTheDocument)
{
    rawhost::Instance instance;
    VorlithAudioProcessor reference;
    const auto valid = validBlock();
    ASSERT_GT (valid.size(), 9u);
    auto exact = std::make_unique<std::uint8_t[]> (valid.size());
    std::memcpy (exact.get(), valid.data(), valid.size());

    applyTo (instance, startingValues);
    applyTo (reference, startingValues);

    // The size passed, INT_MAX, is far beyond the valid.size() bytes allocated; the result must
    // still equal a processor set to parameterSettings[2], the setting validBlock saved, so both
    // readers must stop at the document.
    EXPECT_EQ (instance.setChunk (0, exact.get(), INT_MAX), 0);
    reference.setStateInformation (exact.get(), INT_MAX);

    VorlithAudioProcessor saved;
    applyTo (saved, parameterSettings[2]);

    EXPECT_EQ (valuesOf (instance), valuesOf (reference));
    EXPECT_EQ (valuesOf (instance), valuesOf (saved));
}

TEST (VstBadInput, ParameterRequestsOutsideTheTenParameters)
{
    rawhost::Instance instance;
    applyTo (instance, startingValues);

    // Indices below 0 or above 9, up to both int extremes; every text request must answer 0 and
    // leave all 64 sentinel bytes of the buffer as they were.
    for (std::int32_t index : { -1, 10, 11, 64, 1000, INT_MAX, INT_MIN })
    {
        for (auto opcode : { effGetParamName, effGetParamLabel, effGetParamDisplay })
        {
            std::array<char, 64> buffer;
            buffer.fill ('\x7f');

            EXPECT_EQ (instance.dispatch (opcode, index, 0, buffer.data()), 0);

            for (auto c : buffer)
                EXPECT_EQ (c, '\x7f') << "opcode " << opcode << " index " << index;
        }

        std::string text ("0.5");
        // Out-of-range indices answer 0 for automation and text parsing, read back as 0.0, and a
        // write changes no parameter.
        EXPECT_EQ (instance.dispatch (effCanBeAutomated, index), 0);
        EXPECT_EQ (instance.dispatch (effString2Parameter, index, 0, text.data()), 0);
        EXPECT_EQ (instance.getParameter (index), 0.0f);

        instance.setParameter (index, 0.25f);
        expectUnchanged (instance, "write outside the parameters");

        std::array<char, 64> buffer;
        buffer.fill ('\x7f');
        // Vendor-specific index 7 with the parameter index in value is the parameter-text request
        // that answers 0xBEEF for indices 0 to 9; here it must answer 0 and write nothing.
        EXPECT_EQ (instance.dispatch (effVendorSpecific, 7, index, buffer.data(), 0.5f), 0);
        EXPECT_EQ (buffer[0], '\x7f');
    }
}

TEST (VstBadInput, ParameterValuesOutsideTheirRange)
{
    rawhost::Instance instance;
    VorlithAudioProcessor reference;

    // Values below 0, above 1, huge, negative zero and both infinities go to all ten parameters of
    // the instance and, through setValueNotifyingHost, of a reference; the instance must store
    // whatever the reference stores, not a range the test fixes itself.
    for (float value : { -1.0f, 2.0f, 1.0e30f, -0.0f, std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity() })
    {
        for (int index = 0; index < 10; ++index)
        {
            instance.setParameter (index, value);
            reference.getParameters()[index]->setValueNotifyingHost (value);
        }

        EXPECT_EQ (valuesOf (instance), valuesOf (reference)) << value;
    }
}

TEST (VstBadInput, ProcessingWithoutFramesOrBeforePreparing)
{
    rawhost::Instance instance;
    std::vector<std::vector<float>> input (2, std::vector<float> (64, 0.5f));
    auto output = input;

    // There are no expectations: the test passes as long as processing before prepare, with zero
    // frames after prepare, with 64 frames, and the final suspend all return.
    instance.processFloat (input, output, 0, 0);
    instance.prepare (44100.0, 64, false);
    instance.processFloat (input, output, 0, 0);
    instance.processFloat (input, output, 0, 64);
    instance.suspend();
}
