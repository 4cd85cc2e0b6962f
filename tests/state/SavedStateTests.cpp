/*
 * Checks the processor's saved state against blocks built byte by byte: the exact bytes written
 * for defaults, how switches and faders are printed, that reloading a just-saved block changes and
 * announces nothing, and which malformed or unusual blocks load and which are ignored whole.
 * Helpers read and write the ten parameters by index, save to and restore from a MemoryBlock, and
 * build the saved element with chosen fader texts. Each test attaches its ParameterChangeLog only
 * after setup, so the log holds just what the load itself announces.
 */
#include "processor/VorlithAudioProcessor.h"
#include "state/ParameterChangeLog.h"
#include "state/StateBlocks.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <vector>

namespace
{
    using Values = std::array<float, 10>;

    // Reads the normalised value of the first ten parameters, indexed in the order the saved
    // element lists its attributes: vlEnable is 0, the seven switches after it 1 to 7, vlSide 8
    // and vlOutput 9.
    Values valuesOf (VorlithAudioProcessor& processor)
    {
        Values values {};
        const auto& parameters = processor.getParameters();

        for (size_t i = 0; i < values.size(); ++i)
            values[i] = parameters[static_cast<int> (i)]->getValue();

        return values;
    }

    // Goes through setValueNotifyingHost, so every call is announced to listeners; tests attach
    // their log only afterwards.
    void setValues (VorlithAudioProcessor& processor, const Values& values)
    {
        const auto& parameters = processor.getParameters();

        for (size_t i = 0; i < values.size(); ++i)
            parameters[static_cast<int> (i)]->setValueNotifyingHost (values[i]);
    }

    juce::MemoryBlock save (VorlithAudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    void restore (VorlithAudioProcessor& processor, const juce::MemoryBlock& block)
    {
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    }

    // The saved element for default switches with the given fader texts, in the writer's attribute
    // order.
    std::string element (const std::string& side, const std::string& output)
    {
        return "<MYPLUGINSETTINGS vlEnable=\"1\" vlNormal=\"1\" vlTypeA=\"0\" vlTypeN=\"0\" vlSoloL=\"0\""
               " vlSoloR=\"0\" vlInvertL=\"0\" vlInvertR=\"0\" vlSide=\""
               + side + "\" vlOutput=\"" + output + "\"/>";
    }
}

TEST (SavedState, DefaultsGiveTheExact197ByteBlock)
{
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <MYPLUGINSETTINGS vlEnable=\"1\" vlNormal=\"1\""
                             " vlTypeA=\"0\" vlTypeN=\"0\" vlSoloL=\"0\" vlSoloR=\"0\" vlInvertL=\"0\" vlInvertR=\"0\""
                             " vlSide=\"0.5\" vlOutput=\"0.5\"/>";
    // Eight header bytes, these 188 characters and a zero terminator give 197; the header's length
    // field, 0xBC, is 188 and leaves the terminator out.
    ASSERT_EQ (text.size(), 188u);

    // The magic 0x21324356 and the length 188, each as a little-endian 32-bit integer.
    std::vector<unsigned char> expected { 0x56, 0x43, 0x32, 0x21, 0xBC, 0x00, 0x00, 0x00 };
    expected.insert (expected.end(), text.begin(), text.end());
    expected.push_back (0x00);

    VorlithAudioProcessor processor;

    // Whatever the host's block held before is replaced, not appended to.
    juce::MemoryBlock block (1000);
    block.fillWith (0xAA);
    processor.getStateInformation (block);

    ASSERT_EQ (block.getSize(), 197u);
    const auto* bytes = static_cast<const unsigned char*> (block.getData());
    EXPECT_EQ (std::vector<unsigned char> (bytes, bytes + block.getSize()), expected);
}

TEST (SavedState, SwitchesAreWrittenAsOneOrZero)
{
    VorlithAudioProcessor processor;
    // Every switch flipped from its default while the faders stay at 0.5, so only switch
    // attributes differ from the default text.
    setValues (processor, { 0, 0, 1, 1, 1, 1, 1, 1, 0.5f, 0.5f });

    EXPECT_EQ (StateBlocks::textOf (save (processor)),
               StateBlocks::document ("<MYPLUGINSETTINGS vlEnable=\"0\" vlNormal=\"0\" vlTypeA=\"1\" vlTypeN=\"1\""
                                      " vlSoloL=\"1\" vlSoloR=\"1\" vlInvertL=\"1\" vlInvertR=\"1\" vlSide=\"0.5\""
                                      " vlOutput=\"0.5\"/>"));
}

TEST (SavedState, FadersAreWrittenInJuceDoubleForm)
{
    // Goldens: the exact decimal expansion of each float, rounded to the form's decimals.
    struct Row
    {
        float value;
        const char* text;
    };
    // Whole numbers keep one decimal, so 0 and 1 come out as 0.0 and 1.0, and values exact in
    // binary, such as 0.25, print exactly.
    const Row rows[] = {
        { 0.0f, "0.0" },
        { 1.0f, "1.0" },
        { 0.5f, "0.5" },
        { 0.25f, "0.25" },
        { 0.1f, "0.1000000014901161" },
        { 0.123f, "0.1230000033974648" },
        { 0.05f, "0.05000000074505806" },
        { 0.001f, "0.001000000047497451" },
    };

    VorlithAudioProcessor processor;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.text);
        *processor.sideParam = row.value;
        *processor.outputParam = row.value;
        // The fader holds the float unchanged, so the golden text depends only on the writer.
        ASSERT_EQ (processor.sideParam->get(), row.value);
        ASSERT_EQ (processor.outputParam->get(), row.value);

