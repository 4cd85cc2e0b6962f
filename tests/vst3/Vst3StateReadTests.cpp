/*
 * Feeds the component's setState a table of hand-built byte streams, some well formed and some
 * malformed. For each stream it checks the result code, which bytes reach the processor's own
 * state loader, and whether bypass ends on, off or unchanged. Before each case the plug-in is
 * reset to a known chunk with bypass on or off. It is then given the stream and saved again. The
 * saved processor block must equal what a reference processor reports after loading the same
 * blocks directly, and both bypass copies in the chunk must agree. ChunkBytes builds the streams
 * and parses the saved chunk.
 */
#include "ReferenceProcessor.h"
#include "support/ChunkBytes.h"
#include "support/PluginInstance.h"
#include "support/TestStream.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Steinberg;
using namespace ChunkBytes;

namespace
{
    // unchanged means bypass keeps whatever value it had before the stream was read.
    enum class BypassAfter
    {
        unchanged,
        on,
        off
    };

    struct ReadCase
    {
        const char* name;
        Bytes stream;
        tresult result;
        std::optional<Bytes> delivered; // what reaches the processor's loader
        BypassAfter bypass;
    };

    // A processor block with a value for every setting: a correct read must hand on exactly these
    // bytes.
    const Bytes loadedBlock = processorBlock (
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <MYPLUGINSETTINGS vlEnable=\"1\" vlNormal=\"0\" "
        "vlTypeA=\"1\" vlTypeN=\"0\" vlSoloL=\"0\" vlSoloR=\"1\" vlInvertL=\"1\" vlInvertR=\"0\" "
        "vlSide=\"0.75\" vlOutput=\"0.25\"/>");

    Bytes withoutPrivateSection (const Bytes& stream)
    {
        // Cuts a fixed 60 bytes off the end, so the stream must be at least that long.
        return Bytes (stream.begin(), stream.end() - 60);
    }

    Bytes privateTreeBytes (std::initializer_list<unsigned char> afterType)
    {
        // The type name and its zero terminator come first, then the given raw bytes, so each case
        // writes the rest of the tree by hand.
        Bytes tree;
        appendText (tree, "JUCEPrivateData");
        tree.push_back (0);
        tree.insert (tree.end(), afterType);
        return tree;
    }

    Bytes program (uint32_t fxMagic, const Bytes& content, uint32_t numParams)
    {
        Bytes bytes;
        appendText (bytes, "CcnK");
        // The size field counts what follows it: five four-byte fields and 28 zero bytes make 48,
        // plus the content.
        appendBigEndian (bytes, static_cast<uint32_t> (48 + content.size()));
        appendBigEndian (bytes, fxMagic);
        appendBigEndian (bytes, 1);
        appendBigEndian (bytes, pluginId);
        appendBigEndian (bytes, versionCode);
        appendBigEndian (bytes, numParams);
        bytes.insert (bytes.end(), 28, 0);
        bytes.insert (bytes.end(), content.begin(), content.end());
        return bytes;
    }

    /** A private tree with "Bypass" on whose first child holds a child, and so on. */
    Bytes nestedPrivateTree (int depth)
    {
        auto tree = privateTreeBytes ({ 1, 1, 'B', 'y', 'p', 'a', 's', 's', 0, 1, 1, 2 });

        for (int level = 0; level < depth; ++level)
            tree.insert (tree.end(), { 1, 1, 'c', 0, 0 }); // one child, of type "c", without properties

        tree.push_back (0); // the innermost has no children
        return tree;
    }

