/*
 * Loads the built VST3 bundle through LoadedBundle and checks what a host reads from it. This
 * covers the exported module functions, the maker's identity in the factory record and a class
 * list of exactly the effect component and its controller. It also checks every field of the three
 * class-info record forms and which class and interface pairs createInstance accepts. Finally it
 * checks that bad indices are refused and that each GetPluginFactory call gives a new factory,
 * even from eight threads at once. Records are filled with garbage before each query, so a text
 * field is checked byte by byte up to its end.
 */
#include "support/LoadedBundle.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/vsttypes.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;

namespace
{
    using IdBytes = std::array<unsigned char, 16>;

    // The vendor text that every factory record and class record must carry exactly.
    const std::string vendor = "QUARNET-AUDIO";
    // The website and the mail host come from compile-time definitions, so these strings follow
    // whatever the build was configured with.
    const std::string website = VORLITH_MAKER_WEBSITE;
    const std::string email = std::string ("support@") + VORLITH_MAKER_HOST;

    /** The VST2-derived class ID in the order of its text form: "VS", the kind letter, the
        VST 2 unique ID and the plug-in name's first nine characters in small letters. */
    IdBytes vst2DerivedId (char kind, const std::string& uniqueId, const std::string& name)
    {
        // Zero-initialised, so bytes past a short name stay 0. A seven-character name, for
        // example, fills bytes 7 to 13 and leaves bytes 14 and 15 zero.
        IdBytes id {};
        id[0] = 'V';
        id[1] = 'S';
        id[2] = static_cast<unsigned char> (kind);

        // Reads exactly four characters, so uniqueId must be at least four long.
        for (size_t i = 0; i < 4; ++i)
            id[3 + i] = static_cast<unsigned char> (uniqueId[i]);

        for (size_t i = 0; i < 9 && i < name.size(); ++i)
        {
            auto c = static_cast<unsigned char> (name[i]);
            // Only ASCII A to Z are lowered. Every other byte is copied unchanged.
            id[7 + i] = (c >= 'A' && c <= 'Z') ? static_cast<unsigned char> (c - 'A' + 'a') : c;
        }

        return id;
    }

    /** The same ID in the byte order of a Windows COM GUID. */
    IdBytes windowsOrder (IdBytes id)
    {
        // Reverses the first four-byte field and each of the next two two-byte fields, which is
        // the little-endian layout of a GUID's first three fields. The last eight bytes keep their
        // order.
        std::swap (id[0], id[3]);
        std::swap (id[1], id[2]);
        std::swap (id[4], id[5]);
        std::swap (id[6], id[7]);
        return id;
    }

    IdBytes toBytes (const TUID id)
    {
        IdBytes bytes;
        // A TUID is 16 bytes. Copying it into std::array lets tests compare it with == and print
        // it on failure.
        std::memcpy (bytes.data(), id, bytes.size());
        return bytes;
    }

    std::string textForm (const TUID id)
    {
        // 33 bytes hold the 32 hex digits and a terminating zero. The braces zero the buffer
        // first.
        char8 text[33] {};
        FUID::fromTUID (id).toString (text);
        return text;
    }

    template <size_t width>
    void expectText (const char8 (&field)[width], const std::string& text)
    {
        // The text must leave room for at least one zero byte. A 64-byte field, for example, can
        // take at most 63 characters.
        ASSERT_LT (text.size(), width);
        EXPECT_EQ (std::string (field, text.size()), text);

        // Every byte after the text must be zero, not only the first one. A record that the
        // plug-in fills only in part therefore keeps 0x55 bytes and fails here.
        for (size_t i = text.size(); i < width; ++i)
            EXPECT_EQ (field[i], 0) << "byte " << i << " after \"" << text << "\"";
    }

    template <size_t width>
    void expectText (const char16 (&field)[width], const std::string& text)
    {
        ASSERT_LT (text.size(), width);

        // Each char is widened to one UTF-16 unit, so this comparison only holds for single-byte
        // characters. Every unit up to the width is checked, including the padding.
        for (size_t i = 0; i < width; ++i)
            EXPECT_EQ (field[i], i < text.size() ? char16 (text[i]) : char16 (0)) << "unit " << i;
    }