        EXPECT_EQ (StateBlocks::textOf (save (processor)), StateBlocks::document (element (row.text, row.text)));
    }
}

TEST (SavedState, RestoringTheBlockJustSavedNotifiesNothing)
{
    VorlithAudioProcessor processor;

    const std::vector<Values> states {
        { 1, 1, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f },
        { 0, 0, 1, 1, 1, 1, 1, 1, 0.0f, 1.0f },
        { 1, 0, 1, 0, 1, 0, 1, 0, 1.0f, 0.0f },
    };

    // The log is attached after save so it records only what restore announces; the values must
    // come back identical, not merely close.
    auto check = [&processor] {
        const auto before = valuesOf (processor);
        const auto block = save (processor);
        ParameterChangeLog log (processor);
        restore (processor, block);
        EXPECT_TRUE (log.changes.empty());
        EXPECT_EQ (valuesOf (processor), before);
    };

    for (const auto& state : states)
    {
        setValues (processor, state);
        check();
    }

    // Every fader step survives its own text unchanged.
    for (int step = 0; step <= 1000; ++step)
    {
        SCOPED_TRACE (step);
        // Steps of 1/1000 over the whole range, side rising while output falls, so each block
        // holds two different fader texts.
        processor.sideParam->setValueNotifyingHost (static_cast<float> (step) / 1000.0f);
        processor.outputParam->setValueNotifyingHost (static_cast<float> (1000 - step) / 1000.0f);
        check();
    }
}

