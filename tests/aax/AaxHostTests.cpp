/*
 * Loads the built AAX library once per process and drives its exported entry points with a
 * recording host, comparing every descriptor call it makes against literal transcripts.
 * fullTranscript and componentLines spell out what one successful registration produces, mono
 * component first and stereo second, and without derives the variants for hosts lacking an
 * interface. The AaxHost fixture starts the library with its own fresh host before each test and
 * shuts it down after. Other tests inject failures through the host's interceptor, answer code and
 * missing services, then check the result code, the trace lines and that acquired feature
 * properties are released.
 */
#include "AaxExceptions.h"
#include "AaxLibrary.h"
#include "RecordingHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace
{
    using vorlith::aax::PluginDefinition;

    // Static so the library is loaded once and shared by every test; its startup state carries
    // from one test to the next, which is why the fixture pairs each startup with a shutdown.
    AaxLibrary& library()
    {
        static AaxLibrary aax (VORLITH_AAX_LIBRARY);
        return aax;
    }

    // Same big-endian packing as the description tests, unsigned here; characters go through
    // unsigned char so high ones do not sign-extend.
    std::uint32_t fourCharacterCode (const char (&code)[5])
    {
        std::uint32_t value = 0;

        for (int i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char> (code[i]);

        return value;
    }

    // Formats a property line the way the recording host writes it, so expected and recorded lines
    // compare as plain strings.
    std::string property (int id, std::uint32_t value)
    {
        return "addProperty " + std::to_string (id) + " " + recording::hex (value);
    }

    std::vector<std::string> componentLines (std::uint32_t stemFormat, const char (&nativeId)[5], const char (&audioSuiteId)[5])
    {
        // The same stem format goes into both properties 51 and 52; only the stem format and the
        // two per-layout IDs differ between components.
        return {
            "newComponentDescriptor",
            "addAudioIn 0",
            "addAudioOut 1",
            "addAudioBufferLength 2",
            "addDataInPort 3 size 4 type 1",
            "addPrivateData 6 size 8",
            "addPrivateData 7 size 4",
            "addPrivateData 8 size 8",
            "newPropertyMap",
            property (11, fourCharacterCode ("Manu")),
            property (12, fourCharacterCode ("Zwpx")),
            property (60, 1),
            property (51, stemFormat),
            property (52, stemFormat),
            property (151, 0),
            property (13, fourCharacterCode (nativeId)),
            property (14, fourCharacterCode (audioSuiteId)),
            property (304, 1),
            property (309, 1),
            "addPrivateData 9 size 8",
            "addProcessProcNative",
            "addComponent",
        };
    }

    /** Everything a host with a description interface sees of a successful registration. */
    std::vector<std::string> fullTranscript()
    {
        // The library fetches the description host and the stem-format feature properties before
        // it creates the descriptor.
        std::vector<std::string> lines {
            "getDescriptionHost",
            "acquireFeatureProperties aax.stem-formats",
            "newDescriptor",
            "addName Vorlith",
            "addCategory 512",
            "addProcPtr 1",
            "addProcPtr 0",
        };

        // Mono then stereo, the only two layouts the processor accepts.
        for (const auto& component : { componentLines (0x1, "jcbb", "jybb"), componentLines (0x10002, "jccc", "jycc") })
            lines.insert (lines.end(), component.begin(), component.end());

        // The feature properties are released only after the effect is added, and
        // getPluginDefinition comes last, once the whole description is done.
        for (const char* line : { "addEffect com.quarnet-audio.Vorlith",
                                  "setManufacturerName QUARNET-AUDIO",
                                  "addPackageName Vorlith",
                                  "addPackageName Vorlith",
                                  "setPackageVersion 0x10005",
                                  "FeatureInfo::release",
                                  "getPluginDefinition" })
            lines.emplace_back (line);

        return lines;
    }

    std::vector<std::string> without (std::vector<std::string> lines, const std::vector<std::string>& removed)
    {
        // Erase-remove drops every copy of each given line; the list is taken by value so the
        // caller's copy stays whole.
        for (const auto& line : removed)
            lines.erase (std::remove (lines.begin(), lines.end(), line), lines.end());

        return lines;
    }

    using TraceLines = std::vector<std::pair<std::int32_t, std::string>>;

    // The AAX_CheckedResult line is traced at the normal priority and the caught-exception line at
    // the high one, as the expected trace lines below show.
    constexpr std::int32_t normalPriority = 0x4000000;
    constexpr std::int32_t highPriority = 0x8000000;

    class AaxHost : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // ASSERT in SetUp ends the test when startup fails, so no registration runs against an
            // unconnected library.
            ASSERT_EQ (library().startup (&host), 0);
        }

        void TearDown() override
        {
            EXPECT_EQ (library().shutdown (&host), 0);
        }

        std::int32_t registerPlugin()
        {
            // The library writes the definition pointer through the address passed; tests read
            // pluginDefinition afterwards to see whether it was set or cleared.
            return library().registerPlugin (&host, &pluginDefinition);
        }

        recording::Host host;
        PluginDefinition* pluginDefinition = nullptr;
    };
}

