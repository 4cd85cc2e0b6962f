/*
 * Runs the plug-in's entry call through the raw host and checks what it does and gives back.
 * HostLog records every host callback made during createEffect. The tests require that the version
 * query is the only callback and that a declined query yields no effect. They also check the fixed
 * fields of the returned record, before and after effOpen, and that each call gives an instance of
 * its own that effClose ends in any order. HostLog is one shared object, so a test that changes
 * its version answer sets it back before checking anything.
 */
#include "vst/RawVstHost.h"
#include "vst/VstAbi.h"

#include <gtest/gtest.h>

using namespace vstabi;

namespace
{
    // The entry call may ask the host exactly one thing, the version, with no effect pointer and
    // every other argument zero; the ASSERT on the count stops the helper before it indexes an
    // empty log.
    void expectOnlyTheVersionQuery (const std::vector<rawhost::HostCall>& calls)
    {
        ASSERT_EQ (calls.size(), 1u);
        EXPECT_EQ (calls[0].effect, nullptr);
        EXPECT_EQ (calls[0].opcode, audioMasterVersion);
        EXPECT_EQ (calls[0].index, 0);
        EXPECT_EQ (calls[0].value, 0);
        EXPECT_EQ (calls[0].ptr, nullptr);
        EXPECT_EQ (calls[0].opt, 0.0f);
    }

    void expectRecord (const Effect& effect)
    {
        // The magic is checked against both the fourCC helper and a literal, so a mistake in the
        // helper cannot hide a wrong value.
        EXPECT_EQ (effect.magic, fourCC ("VstP"));
        EXPECT_EQ (effect.magic, 0x56737450);
        EXPECT_NE (effect.dispatcher, nullptr);
        // The plain accumulating process entry must stay null while both replacing entries below
        // are set.
        EXPECT_EQ (effect.process, nullptr);
        EXPECT_NE (effect.setParameter, nullptr);
        EXPECT_NE (effect.getParameter, nullptr);
        EXPECT_EQ (effect.numPrograms, 1);
        EXPECT_EQ (effect.numParams, 10);
        EXPECT_EQ (effect.numInputs, 2);
        EXPECT_EQ (effect.numOutputs, 2);
        // The flag word is checked as a number and as the OR of named flags, so a renamed or
        // renumbered flag shows up; the synth bit is checked on its own.
        EXPECT_EQ (effect.flags, 0x1231);
        EXPECT_EQ (effect.flags, effFlagsHasEditor | effFlagsCanReplacing | effFlagsCanDoubleReplacing
                                     | effFlagsProgramChunks | effFlagsNoSoundInStop);
        EXPECT_EQ (effect.flags & effFlagsIsSynth, 0);
        EXPECT_EQ (effect.resvd1, 0);
        EXPECT_EQ (effect.resvd2, 0);
        EXPECT_EQ (effect.initialDelay, 0);
        EXPECT_EQ (effect.realQualities, 0);
        EXPECT_EQ (effect.offQualities, 0);
        EXPECT_EQ (effect.ioRatio, 0.0f);
        EXPECT_NE (effect.object, nullptr);
        EXPECT_EQ (effect.user, nullptr);
        EXPECT_EQ (effect.uniqueID, fourCC ("Zwpx"));
        EXPECT_EQ (effect.uniqueID, 0x5A777078);
        EXPECT_EQ (effect.version, 0x10005);
        EXPECT_NE (effect.processReplacing, nullptr);
        EXPECT_NE (effect.processDoubleReplacing, nullptr);

        // Every reserved byte must be zero.
        for (auto byte : effect.future)
            EXPECT_EQ (byte, 0);
    }
}

TEST (VstEntry, DeclinedVersionQueryGivesNull)
{
    auto& log = rawhost::HostLog::get();
    vstabi::Effect* effect = nullptr;

    // An answer of 0 makes createEffect return null; the answer is set back to 2400 straight after
    // the call, because the log is shared by every test in the process.
    log.setVersionAnswer (0);
    const auto calls = log.callsDuring ([&] { effect = rawhost::createEffect(); });
    log.setVersionAnswer (2400);

    EXPECT_EQ (effect, nullptr);
    expectOnlyTheVersionQuery (calls);
}

TEST (VstEntry, AsksTheHostVersionAndNothingElse)
{
    vstabi::Effect* effect = nullptr;
    const auto calls = rawhost::HostLog::get().callsDuring ([&] { effect = rawhost::createEffect(); });

    ASSERT_NE (effect, nullptr);
    expectOnlyTheVersionQuery (calls);
    // Closing answers 1; each test closes every effect it creates.
    EXPECT_EQ (effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f), 1);
}

TEST (VstEntry, EffectRecordBeforeAndAfterOpen)
{
    auto* effect = rawhost::createEffect();
    ASSERT_NE (effect, nullptr);
    expectRecord (*effect);

    // effOpen answers 0 here and must leave the record exactly as it was.
    EXPECT_EQ (effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f), 0);
    expectRecord (*effect);

    EXPECT_EQ (effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f), 1);
}

TEST (VstEntry, EachCallGivesAnInstanceOfItsOwn)
{
    auto* first = rawhost::createEffect();
    auto* second = rawhost::createEffect();

    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_NE (first, second);
    EXPECT_NE (first->object, second->object);
    // The records and their objects are separate, but both point to one dispatcher function.
    EXPECT_EQ (first->dispatcher, second->dispatcher);

    // A fresh instance starts parameter 0 at 1.0, as the second shows; setting it on the first
    // must not reach the second, nor may closing the first.
    first->setParameter (first, 0, 0.0f);
    EXPECT_EQ (first->getParameter (first, 0), 0.0f);
    EXPECT_EQ (second->getParameter (second, 0), 1.0f);

    EXPECT_EQ (first->dispatcher (first, effClose, 0, 0, nullptr, 0.0f), 1);
    EXPECT_EQ (second->getParameter (second, 0), 1.0f);
    EXPECT_EQ (second->dispatcher (second, effClose, 0, 0, nullptr, 0.0f), 1);
}

TEST (VstEntry, ManyInstancesOpenAndCloseInAnyOrder)
{
    std::vector<Effect*> effects;

    for (int i = 0; i < 6; ++i)
    {
        effects.push_back (rawhost::createEffect());
        ASSERT_NE (effects.back(), nullptr);
        effects.back()->dispatcher (effects.back(), effOpen, 0, 0, nullptr, 0.0f);
    }

    // The closing order is neither the creation order nor its reverse.
    for (size_t i : { 3u, 0u, 5u, 1u, 4u, 2u })
        EXPECT_EQ (effects[i]->dispatcher (effects[i], effClose, 0, 0, nullptr, 0.0f), 1);
}