TEST (SavedState, RestoresOnlyWhatAValidBlockHolds)
{
    const Values start { 1, 1, 0, 0, 0, 1, 0, 1, 0.3f, 0.7f };

    auto doc = [] (const std::string& attributes) { return StateBlocks::document ("<MYPLUGINSETTINGS " + attributes + "/>"); };
    const auto fullText = doc ("vlEnable=\"0\" vlNormal=\"0\" vlTypeA=\"1\" vlTypeN=\"1\" vlSoloL=\"1\" vlSoloR=\"0\""
                               " vlInvertL=\"1\" vlInvertR=\"0\" vlSide=\"0.25\" vlOutput=\"1.0\"");
    // All ten values differ from start, so a full load must announce every parameter exactly once.
    const std::map<int, float> fullChanges { { 0, 0.0f }, { 1, 0.0f }, { 2, 1.0f }, { 3, 1.0f }, { 4, 1.0f }, { 5, 0.0f }, { 6, 1.0f }, { 7, 0.0f }, { 8, 0.25f }, { 9, 1.0f } };

    struct Row
    {
        std::string name;
        juce::MemoryBlock block;
        std::map<int, float> changes;
    };

    // One switch attribute set to the given text; the row expects only that switch to move, to the
    // given value.
    auto switchRow = [&doc] (const char* id, int index, const char* text, float expected) {
        return Row { std::string (id) + "=\"" + text + "\"",
                     StateBlocks::makeBlock (doc (std::string (id) + "=\"" + text + "\"")),
                     { { index, expected } } };
    };

    auto faderRow = [&doc] (const char* text, std::map<int, float> changes) {
        return Row { std::string ("vlSide=\"") + text + "\"",
                     StateBlocks::makeBlock (doc (std::string ("vlSide=\"") + text + "\"")), std::move (changes) };
    };

    // The declaration, the element with this many empty children, and its closing tag.
    auto withChildren = [] (int count) {
        // Declaration, opening tag and closing tag add 3 to the count of '<', so count children
        // give count + 3; 61 gives 64.
        std::string children;

        for (int i = 0; i < count; ++i)
            children += "<a/>";

        return StateBlocks::document ("<MYPLUGINSETTINGS vlEnable=\"0\">" + children + "</MYPLUGINSETTINGS>");
    };

    auto nested = [] (int depth) {
        // Opening tags only, never closed, so the text is both deeply nested and unterminated.
        std::string text = "<MYPLUGINSETTINGS vlEnable=\"0\">";

        for (int i = 0; i < depth; ++i)
            text += "<a>";

        return text;
    };

    // The first 100 bytes, which stop inside the element's attribute list.
    const auto cutText = fullText.substr (0, 100);
    const auto accentText = doc ("vlEnable=\"0\" note=\"\xC3\xA9\"");
    // Keeps the text up to and including the first byte of a two-byte UTF-8 character, so the cut
    // falls inside it.
    const auto accentCut = accentText.substr (0, accentText.find ('\xC3') + 1);

    std::vector<Row> rows;
    // Header faults first: the two short blocks hold no room for the text they claim, and the two
    // large length fields read as negative as a signed 32-bit int.
    rows.push_back ({ "empty block", {}, {} });
    rows.push_back ({ "eight bytes", StateBlocks::makeBlock ("", 188, false), {} });
    rows.push_back ({ "nine bytes", StateBlocks::makeBlock ("<", 1, false), {} });
    rows.push_back ({ "length field 0", StateBlocks::makeBlock (fullText, 0), {} });
    rows.push_back ({ "length field 0x80000000", StateBlocks::makeBlock (fullText, 0x80000000u), {} });
    rows.push_back ({ "length field 0xFFFFFFFF", StateBlocks::makeBlock (fullText, 0xFFFFFFFFu), {} });
    rows.push_back ({ "wrong magic",
                      StateBlocks::makeBlock (fullText, static_cast<std::uint32_t> (fullText.size()), true, 0x21324357),
                      {} });
    rows.push_back ({ "not XML", StateBlocks::makeBlock ("vlEnable=0 vlNormal=0"), {} });
    rows.push_back ({ "other tag", StateBlocks::makeBlock (StateBlocks::document ("<OTHERSETTINGS vlEnable=\"0\"/>")), {} });
    // The tag name matches whatever its letter case, while the next row shows attribute names do
    // not.
    rows.push_back ({ "lower-case tag", StateBlocks::makeBlock (StateBlocks::document ("<mypluginsettings vlEnable=\"0\"/>")), { { 0, 0.0f } } });
    rows.push_back ({ "attribute in other letter case", StateBlocks::makeBlock (doc ("VLENABLE=\"0\" vlenable=\"0\"")), {} });
    rows.push_back ({ "only Type A", StateBlocks::makeBlock (doc ("vlTypeA=\"1\"")), { { 2, 1.0f } } });
    // Normal and SoloR are left out of the expectation because start already holds 1 there.
    rows.push_back ({ "all three characters and both solos on",
                      StateBlocks::makeBlock (doc ("vlNormal=\"1\" vlTypeA=\"1\" vlTypeN=\"1\" vlSoloL=\"1\" vlSoloR=\"1\"")),
                      { { 2, 1.0f }, { 3, 1.0f }, { 4, 1.0f } } });
    rows.push_back ({ "full document", StateBlocks::makeBlock (fullText), fullChanges });

    // A switch is on for any text that reads as a nonzero number, NaN, infinity and a leading
    // space included, and off for zero or for text that reads as no number.
    for (auto* text : { "1", "0.4", "nan", "2", "-1", "inf", " 1" })
        rows.push_back (switchRow ("vlTypeN", 3, text, 1.0f));

    for (auto* text : { "0", "abc", "true", "", "0.0" })
        rows.push_back (switchRow ("vlEnable", 0, text, 0.0f));

    // Faders clamp to 0..1 and snap to thousandths, so 0.1234 loads as 0.123 and 0.1236 as 0.124;
    // unreadable text counts as 0, and NaN leaves the fader as it was.
    rows.push_back (faderRow ("1.5", { { 8, 1.0f } }));
    rows.push_back (faderRow ("-3", { { 8, 0.0f } }));
    rows.push_back (faderRow ("0.1234", { { 8, 0.123f } }));
    rows.push_back (faderRow ("0.1236", { { 8, 0.124f } }));
    rows.push_back (faderRow ("inf", { { 8, 1.0f } }));
    rows.push_back (faderRow ("-inf", { { 8, 0.0f } }));
    rows.push_back (faderRow ("abc", { { 8, 0.0f } }));
    rows.push_back (faderRow ("1e300", { { 8, 1.0f } }));
    rows.push_back (faderRow ("1e308", { { 8, 1.0f } }));
    rows.push_back (faderRow ("1e-999999999", { { 8, 0.0f } }));
    rows.push_back (faderRow ("nan", {}));
    rows.push_back (faderRow ("-nan", {}));

    // JUCE's number reader overflows on an exponent beyond 2147483647 in a value the loader reads;
    // such a value ignores the whole state, and nothing else does.
    auto readRow = [&doc] (const std::string& attributes, std::map<int, float> changes) {
        return Row { attributes, StateBlocks::makeBlock (doc ("vlEnable=\"0\" " + attributes)), std::move (changes) };
    };

    // Each of these documents also switches Enable off, so an empty expectation shows the whole
    // block was dropped, not just the odd value.
    const std::map<int, float> enableOnly { { 0, 0.0f } };
    auto withSide = [&enableOnly] (float side) { auto changes = enableOnly; changes[8] = side; return changes; };

    rows.push_back (readRow ("vlSide=\"0.5E-0000000001\"", withSide (0.05f)));
    rows.push_back (readRow ("vlSide=\"5e-000000000000000000000000001\"", withSide (0.5f)));
    rows.push_back (readRow ("vlSide=\"1e-2147483647\"", withSide (0.0f)));
    rows.push_back (readRow ("vlSide=\"1e2147483647\"", withSide (1.0f)));
    // Nineteen mantissa digits with exponent 2147483646 still load, while 2147483647 with the same
    // digits further down drops the block.
    rows.push_back (readRow ("vlSide=\"1234567890123456789e2147483646\"", withSide (1.0f)));
    // Reading stops at the first character that cannot continue a number, so an exponent after
    // letters, a bare point or a space is never read.
    rows.push_back (readRow ("vlSide=\"abc1e12345678901\"", withSide (0.0f)));
    rows.push_back (readRow ("vlSide=\".e12345678901\"", withSide (0.0f)));
    rows.push_back (readRow ("vlSide=\"0.5 e12345678901\"", withSide (0.5f)));
    // Overlong exponents in attributes the loader does not read, in an upper-case name or in a
    // child element change nothing.
    rows.push_back (readRow ("note=\"e1234567890\"", enableOnly));
    rows.push_back (readRow ("note=\"1e12345678901\"", enableOnly));
    rows.push_back (readRow ("VLSIDE=\"1e12345678901\"", enableOnly));
    rows.push_back ({ "an overlong exponent in a child element",
                      StateBlocks::makeBlock (StateBlocks::document ("<MYPLUGINSETTINGS vlEnable=\"0\">"
                                                                     "<a vlSide=\"1e12345678901\"/></MYPLUGINSETTINGS>")),
                      enableOnly });
    // One past the limit in either direction, or an overflowing exponent on a switch, in Output or
    // behind a character reference, drops the whole block.
    rows.push_back (readRow ("vlSide=\"1e2147483648\"", {}));
    rows.push_back (readRow ("vlSide=\"1e-2147483648\"", {}));
    rows.push_back (readRow ("vlSide=\"1e3084444444\"", {}));
    rows.push_back (readRow ("vlSide=\"0.5E-000000000012345678901\"", {}));
    rows.push_back (readRow ("vlSide=\"1234567890123456789e2147483647\"", {}));
    rows.push_back (readRow ("vlOutput=\" -1E+12345678901\"", {}));
    rows.push_back (readRow ("vlTypeA=\"1e3084444444\"", {}));
    // The reference decodes to the digit 1, so the value read is 1e12345678901.
    rows.push_back (readRow ("vlSide=\"1e&#x31;2345678901\"", {}));

    // No terminator and a length field claiming the full size, so these blocks end inside the text
    // or inside a character and load nothing.
    rows.push_back ({ "length field larger than the data, cut inside the text",
                      StateBlocks::makeBlock (cutText, static_cast<std::uint32_t> (fullText.size()), false),
                      {} });
    rows.push_back ({ "length field larger than the data, cut inside a character",
                      StateBlocks::makeBlock (accentCut, static_cast<std::uint32_t> (accentText.size()), false),
                      {} });
    rows.push_back ({ "length field larger than the data, tag cut inside a character",
                      StateBlocks::makeBlock ("<m\xED", 59, false),
                      {} });
    // Broken UTF-8 anywhere in the text drops the block, while complete two-, three- and four-byte
    // sequences load.
    rows.push_back ({ "a character cut short before the end of the text",
                      StateBlocks::makeBlock (doc ("vlEnable=\"0\" note=\"\xE2\x82\"")),
                      {} });
    rows.push_back ({ "a stray continuation byte",
                      StateBlocks::makeBlock (doc ("vlEnable=\"0\" note=\"\x80\"")),
                      {} });
    rows.push_back ({ "well-formed multi-byte characters",
                      StateBlocks::makeBlock (doc ("note=\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5\" vlEnable=\"0\"")),
                      { { 0, 0.0f } } });
    // Comments and CDATA sections load, around and inside the element, but a processing
    // instruction followed by text, a document type, an unknown or cut-off entity, or a lone
    // ampersand drops the block.
    rows.push_back ({ "children and a comment",
                      StateBlocks::makeBlock (StateBlocks::document ("<!-- saved --><MYPLUGINSETTINGS vlEnable=\"0\">"
                                                                     "<child/></MYPLUGINSETTINGS>")),
                      { { 0, 0.0f } } });
    rows.push_back ({ "a comment and a character section inside the element",
                      StateBlocks::makeBlock (StateBlocks::document ("<MYPLUGINSETTINGS vlEnable=\"0\"><!-- a -->"
                                                                     "<![CDATA[b]]></MYPLUGINSETTINGS>")),
                      { { 0, 0.0f } } });
    rows.push_back ({ "a processing instruction followed by text inside the element",
                      StateBlocks::makeBlock (StateBlocks::document ("<MYPLUGINSETTINGS vlEnable=\"0\"><?x?>text"
                                                                     "</MYPLUGINSETTINGS>")),
                      {} });
    rows.push_back ({ "a document type with a self-referring entity",
                      StateBlocks::makeBlock (StateBlocks::document ("<!DOCTYPE s [<!ENTITY a \"&xa;\">]>"
                                                                     "<MYPLUGINSETTINGS vlEnable=\"0\">&a;</MYPLUGINSETTINGS>")),
                      {} });
    rows.push_back ({ "a character reference cut off by the end of the text",
                      StateBlocks::makeBlock (StateBlocks::document ("<MYPLUGINSETTINGS vlEnable=\"0\">&#x")),
                      {} });
    rows.push_back ({ "hexadecimal digits cut off by the end of the text",
                      StateBlocks::makeBlock (StateBlocks::document ("<MYPLUGINSETTINGS vlEnable=\"0\">&#xAB")),
                      {} });
    rows.push_back ({ "an unknown entity whose name is markup",
                      StateBlocks::makeBlock ("<m>&<c>&#x;", 0x0005043Bu, false),
                      {} });
    rows.push_back ({ "an unknown entity",
                      StateBlocks::makeBlock (doc ("vlEnable=\"&zero;\"")),
                      {} });
    rows.push_back ({ "an ampersand on its own",
                      StateBlocks::makeBlock (doc ("vlEnable=\"0\" note=\"a & b\"")),
                      {} });
    // vlEnable written as the reference &#x30; decodes to 0 and switches Enable off.
    rows.push_back ({ "predefined entities and character references",
                      StateBlocks::makeBlock (doc ("note=\"&amp;&quot;&apos;&lt;&gt;&#48;&#x30;&#X3a;\" vlEnable=\"&#x30;\"")),
                      { { 0, 0.0f } } });
    // Sixty-one children give 64 '<' and load; one more gives 65 and the block is dropped.
    rows.push_back ({ "64 '<' in the text", StateBlocks::makeBlock (withChildren (61)), { { 0, 0.0f } } });
    rows.push_back ({ "65 '<' in the text", StateBlocks::makeBlock (withChildren (62)), {} });
    rows.push_back ({ "elements nested 100000 deep", StateBlocks::makeBlock (nested (100000)), {} });
    // A length field beyond the data is accepted when the whole text and its terminator are there.
    rows.push_back ({ "length field larger than the data, whole document present",
                      StateBlocks::makeBlock (fullText, 0x7FFFFFFFu), fullChanges });
    // Three bytes short cuts off the quote and '/>' that close the element, leaving it malformed.
    rows.push_back ({ "length field shorter than the text",
                      StateBlocks::makeBlock (fullText, static_cast<std::uint32_t> (fullText.size()) - 3),
                      {} });
    // The length covers the zero byte and the eight bytes after it, yet the text ends at the zero
    // byte, so the garbage is never parsed.
    rows.push_back ({ "text ends at a zero byte",
                      StateBlocks::makeBlock (fullText + std::string (1, '\0') + "<garbage",
                                              static_cast<std::uint32_t> (fullText.size()) + 9),
                      fullChanges });

    VorlithAudioProcessor processor;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);

        setValues (processor, start);
        // Attached after setValues so the reset to start is not logged.
        ParameterChangeLog log (processor);

        // An exact-size heap copy, so that a read past the end shows under AddressSanitizer.
        std::vector<char> bytes (static_cast<const char*> (row.block.getData()),
                                 static_cast<const char*> (row.block.getData()) + row.block.getSize());
        // An empty row passes a null pointer with size zero.
        processor.setStateInformation (bytes.empty() ? nullptr : bytes.data(), static_cast<int> (bytes.size()));

        auto expected = start;

        for (const auto& [index, value] : row.changes)
            expected[static_cast<size_t> (index)] = value;

        const auto actual = valuesOf (processor);

        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_FLOAT_EQ (actual[i], expected[i]) << "parameter " << i;

        std::map<int, float> notified;

        for (const auto& [index, value] : log.changes)
        {
            // A load must announce each parameter at most once.
            EXPECT_EQ (notified.count (index), 0u) << "parameter " << index << " notified twice";
            notified[index] = value;
        }

        std::map<int, float> expectedNotified;

        // Only parameters whose loaded value differs from start should be announced; setting a
        // parameter to the value it already holds stays silent.
        for (const auto& [index, value] : row.changes)
            if (value != start[static_cast<size_t> (index)])
                expectedNotified[index] = expected[static_cast<size_t> (index)];

        EXPECT_EQ (notified.size(), expectedNotified.size());

        for (const auto& [index, value] : expectedNotified)
            EXPECT_FLOAT_EQ (notified[index], value) << "parameter " << index;
    }
}