TEST_F (AaxHost, ReceivesTheWholeDescription)
{
    ASSERT_EQ (registerPlugin(), 0);

    EXPECT_EQ (host.transcript.lines, fullTranscript());
    EXPECT_EQ (pluginDefinition, &host.collection.pluginDefinition);
    EXPECT_TRUE (host.traceServices.lines.empty());
    // The feature properties are acquired once and released once per registration.
    EXPECT_EQ (host.collection.descriptionHost.acquired, 1);
    EXPECT_EQ (host.collection.descriptionHost.released, 1);

    ASSERT_EQ (host.collection.effects.size(), 1u);
    const auto& effect = *host.collection.effects[0].second;
    EXPECT_EQ (host.collection.effects[0].first, "com.quarnet-audio.Vorlith");
    ASSERT_EQ (host.collection.descriptors.size(), 1u);
    EXPECT_EQ (&effect, host.collection.descriptors[0].get());

    // The GUI's creation routine first, then that of the parameters and processing.
    ASSERT_EQ (effect.procPtrs.size(), 2u);
    EXPECT_EQ (effect.procPtrs[0].first, 1);
    EXPECT_EQ (effect.procPtrs[1].first, 0);
    EXPECT_NE (effect.procPtrs[0].second, nullptr);
    EXPECT_NE (effect.procPtrs[1].second, nullptr);
    // Both routines must be present and distinct.
    EXPECT_NE (effect.procPtrs[0].second, effect.procPtrs[1].second);

    ASSERT_EQ (effect.components.size(), 2u);
    std::vector<std::int32_t> nativeIds;

    for (const auto* component : effect.components)
    {
        ASSERT_EQ (component->propertyMaps.size(), 1u);
        EXPECT_NE (component->processRoutine, nullptr);
        // Each component has one property map, and it is the one used as its processing
        // properties.
        EXPECT_EQ (component->processProperties, component->propertyMaps[0].get());

        for (const auto& [id, value] : component->propertyMaps[0]->properties)
            if (id == 13)
                nativeIds.push_back (value);
    }

    // One native ID per component; the mono and stereo components must not share it.
    ASSERT_EQ (nativeIds.size(), 2u);
    EXPECT_NE (nativeIds[0], nativeIds[1]);
}

TEST_F (AaxHost, HostWithoutDescriptionInterfaceReceivesTheSameDescription)
{
    // Without the description interface the feature-property lines drop out and everything else
    // stays the same.
    host.collection.hasDescriptionHost = false;

    ASSERT_EQ (registerPlugin(), 0);

    EXPECT_EQ (host.transcript.lines,
               without (fullTranscript(), { "acquireFeatureProperties aax.stem-formats", "FeatureInfo::release" }));
    EXPECT_EQ (host.collection.descriptionHost.acquired, 0);
    EXPECT_TRUE (host.traceServices.lines.empty());
}