    /** Fills a record the plug-in is to fill, so that bytes it leaves alone stand out. */
    template <typename Record>
    void fillWithGarbage (Record& record)
    {
        // Any byte the plug-in leaves alone stays 0x55, which is not zero, so it fails the padding
        // checks in expectText.
        std::memset (static_cast<void*> (&record), 0x55, sizeof (record));
    }

    struct ExpectedClass
    {
        IdBytes id;
        std::string category;
    };

    // Index 0 must be the component and index 1 the controller. Both IDs share the unique ID and
    // the name and differ only in the kind letter at byte 2.
    const std::array<ExpectedClass, 2> expectedClasses { { { vst2DerivedId ('T', "Zwpx", "Vorlith"), kVstAudioEffectClass },
                                                           { vst2DerivedId ('E', "Zwpx", "Vorlith"), kVstComponentControllerClass } } };

    /** Lets a group of threads begin each round together. */
    class RoundStart
    {
    public:
        // A reusable barrier: each call blocks until numThreads callers have arrived in the same
        // round.
        explicit RoundStart (int threads)
            : numThreads (threads)
        {}

        void waitForTheOthers()
        {
            std::unique_lock<std::mutex> hold (lock);
            // The round is recorded on arrival, and waiters wait for the round number to change
            // rather than for a count. A fast thread that arrives again for the next round
            // therefore cannot release waiters from this one.
            const auto round = currentRound;

            // The last of the group, for example the eighth of eight, resets the count, advances
            // the round, wakes the others and returns without waiting.
            if (++numArrived == numThreads)
            {
                numArrived = 0;
                ++currentRound;
                allArrived.notify_all();
                return;
            }

            // The predicate form wakes again if a spurious wakeup comes before the round has
            // changed.
            allArrived.wait (hold, [&] { return currentRound != round; });
        }

    private:
        const int numThreads;
        int numArrived = 0;
        long currentRound = 0;
        std::mutex lock;
        std::condition_variable allArrived;
    };

    /** What a host reads from a new factory: true when it is all there. */
    bool answersLikeAFactory (IPluginFactory& factory)
    {
        // Returns false at the first check that fails, and makes no gtest assertion, so many
        // threads can call it at once. Each queried interface is released.
        void* factory3 = nullptr;

        // Success alone is not enough: a null interface pointer also counts as a failure.
        if (factory.queryInterface (IPluginFactory3::iid, &factory3) != kResultOk || factory3 == nullptr)
            return false;

        static_cast<IPluginFactory3*> (factory3)->release();

        PFactoryInfo info {};
        PClassInfo component {};

        // vendor == info.vendor reads the record's array as a C string, so it depends on the
        // plug-in ending the text with a zero. The && chain stops at the first failure, and the
        // calls after it are not made.
        return factory.getFactoryInfo (&info) == kResultOk && vendor == info.vendor
               && factory.countClasses() == 2
               && factory.getClassInfo (0, &component) == kResultOk
               && toBytes (component.cid) == expectedClasses[0].id;
    }

    class Vst3FactoryTest : public ::testing::Test
    {
    protected:
        // Each test gets a factory from its own createFactory call, and IPtr releases it when the
        // fixture is destroyed.
        IPtr<IPluginFactory> factory = LoadedBundle::get().createFactory();

        // Queries again on every call and returns an owned pointer. When it is used as a
        // temporary, the reference is released at the end of the full expression.
        IPtr<IPluginFactory3> factory3()
        {
            void* result = nullptr;
            EXPECT_EQ (factory->queryInterface (IPluginFactory3::iid, &result), kResultOk);
            return owned (static_cast<IPluginFactory3*> (result));
        }
    };
}

TEST_F (Vst3FactoryTest, ModuleEntryAndExitReportSuccess)
{
    auto& bundle = LoadedBundle::get();
    EXPECT_TRUE (bundle.moduleEntryResult);

    using ModuleEntryProc = bool (*) (void*);
    using ModuleExitProc = bool (*)();
    const auto moduleEntry = reinterpret_cast<ModuleEntryProc> (bundle.findExport ("ModuleEntry"));
    const auto moduleExit = reinterpret_cast<ModuleExitProc> (bundle.findExport ("ModuleExit"));
    ASSERT_NE (moduleEntry, nullptr);
    ASSERT_NE (moduleExit, nullptr);
    // The entry function is given a null argument. The test only checks that both functions still
    // report true.
    EXPECT_TRUE (moduleEntry (nullptr));
    EXPECT_TRUE (moduleExit());
}