    std::vector<ReadCase> readCases()
    {
        // The component state for loadedBlock with bypass on, used by most of the cases below.
        const auto stateOn = componentState (loadedBlock, true);
        const auto fullChunk = concat (header (0), bank (stateOn));
        const auto treeOn = privateTree (true);

        // Starts from default BankFields and lets each case change only the fields it needs.
        const auto bankWith = [] (const Bytes& payload, auto adjust) {
            BankFields fields;
            adjust (fields);
            return concat (header (0), bank (payload, fields));
        };

        const auto fxBank = [&] (const Bytes& programs, uint32_t numPrograms) {
            return bankWith (programs, [&] (BankFields& f) { f.fxMagic = fourCharCode ("FxBk"); f.numPrograms = numPrograms; });
        };

        // Ten big-endian words, matching the numParams of 10 in the program built from them.
        Bytes tenFloats;

        for (int i = 0; i < 10; ++i)
            appendBigEndian (tenFloats, 0x3F000000);

        Bytes opaqueProgram;
        // The component state behind a big-endian length prefix.
        appendBigEndian (opaqueProgram, static_cast<uint32_t> (stateOn.size()));
        opaqueProgram.insert (opaqueProgram.end(), stateOn.begin(), stateOn.end());

        const auto chunkWithState = [] (const Bytes& state) { return concat (header (0), bank (state)); };
        const auto chunkWithTree = [&] (const Bytes& tree) { return chunkWithState (componentState (loadedBlock, tree, tree.size())); };

        const auto sizeZeroAlone = bankWith ({}, [] (BankFields& f) { f.chunkSizeField = 0; });
        const auto sizeZeroThenState = bankWith (stateOn, [] (BankFields& f) { f.chunkSizeField = 0; });
        const auto sizeTooLarge = bankWith (stateOn, [&] (BankFields& f) {
            f.chunkSizeField = static_cast<int64_t> (stateOn.size() + 1);
        });
        const auto sizeNegative = bankWith (stateOn, [] (BankFields& f) { f.chunkSizeField = 0xFFFFFFFF; });
        const auto versionZero = bankWith (stateOn, [] (BankFields& f) { f.formatVersion = 0; });
        const auto floatProgram = program (fourCharCode ("FxCk"), tenFloats, 10);
        const auto programBank = fxBank (floatProgram, 1);
        const auto opaqueProgramBank = fxBank (program (fourCharCode ("FPCh"), opaqueProgram, 0), 1);
        const auto emptyProgramBank = fxBank ({}, 0);
        const auto cutProgramBank = fxBank (Bytes (floatProgram.begin(), floatProgram.end() - 1), 1);
        // The immediately invoked lambda gives default BankFields with only the magic changed.
        const auto programMagicAsBank = concat (header (0), bank (stateOn, [] { BankFields f; f.fxMagic = fourCharCode ("FxCk"); return f; }()));

        // A 64-bit little-endian length followed by the marker text: the framing that follows a
        // private tree.
        const auto lengthAndMarker = [] (uint64_t length) {
            Bytes bytes;
            appendLittleEndian64 (bytes, length);
            appendText (bytes, "JUCEPrivateData");
            return bytes;
        };

        // A private section behind only this many of its 8 bytes of padding.
        const auto withPadding = [&] (size_t paddingBytes, const Bytes& tree) {
            // The order is padding, then tree, then framing, with the length counting only the
            // tree.
            return chunkWithState (concat (concat (Bytes (paddingBytes, 0), tree), lengthAndMarker (tree.size())));
        };

        // The tree loses its first byte while the length still counts it, so the length reaches
        // one byte before the start of the data.
        const auto treeCutAtTheFront = concat (Bytes (treeOn.begin() + 1, treeOn.end()), lengthAndMarker (treeOn.size()));

        // Each row gives the name, the stream, the expected result, the bytes the loader should
        // get (nullopt for none) and the bypass afterwards. A nullopt row must leave the processor
        // at the baseline. Some rows deliver their whole stream unchanged: the bare block, the
        // size-zero bank alone, and the FxBk banks without a program or with a cut one. The empty
        // stream is the only row that expects kResultFalse.
        return {
            { "bare processor block", loadedBlock, kResultOk, loadedBlock, BypassAfter::unchanged },
            { "chunk as written", fullChunk, kResultOk, loadedBlock, BypassAfter::on },
            { "chunk of another fx ID and version",
              bankWith (stateOn, [] (BankFields& f) { f.fxId = 0x41626364; f.fxVersion = 0x00020001; }),
              kResultOk, loadedBlock, BypassAfter::on },
            { "VstW bypass 1 without private section", concat (header (1), bank (loadedBlock)),
              kResultOk, loadedBlock, BypassAfter::unchanged },
            { "bank without VstW header", bank (stateOn), kResultOk, loadedBlock, BypassAfter::on },
            { "VstW size field not checked", concat (header (0, 1000), bank (stateOn)), kResultOk, loadedBlock, BypassAfter::on },
            { "format version 1", bankWith (stateOn, [] (BankFields& f) { f.formatVersion = 1; }),
              kResultOk, loadedBlock, BypassAfter::on },
            { "format version 0 has no reserved bytes", versionZero, kResultOk, withoutPrivateSection (versionZero), BypassAfter::on },
            { "chunk size 0 alone", sizeZeroAlone, kResultOk, sizeZeroAlone, BypassAfter::unchanged },
            { "chunk size 0 before a component state", sizeZeroThenState, kResultOk,
              withoutPrivateSection (sizeZeroThenState), BypassAfter::on },
            { "chunk size beyond the data", sizeTooLarge, kResultOk, withoutPrivateSection (sizeTooLarge), BypassAfter::on },
            { "negative chunk size", sizeNegative, kResultOk, withoutPrivateSection (sizeNegative), BypassAfter::on },
            { "FxBk bank of parameter programs", programBank, kResultOk, std::nullopt, BypassAfter::unchanged },
            { "FxBk bank of opaque programs", opaqueProgramBank, kResultOk, std::nullopt, BypassAfter::unchanged },
            { "FxBk bank without programs", emptyProgramBank, kResultOk, emptyProgramBank, BypassAfter::unchanged },
            { "FxBk bank with a cut program", cutProgramBank, kResultOk, cutProgramBank, BypassAfter::unchanged },
            { "program magic in place of a bank", programMagicAsBank, kResultOk,
              withoutPrivateSection (programMagicAsBank), BypassAfter::on },
            { "private length beyond the data", chunkWithState (componentState (loadedBlock, treeOn, 1000)),
              kResultOk, std::nullopt, BypassAfter::unchanged },
            { "private length of 2^64 - 1",
              chunkWithState (componentState (loadedBlock, treeOn, ~static_cast<uint64_t> (0))),
              kResultOk, std::nullopt, BypassAfter::unchanged },
            { "private section shorter than its framing", chunkWithState (lengthAndMarker (0)),
              kResultOk, std::nullopt, BypassAfter::unchanged },
            { "private length with nothing in front", lengthAndMarker (0x6176505545697256),
              kResultOk, std::nullopt, BypassAfter::unchanged },
            { "private length reaching just past the front", chunkWithState (componentState (loadedBlock, treeOn, loadedBlock.size() + 30)),
              kResultOk, std::nullopt, BypassAfter::off },
            { "private section without padding", withPadding (0, treeOn), kResultOk, std::nullopt, BypassAfter::on },
            { "private section without padding, not bypassed", withPadding (0, privateTree (false)),
              kResultOk, std::nullopt, BypassAfter::off },
            { "private section behind 7 bytes of padding", withPadding (7, treeOn), kResultOk, std::nullopt, BypassAfter::on },
            { "private tree starting before the data", chunkWithState (treeCutAtTheFront),
              kResultOk, std::nullopt, BypassAfter::unchanged },
            { "private length taking all of the front", chunkWithState (componentState ({}, treeOn, treeOn.size())),
              kResultOk, Bytes {}, BypassAfter::on },
            { "private length 0", chunkWithState (componentState (loadedBlock, {}, 0)),
              kResultOk, loadedBlock, BypassAfter::unchanged },
            { "private tree without Bypass", chunkWithTree (privateTreeBytes ({ 0, 0 })),
              kResultOk, loadedBlock, BypassAfter::off },
            { "private Bypass stored as a number",
              chunkWithTree (privateTreeBytes ({ 1, 1, 'B', 'y', 'p', 'a', 's', 's', 0, 1, 5, 1, 1, 0, 0, 0, 0 })),
              kResultOk, loadedBlock, BypassAfter::on },
            { "private tree announcing 2^31 - 1 children",
              chunkWithTree (privateTreeBytes ({ 1, 1, 'B', 'y', 'p', 'a', 's', 's', 0, 1, 1, 2,
                                                 4, 0xFF, 0xFF, 0xFF, 0x7F, 'x', 0, 0, 0 })),
              kResultOk, loadedBlock, BypassAfter::off },
            { "private Bypass stored as an array",
              chunkWithTree (privateTreeBytes ({ 1, 1, 'B', 'y', 'p', 'a', 's', 's', 0, 1, 6, 7, 1, 1, 1, 1, 2, 0 })),
              kResultOk, loadedBlock, BypassAfter::off },
            { "private tree nested 3 deep", chunkWithTree (nestedPrivateTree (3)), kResultOk, loadedBlock, BypassAfter::on },
            { "private tree nested 1000 deep", chunkWithTree (nestedPrivateTree (1000)), kResultOk, loadedBlock, BypassAfter::off },
            { "private tree type without its end", chunkWithTree (Bytes (treeOn.begin(), treeOn.begin() + 15)),
              kResultOk, loadedBlock, BypassAfter::off },
            { "empty stream", {}, kResultFalse, std::nullopt, BypassAfter::unchanged },
        };
    }