TEST_F (AaxHost, EveryRegistrationDescribesTheEffectAnew)
{
    for (int round = 0; round < 3; ++round)
    {
        // Lines are cleared each round so each comparison covers one registration; the collection
        // is not reset, so effects add up to three.
        host.transcript.lines.clear();
        ASSERT_EQ (registerPlugin(), 0);
        EXPECT_EQ (host.transcript.lines, fullTranscript());
    }

    EXPECT_EQ (host.collection.effects.size(), 3u);
    EXPECT_EQ (library().canUnloadNow(), 0);
}

TEST_F (AaxHost, ErrorsFromAddingTheDescriptionAreIgnored)
{
    // Every recorded call now answers with this error, yet registration reports success and traces
    // nothing, so those answers are not acted on.
    host.transcript.answer = -20001;

    EXPECT_EQ (registerPlugin(), 0);
    EXPECT_EQ (host.transcript.lines, fullTranscript());
    EXPECT_TRUE (host.traceServices.lines.empty());
}

TEST_F (AaxHost, TraceLinesAreCutToTheirBuffer)
{
    const std::string longText (2000, 'x');
    // Throwing while the name is added makes the library catch an AnyError carrying 2000
    // characters.
    host.transcript.interceptor = [&longText] (const std::string& line) {
        if (line == "addName Vorlith")
            throw vorlith::aax::AnyError (longText);
    };

    EXPECT_EQ (registerPlugin(), -20042);

    const std::string prefix = "AAXRegisterPlugin exception caught: ";
    ASSERT_EQ (host.traceServices.lines.size(), 1u);
    // The traced line keeps 511 characters in all: the 36-character prefix plus the first 475
    // characters of the message.
    EXPECT_EQ (host.traceServices.lines[0].second, prefix + longText.substr (0, 511 - prefix.size()));
}

TEST_F (AaxHost, NoEffectDescriptorGivesNullObjectAndDescribesNothing)
{
    host.collection.givesDescriptor = false;
    pluginDefinition = &host.collection.pluginDefinition;

    // Without an effect descriptor the run stops right after newDescriptor, but the feature
    // properties are still released and both trace lines appear.
    EXPECT_EQ (registerPlugin(), -20004);

    EXPECT_EQ (host.transcript.lines, (std::vector<std::string> { "getDescriptionHost",
                                                                  "acquireFeatureProperties aax.stem-formats",
                                                                  "newDescriptor",
                                                                  "FeatureInfo::release" }));
    EXPECT_TRUE (host.collection.effects.empty());
    EXPECT_EQ (host.traceServices.lines,
               (TraceLines { { normalPriority, "AAX_CheckedResult - throwing AAX_ERROR_NULL_OBJECT (-20004)" },
                             { highPriority, "AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)" } }));
}

TEST_F (AaxHost, NoPluginDefinitionInterfaceGivesNullObject)
{
    host.collection.givesPluginDefinition = false;
    // Starts non-null so the check below shows the library clears it on failure.
    pluginDefinition = &host.collection.pluginDefinition;

    EXPECT_EQ (registerPlugin(), -20004);

    EXPECT_EQ (pluginDefinition, nullptr);
    // The whole description is recorded before getPluginDefinition fails.
    EXPECT_EQ (host.transcript.lines, fullTranscript());
    EXPECT_EQ (host.traceServices.lines,
               (TraceLines { { normalPriority, "AAX_CheckedResult - throwing AAX_ERROR_NULL_OBJECT (-20004)" },
                             { highPriority, "AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)" } }));
}

TEST_F (AaxHost, NoCollectionGivesNullObject)
{
    host.hasCollection = false;

    // With no collection at all, the result and the pair of trace lines match the other
    // null-object cases.
    EXPECT_EQ (registerPlugin(), -20004);
    EXPECT_EQ (host.traceServices.lines.size(), 2u);
}

