/*
 * Sends dispatcher requests without the pointer where their answer or question belongs, through
 * rawhost::Instance. Each request must answer 0 and write nothing, and afterwards the instance
 * must still answer normally. The speaker-arrangement request must answer 1 only when it is given
 * both out-pointers. Instances must keep answering alike while others are created and destroyed
 * around them.
 */
#include "vst/RawVstHost.h"
#include "vst/VstAbi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vstabi;

namespace
{
    // The name labels failure messages, and the index picks a variant such as the bank or program
    // chunk.
    struct Request
    {
        const char* name;
        std::int32_t opcode;
        std::int32_t index;
        bool withValue;
    };

    // Requests whose pointer is where the answer goes (or, for effCanDo, the question), sent
    // without it; the speaker arrangement also takes one in its value.
    constexpr Request requests[] = {
        { "effCanDo", effCanDo, 0, false },
        { "effGetChunk bank", effGetChunk, 0, false },
        { "effGetChunk program", effGetChunk, 1, false },
        { "effGetInputProperties", effGetInputProperties, 0, false },
        { "effGetOutputProperties", effGetOutputProperties, 1, false },
        { "effGetSpeakerArrangement", effGetSpeakerArrangement, 0, true },
        { "effEditGetRect", effEditGetRect, 0, false },
    };

    // After the bad requests, the instance must still answer the "bypass" capability with 1 and
    // hand out a non-empty bank chunk.
    void expectStillAnswers (const rawhost::Instance& instance)
    {
        std::string bypass ("bypass");
        EXPECT_EQ (instance.dispatch (effCanDo, 0, 0, bypass.data()), 1);
        EXPECT_FALSE (instance.getChunk (0).empty());
    }
}

TEST (VstNullPointer, RequestsWithoutTheirPointerAnswerZero)
{
    rawhost::Instance instance;

    for (const auto& request : requests)
    {
        SpeakerArrangement* untouched = nullptr;
        // For the speaker arrangement, value carries the address of the input pointer; untouched
        // staying null shows nothing was written through it while ptr was missing.
        const auto value = request.withValue ? reinterpret_cast<std::intptr_t> (&untouched) : 0;

        EXPECT_EQ (instance.dispatch (request.opcode, request.index, value, nullptr), 0) << request.name;
        EXPECT_EQ (untouched, nullptr) << request.name;
    }

    expectStillAnswers (instance);
}

TEST (VstNullPointer, SpeakerArrangementNeedsBothOutPointers)
{
    rawhost::Instance instance;
    SpeakerArrangement* in = nullptr;
    SpeakerArrangement* out = nullptr;

    // With only the output pointer the request answers 0 and leaves it null, and with neither it
    // answers 0; only with both does it fill both with stereo.
    EXPECT_EQ (instance.dispatch (effGetSpeakerArrangement, 0, 0, &out), 0);
    EXPECT_EQ (out, nullptr);
    EXPECT_EQ (instance.dispatch (effGetSpeakerArrangement, 0, 0, nullptr), 0);

    ASSERT_EQ (instance.dispatch (effGetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t> (&in), &out), 1);
    EXPECT_EQ (in->type, speakerArrangementStereo);
    EXPECT_EQ (out->type, speakerArrangementStereo);
}

TEST (VstNullPointer, InstancesAnswerAlikeWhileOthersOpenAndClose)
{
    auto first = std::make_unique<rawhost::Instance>();

    for (int round = 0; round < 3; ++round)
    {
        rawhost::Instance second;
        // effCanDo given only its opcode must answer 0 on the second instance, both before and
        // after the first is destroyed.
        EXPECT_EQ (second.dispatch (effCanDo), 0);
        expectStillAnswers (second);

        first.reset();
        EXPECT_EQ (second.dispatch (effCanDo), 0);
        expectStillAnswers (second);

        first = std::make_unique<rawhost::Instance>();
        EXPECT_EQ (first->dispatch (effCanDo), 0);
        expectStillAnswers (*first);
    }
}