    class Vst3StateReadTest : public ::testing::Test
    {
    protected:
        void expectOutcome (const ReadCase& c, bool bypassedBefore)
        {
            SCOPED_TRACE (std::string (c.name) + (bypassedBefore ? ", bypassed before" : ", not bypassed before"));
            const auto baseline = ReferenceProcessor::defaultStateBlock();
            // A known chunk sets both the processor state and the bypass before each case, so no
            // case depends on the ones before it.
            ASSERT_EQ (plugin.setState (chunk (baseline, bypassedBefore)), kResultOk);

            EXPECT_EQ (plugin.setState (c.stream), c.result);

            const auto after = parse (plugin.getState());
            ASSERT_TRUE (after.valid);

            // The plug-in has already loaded the baseline, so the reference loads it first. The
            // delivered block, if there is one, follows it.
            std::vector<Bytes> loaded { baseline };

            if (c.delivered.has_value())
                loaded.push_back (*c.delivered);

            // One reference processor is reused for every case, and stateAfterLoading first
            // returns it to its defaults.
            EXPECT_EQ (after.processorBlock, ReferenceProcessor::stateAfterLoading (reference, loaded));

            // For example, with unchanged and bypassedBefore true, the result is bypassed. With
            // off, it is not bypassed, whatever came before.
            const bool bypassed = c.bypass == BypassAfter::unchanged ? bypassedBefore : c.bypass == BypassAfter::on;
            EXPECT_EQ (after.headerBypass, bypassed ? 1u : 0u);
            // The parsed private value is expected to be 2 when bypass is on and 3 when it is off.
            EXPECT_EQ (after.privateBypassValue, bypassed ? 2 : 3);
        }