TEST_F (AaxHost, MissingComponentDescriptorLeavesThatComponentOut)
{
    struct Case
    {
        int componentsToGive;
        std::vector<std::uint32_t> stemFormats;
    };

    for (const auto& [componentsToGive, stemFormats] : { Case { 0, {} }, Case { 1, { 0x1 } } })
    {
        // A host of its own, not the fixture's, so each case starts with an empty collection.
        recording::Host limitedHost;
        PluginDefinition* definition = nullptr;

        // The effect descriptor is created inside the run; limit it once it exists.
        limitedHost.transcript.interceptor = [&limitedHost, limit = componentsToGive] (const std::string& line) {
            // addName Vorlith comes right after newDescriptor, so back() is the descriptor this
            // run created.
            if (line == "addName Vorlith")
                limitedHost.collection.descriptors.back()->componentsToGive = limit;
        };

        ASSERT_EQ (library().registerPlugin (&limitedHost, &definition), 0);

        ASSERT_EQ (limitedHost.collection.effects.size(), 1u);
        const auto& components = limitedHost.collection.effects[0].second->components;
        // A limit of 0 leaves no components and a limit of 1 keeps only mono, the first asked for.
        ASSERT_EQ (components.size(), stemFormats.size());

        for (size_t i = 0; i < components.size(); ++i)
            EXPECT_EQ (components[i]->propertyMaps[0]->properties[3], (std::pair<std::int32_t, std::int32_t> (51, static_cast<std::int32_t> (stemFormats[i]))));

        // Both components are still requested; only those the host gives are described, and
        // registration still succeeds.
        EXPECT_EQ (std::count (limitedHost.transcript.lines.begin(), limitedHost.transcript.lines.end(), "newComponentDescriptor"), 2);
        EXPECT_EQ (definition, &limitedHost.collection.pluginDefinition);
    }
}