TEST_F (Vst3FactoryTest, JucesOwnFactoryEntryIsNotExported)
{
    // The bundle must export GetPluginFactory under that name, and must not export the other
    // factory entry.
    EXPECT_NE (LoadedBundle::get().findExport ("GetPluginFactory"), nullptr);
    EXPECT_EQ (LoadedBundle::get().findExport ("juceGetPluginFactory"), nullptr);
}

TEST_F (Vst3FactoryTest, FactoryInfoHoldsTheMakersIdentity)
{
    PFactoryInfo info;
    fillWithGarbage (info);
    ASSERT_EQ (factory->getFactoryInfo (&info), kResultOk);

    expectText (info.vendor, vendor);
    expectText (info.url, website);
    expectText (info.email, email);
    // The flags are compared as a whole number, so an extra flag bit fails the test.
    EXPECT_EQ (info.flags, 16);
    EXPECT_EQ (website.rfind ("https://", 0), 0u);
}

TEST_F (Vst3FactoryTest, EveryCallCreatesANewFactory)
{
    const auto first = LoadedBundle::get().createFactory();
    const auto second = LoadedBundle::get().createFactory();
    EXPECT_NE (first.get(), second.get());
    // Each new factory is expected to start with one reference, the one its IPtr holds. One addRef
    // therefore returns 2, and one release returns 1.
    EXPECT_EQ (first->addRef(), 2u);
    EXPECT_EQ (first->release(), 1u);
    EXPECT_EQ (first->countClasses(), second->countClasses());
}

// No factory is held between rounds, so every round begins with first calls on all threads at
// once, and each thread's releases meet the others' calls.
TEST (Vst3FactoryThreads, FactoriesComeAndGoOnManyThreadsAtOnce)
{
    // 8 threads over 200 rounds make 1600 rounds in all, with three factory creations in each.
    constexpr int numThreads = 8;
    constexpr int numRounds = 200;
    // A raw function pointer, so each thread calls the exported entry directly and manages
    // references by hand.
    const auto getPluginFactory = LoadedBundle::get().getPluginFactory;

    RoundStart roundStart { numThreads };
    // An atomic counter gathers failures from all threads, and the count is checked once after
    // every thread has joined.
    std::atomic<int> numFailures { 0 };
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
    {
        threads.emplace_back ([&] {
            for (int round = 0; round < numRounds; ++round)
            {
                roundStart.waitForTheOthers();

                auto* first = getPluginFactory();
                // Two calls with no release between them must give two distinct objects.
                auto* second = getPluginFactory();

                if (first == nullptr || second == nullptr || first == second
                    || ! answersLikeAFactory (*first) || ! answersLikeAFactory (*second))
                    ++numFailures;

                // The first factory is released before the third is requested, so a creation
                // overlaps a release while the second factory is still alive.
                if (first != nullptr)
                    first->release();

                auto* third = getPluginFactory();

                if (third == nullptr || ! answersLikeAFactory (*third))
                    ++numFailures;

                // Releases second and third and skips nulls, so no thread holds a factory when it
                // waits for the next round.
                for (auto* factory : { second, third })
                    if (factory != nullptr)
                        factory->release();
            }
        });
    }

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (numFailures.load(), 0);

    // A factory made after all threads have finished must still answer fully, which shows the
    // concurrent creations and releases left nothing broken.
    const auto afterwards = LoadedBundle::get().createFactory();
    ASSERT_NE (afterwards, nullptr);
    EXPECT_TRUE (answersLikeAFactory (*afterwards));
}