TEST (SavedState, IgnoresHostileSizes)
{
    const auto block = StateBlocks::makeBlock (StateBlocks::document ("<MYPLUGINSETTINGS vlEnable=\"0\"/>"));

    VorlithAudioProcessor processor;

    // Negative sizes, INT_MIN included, zero, and 8, which covers only the header, must all leave
    // the processor untouched although the block itself is valid.
    for (int size : { -1, -197, std::numeric_limits<int>::min(), 0, 8 })
    {
        SCOPED_TRACE (size);
        ParameterChangeLog log (processor);
        processor.setStateInformation (block.getData(), size);
        EXPECT_TRUE (log.changes.empty());
        // Enable is on by default and the block would switch it off, so still on means nothing
        // loaded.
        EXPECT_TRUE (processor.enableParam->get());
    }
}

TEST (SavedState, NotANumberNeverReachesAFader)
{
    VorlithAudioProcessor processor;
    *processor.sideParam = 0.3f;
    *processor.outputParam = 0.7f;

    restore (processor, StateBlocks::makeBlock (StateBlocks::document ("<MYPLUGINSETTINGS vlSide=\"nan\" vlOutput=\"NaN\"/>")));

    EXPECT_FLOAT_EQ (processor.sideParam->get(), 0.3f);
    EXPECT_FLOAT_EQ (processor.outputParam->get(), 0.7f);
    // A rejected NaN cannot come back out through the writer either.
    EXPECT_EQ (StateBlocks::textOf (save (processor)).find ("nan"), std::string::npos);
}
