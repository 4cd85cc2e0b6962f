#include "vst/ParameterSettings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

namespace
{
    constexpr int invertL = 6;
    constexpr int invertR = 7;
    constexpr int blockLength = 4;

    // Two writers, released together every round like the host's automation on the audio thread
    // and a click in the editor: they set the same two switches to opposite values.
    class OpposingWriters
    {
    public:
        explicit OpposingWriters (rawhost::Instance& instanceToUse)
            : instance (instanceToUse)
            , first ([this] { run (0); })
            , second ([this] { run (1); })
        {
        }

        ~OpposingWriters()
        {
            round.store (stopRound);
            first.join();
            second.join();
        }

        /** Releases both writers and returns once both have returned from the plug-in. */
        void writeRound (int roundNumber)
        {
            finished.store (0);
            round.store (roundNumber);

            while (finished.load() < 2)
                std::this_thread::yield();
        }

    private:
        static constexpr int stopRound = -1;

        void run (int writer)
        {
            for (int seen = 0;;)
            {
                int current;

                while ((current = round.load()) == seen)
                    ;

                if (current == stopRound)
                    return;

                seen = current;

                // Which writer turns a switch on changes every round, so both orders meet.
                const auto on = ((current + writer) & 1) != 0;
                instance.setParameter (invertL, on ? 1.0f : 0.0f);
                instance.setParameter (invertR, on ? 0.0f : 1.0f);
                finished.fetch_add (1);
            }
        }

        rawhost::Instance& instance;
        std::atomic<int> round { 0 };
        std::atomic<int> finished { 0 };
        std::thread first, second;
    };
}

// Whatever order the writers' steps interleave in, once both have returned the audio must be
// processed with the switch values that the host reads back.
TEST (VstSwitchRace, AudioFollowsTheSwitchesOnceTwoWritersHaveReturned)
{
    rawhost::Instance instance;
    instance.prepare (48000.0, blockLength, false);
    applyTo (instance, defaultValues);

    std::vector<std::vector<float>> input { std::vector<float> (blockLength, 0.5f),
                                            std::vector<float> (blockLength, 0.25f) };
    std::vector<std::vector<float>> output (2, std::vector<float> (blockLength));

    // What each pair of values gives when a single thread sets it.
    std::map<std::pair<bool, bool>, std::vector<std::vector<float>>> expected;

    for (auto left : { false, true })
    {
        for (auto right : { false, true })
        {
            instance.setParameter (invertL, left ? 1.0f : 0.0f);
            instance.setParameter (invertR, right ? 1.0f : 0.0f);
            instance.processFloat (input, output, 0, blockLength);
            expected[{ left, right }] = output;
        }
    }

    const auto unswitched = expected[{ false, false }];
    ASSERT_NE (unswitched, (expected[{ true, false }]));
    ASSERT_NE (unswitched, (expected[{ false, true }]));

    // A machine that is busy elsewhere slows every round down; the time limit keeps such a run
    // within the test's time-out, with fewer rounds.
    constexpr int rounds = 1000000;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (120);
    int firstDisagreement = 0;
    OpposingWriters writers (instance);

    for (int round = 1; round <= rounds && firstDisagreement == 0 && std::chrono::steady_clock::now() < deadline; ++round)
    {
        writers.writeRound (round);

        const std::pair<bool, bool> values { instance.getParameter (invertL) >= 0.5f,
                                             instance.getParameter (invertR) >= 0.5f };

        instance.processFloat (input, output, 0, blockLength);

        if (output != expected[values])
            firstDisagreement = round;
    }

    EXPECT_EQ (firstDisagreement, 0) << "the audio and the switches disagreed after this round";
}