        PluginInstance plugin;
        VorlithAudioProcessor reference;
    };
}

TEST_F (Vst3StateReadTest, ReadsEachFormItAccepts)
{
    // Every case runs from both starting states, so unchanged is checked against bypass on and
    // against bypass off.
    for (const auto& c : readCases())
        for (const bool bypassedBefore : { false, true })
            expectOutcome (c, bypassedBefore);
}

TEST_F (Vst3StateReadTest, ChunkCutAtEveryLengthChangesNothing)
{
    // A full chunk with bypass on. Each strict prefix of it is tried, from 0 bytes up to one byte
    // short.
    const auto full = chunk (loadedBlock, true);

    for (size_t length = 0; length < full.size(); ++length)
    {
        const Bytes cut (full.begin(), full.begin() + static_cast<std::ptrdiff_t> (length));
        // Length 0 is the empty stream and gives kResultFalse. Any other prefix gives kResultOk
        // and reaches the loader as it stands: a 10-byte prefix, for example, delivers those 10
        // bytes. Bypass never changes.
        expectOutcome ({ "cut chunk", cut, length == 0 ? kResultFalse : kResultOk,
                         length == 0 ? std::nullopt : std::optional<Bytes> (cut), BypassAfter::unchanged },
                       false);
    }
}

TEST_F (Vst3StateReadTest, RefusesAMissingStream)
{
    // A null stream is refused with kInvalidArgument.
    EXPECT_EQ (plugin.component->setState (nullptr), kInvalidArgument);
}

TEST_F (Vst3StateReadTest, RefusesAStreamThatCannotBeRewound)
{
    TestStream stream { chunk (loadedBlock, true) };
    stream.seekable = false;
    // A stream that cannot seek is refused, and the header bypass staying 0 shows the chunk's
    // bypass-on was not applied.
    EXPECT_EQ (plugin.component->setState (&stream), kResultFalse);
    EXPECT_EQ (parse (plugin.getState()).headerBypass, 0u);
}

TEST_F (Vst3StateReadTest, ReadsFromTheStartOfTheStream)
{
    TestStream stream { chunk (loadedBlock, true) };
    // The stream starts at position 100. Bypass reading 1 afterwards shows that setState went back
    // to the start and read the whole chunk.
    stream.position = 100;
    EXPECT_EQ (plugin.component->setState (&stream), kResultOk);
    EXPECT_EQ (parse (plugin.getState()).headerBypass, 1u);
}