TEST_F (AaxHost, NothingThrownInsideEscapes)
{
    struct Case
    {
        const char* name;
        std::function<void()> raise;
        std::int32_t result;
        std::string traced;
    };

    // A ResultError keeps its own code; every other exception becomes -20042, traced with its
    // message, or with "unknown" for a thrown int.
    const Case cases[] = {
        { "result error", [] { throw vorlith::aax::ResultError (-20017); }, -20017,
          "AAXRegisterPlugin exception caught: AAX result (-20017)" },
        { "AAX error", [] { throw vorlith::aax::AnyError ("descriptor lost"); }, -20042,
          "AAXRegisterPlugin exception caught: descriptor lost" },
        { "standard exception", [] { throw std::runtime_error ("out of room"); }, -20042,
          "AAXRegisterPlugin exception caught: out of room" },
        { "anything else", [] { throw 7; }, -20042,
          "AAXRegisterPlugin exception caught: unknown" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // Thrown while the temporary processor exists, from inside the description.
        for (const char* thrownAt : { "addName Vorlith", "addComponent", "addEffect com.quarnet-audio.Vorlith" })
        {
            SCOPED_TRACE (thrownAt);
            host.transcript.lines.clear();
            host.traceServices.lines.clear();
            host.collection.descriptionHost.acquired = host.collection.descriptionHost.released = 0;

            // The lambda holds c by reference; c outlives this inner loop, and the interceptor is
            // replaced each round.
            host.transcript.interceptor = [&c, at = std::string (thrownAt)] (const std::string& line) {
                if (line == at)
                    c.raise();
            };

            EXPECT_EQ (registerPlugin(), c.result);
            // Unlike the null-object cases, only the high-priority line is traced.
            EXPECT_EQ (host.traceServices.lines, (TraceLines { { highPriority, c.traced } }));
            EXPECT_EQ (host.collection.descriptionHost.released, host.collection.descriptionHost.acquired);
            // Even when thrown at addEffect, the feature properties are released, and that release
            // is the last recorded line.
            EXPECT_EQ (host.transcript.lines.back(), "FeatureInfo::release");
        }
    }

    // With the interceptor gone, a clean registration must give the full transcript again, showing
    // no throw left state behind.
    host.transcript.interceptor = nullptr;
    host.transcript.lines.clear();
    EXPECT_EQ (registerPlugin(), 0);
    EXPECT_EQ (host.transcript.lines, fullTranscript());
}

TEST (AaxHostServices, WithoutTraceServicesNothingIsTraced)
{
    recording::Host silentHost;
    // Without trace services the failed registration must not trace at all.
    silentHost.hasTrace = false;
    silentHost.collection.givesDescriptor = false;
    PluginDefinition* definition = nullptr;

    ASSERT_EQ (library().startup (&silentHost), 0);
    EXPECT_EQ (library().registerPlugin (&silentHost, &definition), -20004);
    EXPECT_EQ (library().shutdown (&silentHost), 0);
    EXPECT_TRUE (silentHost.traceServices.lines.empty());

    // A host that never started the library up is not traced to either.
    recording::Host unstartedHost;
    unstartedHost.collection.givesDescriptor = false;
    EXPECT_EQ (library().registerPlugin (&unstartedHost, &definition), -20004);
    EXPECT_TRUE (unstartedHost.traceServices.lines.empty());
}

TEST (AaxHostServices, StartupConnectsTheFirstHostOnly)
{
    recording::Host first, second;
    second.collection.givesDescriptor = false;
    PluginDefinition* definition = nullptr;

    ASSERT_EQ (library().startup (&first), 0);
    ASSERT_EQ (library().startup (&second), 0);
    EXPECT_EQ (library().registerPlugin (&second, &definition), -20004);
    EXPECT_EQ (library().shutdown (&second), 0);

    // The second host's failed registration traces to the first host, the one the first startup
    // connected, so first gets both lines and second none.
    EXPECT_EQ (first.traceServices.lines.size(), 2u);
    EXPECT_TRUE (second.traceServices.lines.empty());
}

TEST (AaxExports, AnswerAsSpecified)
{
    auto& aax = library();
    recording::Host host;
    int sentinel = 0;

    // The out-pointers start non-null so the checks show the library writes null into them.
    void* component = &sentinel;
    EXPECT_EQ (aax.registerComponent (&host, 0, &component), 0);
    EXPECT_EQ (component, nullptr);

    void* factory = &sentinel;
    const vorlith::aax::Uid anyId {};
    EXPECT_EQ (aax.getClassFactory (&host, &anyId, &anyId, &factory), -20009);
    EXPECT_EQ (factory, nullptr);

    EXPECT_EQ (aax.canUnloadNow(), 0);

    std::uint64_t version = 0;
    EXPECT_EQ (aax.getSdkVersion (&version), 0);
    // getSdkVersion returns 0 and writes this fixed value; given a null pointer it returns -20004.
    EXPECT_EQ (version, 0x10000u);
    EXPECT_EQ (aax.getSdkVersion (nullptr), -20004);

    // registerComponent and getClassFactory accept null out-pointers with their usual results,
    // while registerPlugin rejects a null definition pointer or a null host.
    EXPECT_EQ (aax.registerComponent (&host, 0, nullptr), 0);
    EXPECT_EQ (aax.getClassFactory (&host, &anyId, &anyId, nullptr), -20009);
    EXPECT_EQ (aax.registerPlugin (&host, nullptr), -20004);
    EXPECT_EQ (aax.registerPlugin (nullptr, nullptr), -20004);
}

TEST (AaxExports, ShowNothingButTheAcfExports)
{
    // Neither JUCE's plugin factory nor the library's internal registration functions, plain or
    // mangled, may be visible as exports.
    for (const char* symbol : { "createPluginFilter", "_Z18createPluginFilterv",
                                "_ZN7vorlith3aax17AAXRegisterPluginEPNS0_4HostEPPNS0_16PluginDefinitionE",
                                "_ZN7vorlith3aax21GetEffectDescriptionsERNS0_10CollectionE" })
        EXPECT_FALSE (library().exports (symbol)) << symbol;
}