TEST_F (Vst3FactoryTest, HoldsExactlyTheComponentAndTheController)
{
    ASSERT_EQ (factory->countClasses(), 2);

    // Each class is checked through all three record forms. Every record is filled with garbage
    // first, so any unset byte fails a padding check.
    for (int32 index = 0; index < 2; ++index)
    {
        SCOPED_TRACE (index);
        const auto& expected = expectedClasses[static_cast<size_t> (index)];

        PClassInfo info;
        fillWithGarbage (info);
        ASSERT_EQ (factory->getClassInfo (index, &info), kResultOk);
        EXPECT_EQ (toBytes (info.cid), expected.id);
        // The largest int32 value.
        EXPECT_EQ (info.cardinality, 0x7FFFFFFF);
        expectText (info.category, expected.category);
        expectText (info.name, "Vorlith");

        PClassInfo2 info2;
        fillWithGarbage (info2);
        // factory3() queries afresh for each call, and the temporary releases its reference after
        // the statement.
        ASSERT_EQ (factory3()->getClassInfo2 (index, &info2), kResultOk);
        EXPECT_EQ (toBytes (info2.cid), expected.id);
        EXPECT_EQ (info2.cardinality, 0x7FFFFFFF);
        expectText (info2.category, expected.category);
        expectText (info2.name, "Vorlith");
        EXPECT_EQ (info2.classFlags, 0u);
        expectText (info2.subCategories, "Fx");
        expectText (info2.vendor, vendor);
        expectText (info2.version, "1.0.5");
        // The SDK version text must equal the one the tests are built against.
        expectText (info2.sdkVersion, kVstVersionString);

        PClassInfoW infoW;
        fillWithGarbage (infoW);
        ASSERT_EQ (factory3()->getClassInfoUnicode (index, &infoW), kResultOk);
        EXPECT_EQ (toBytes (infoW.cid), expected.id);
        EXPECT_EQ (infoW.cardinality, 0x7FFFFFFF);
        expectText (infoW.category, expected.category);
        expectText (infoW.name, "Vorlith");
        EXPECT_EQ (infoW.classFlags, 0u);
        expectText (infoW.subCategories, "Fx");
        expectText (infoW.vendor, vendor);
        expectText (infoW.version, "1.0.5");
        expectText (infoW.sdkVersion, kVstVersionString);
    }
}

TEST_F (Vst3FactoryTest, ClassIdsAreTheVst2DerivedIdsInLinuxByteOrder)
{
    PClassInfo component {}, controller {};
    ASSERT_EQ (factory->getClassInfo (0, &component), kResultOk);
    ASSERT_EQ (factory->getClassInfo (1, &controller), kResultOk);

    // On Linux the SDK keeps an ID's bytes in the order of its text form.
    EXPECT_EQ (toBytes (component.cid), (IdBytes { 0x56, 0x53, 0x54, 0x5A, 0x77, 0x70, 0x78, 0x76,
                                                   0x6F, 0x72, 0x6C, 0x69, 0x74, 0x68, 0x00, 0x00 }));
    EXPECT_EQ (toBytes (controller.cid), (IdBytes { 0x56, 0x53, 0x45, 0x5A, 0x77, 0x70, 0x78, 0x76,
                                                    0x6F, 0x72, 0x6C, 0x69, 0x74, 0x68, 0x00, 0x00 }));

    // The text form prints the same 16 bytes as 32 upper-case hex digits in their stored order.
    EXPECT_EQ (textForm (component.cid), "5653545A777078766F726C6974680000");
    EXPECT_EQ (textForm (controller.cid), "5653455A777078766F726C6974680000");

    // The Windows build's COM order of the same IDs.
    EXPECT_EQ (windowsOrder (toBytes (component.cid)), (IdBytes { 0x5A, 0x54, 0x53, 0x56, 0x70, 0x77, 0x76, 0x78,
                                                                  0x6F, 0x72, 0x6C, 0x69, 0x74, 0x68, 0x00, 0x00 }));
    EXPECT_EQ (windowsOrder (toBytes (controller.cid)), (IdBytes { 0x5A, 0x45, 0x53, 0x56, 0x70, 0x77, 0x76, 0x78,
                                                                   0x6F, 0x72, 0x6C, 0x69, 0x74, 0x68, 0x00, 0x00 }));
}

TEST_F (Vst3FactoryTest, ComponentNamesTheControllerClass)
{
    PClassInfo componentInfo {}, controllerInfo {};
    factory->getClassInfo (0, &componentInfo);
    factory->getClassInfo (1, &controllerInfo);

    void* created = nullptr;
    ASSERT_EQ (factory->createInstance (componentInfo.cid, Vst::IComponent::iid, &created), kResultOk);
    const auto component = owned (static_cast<Vst::IComponent*> (created));

    TUID controllerId {};
    // The component must name the very ID listed at index 1, so a host can create the controller
    // from it.
    ASSERT_EQ (component->getControllerClassId (controllerId), kResultOk);
    EXPECT_EQ (toBytes (controllerId), toBytes (controllerInfo.cid));
}

TEST_F (Vst3FactoryTest, CreatesOnlyTheTwoClasses)
{
    struct Case
    {
        const char* name;
        IdBytes classId;
        FUID interfaceId;
        bool creates;
    };

    // Only the first three pairs may create an object. The rest include right IDs asked for a
    // wrong interface, IDs in other forms or byte orders, and an unrelated ID.
    const Case cases[] = {
        { "component", expectedClasses[0].id, Vst::IComponent::iid, true },
        { "component as audio processor", expectedClasses[0].id, Vst::IAudioProcessor::iid, true },
        { "controller", expectedClasses[1].id, Vst::IEditController::iid, true },
        { "component asked for the controller interface", expectedClasses[0].id, Vst::IEditController::iid, false },
        { "JUCE's processor interface ID",
          { 0x01, 0x01, 0xAB, 0xAB, 0xAB, 0xCD, 0xEF, 0x01, 0x4D, 0x61, 0x6E, 0x75, 0x5A, 0x77, 0x70, 0x78 },
          FUnknown::iid,
          false },
        { "JUCE-form component ID",
          { 0xAB, 0xCD, 0xEF, 0x01, 0x91, 0x82, 0xFA, 0xEB, 0x4D, 0x61, 0x6E, 0x75, 0x5A, 0x77, 0x70, 0x78 },
          Vst::IComponent::iid,
          false },
        { "JUCE-form controller ID",
          { 0xAB, 0xCD, 0xEF, 0x01, 0x12, 0x34, 0xAB, 0xCD, 0x4D, 0x61, 0x6E, 0x75, 0x5A, 0x77, 0x70, 0x78 },
          Vst::IEditController::iid,
          false },
        { "Windows-order component ID", windowsOrder (expectedClasses[0].id), Vst::IComponent::iid, false },
        { "another ID", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 }, FUnknown::iid, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TUID classId;
        std::memcpy (classId, c.classId.data(), sizeof (classId));

        // created starts as a non-null value. A factory that refuses must set it to null, or the
        // check below fails.
        void* created = reinterpret_cast<void*> (1);
        const auto result = factory->createInstance (classId, c.interfaceId, &created);

        EXPECT_EQ (result == kResultOk, c.creates);
        EXPECT_EQ (created != nullptr, c.creates);

        // Releases whatever was created, even after an unexpected success, so no object is left
        // alive.
        if (created != nullptr)
            static_cast<FUnknown*> (created)->release();
    }
}

TEST_F (Vst3FactoryTest, RefusesClassIndicesOutsideItsList)
{
    // Negative values, one past the end, far past the end and the largest int32 must all be
    // refused with kInvalidArgument by each of the three getters.
    for (const int32 index : { -1, 2, 3, 1000, 0x7FFFFFFF })
    {
        SCOPED_TRACE (index);
        PClassInfo info {};
        PClassInfo2 info2 {};
        PClassInfoW infoW {};
        EXPECT_EQ (factory->getClassInfo (index, &info), kInvalidArgument);
        EXPECT_EQ (factory3()->getClassInfo2 (index, &info2), kInvalidArgument);
        EXPECT_EQ (factory3()->getClassInfoUnicode (index, &infoW), kInvalidArgument);
    }

    PClassInfo componentInfo {};
    factory->getClassInfo (0, &componentInfo);
    // A null out pointer must be refused rather than written through.
    EXPECT_EQ (factory->createInstance (componentInfo.cid, Vst::IComponent::iid, nullptr), kInvalidArgument);
}
