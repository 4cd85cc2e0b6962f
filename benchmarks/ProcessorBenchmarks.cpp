/*
 * Registers Google Benchmark cases at run time that time the processor, the reference model and
 * the floor loop over long pregenerated programmes. Each steady case builds a path (ProductPath or
 * ReferencePath, both taking a mode and a block size) and a Feeder. Each iteration pulls one block
 * from the Feeder and processes it in place. Every case stores its timed frames per iteration in a
 * "frames" counter, which RatioReporter divides CPU time by. The benchmark names follow a fixed
 * scheme of prefix, mode, sample type and block size, and RatioReporter parses that scheme to pair
 * benchmarks for its ratios.
 */
#include "BenchmarkProgrammes.h"
#include "FloorLoop.h"
#include "RatioReporter.h"

#include "processor/VorlithAudioProcessor.h"
#include "reference/ReferenceSignalPath.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <string>
#include <type_traits>
#include <vector>

namespace vorlith::bench
{
    namespace
    {
        enum class Mode
        {
            normal,
            typeA,
            typeN,
            both
        };

        const char* nameOf (Mode mode)
        {
            switch (mode)
            {
                case Mode::normal: return "Normal";
                case Mode::typeA: return "TypeA";
                case Mode::typeN: return "TypeN";
                case Mode::both: return "Both";
            }

            return "";
        }

        // Mode::both sets typeA and typeN together, and only Mode::normal sets normal, so the
        // normal switch is off in every other mode.
        reference::Parameters parametersFor (Mode mode)
        {
            reference::Parameters p;
            p.normal = mode == Mode::normal;
            p.typeA = mode == Mode::typeA || mode == Mode::both;
            p.typeN = mode == Mode::typeN || mode == Mode::both;
            return p;
        }

        /** The product, as a host drives it. */
        class ProductPath
        {
        public:
            // Rate and block size are given to the processor before restart() prepares it, and the
            // three switches are written after preparation.
            ProductPath (Mode mode, int blockSizeToUse)
                : blockSize (blockSizeToUse)
            {
                processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
                restart();
                const auto p = parametersFor (mode);
                *processor.normalParam = p.normal;
                *processor.typeAParam = p.typeA;
                *processor.typeNParam = p.typeN;
            }

            template <typename Sample>
            void process (juce::AudioBuffer<Sample>& block)
            {
                // The MIDI buffer is empty and the same one is passed on every call.
                processor.processBlock (block, midi);
            }

            /** Back to the state after preparation. */
            void restart()
            {
                processor.prepareToPlay (sampleRate, blockSize);
            }

        private:
            int blockSize;
            VorlithAudioProcessor processor;
            juce::MidiBuffer midi;
        };

        /** The plain reference model of the tests, with the same settings. */
        class ReferencePath
        {
        public:
            // The block size is ignored because the model takes whatever length each block has;
            // the signature matches ProductPath so steadyInput can construct either path the same
            // way.
            ReferencePath (Mode mode, int)
                : parameters (parametersFor (mode))
            {
                model.prepare (sampleRate);
            }

            template <typename Sample>
            void process (juce::AudioBuffer<Sample>& block)
            {
                // Processes channels 0 and 1 in place, so every block handed in must have two
                // channels.
                model.process (block.getWritePointer (0), block.getWritePointer (1),
                               static_cast<std::size_t> (block.getNumSamples()), parameters);
            }

        private:
            reference::ReferenceSignalPath model;
            reference::Parameters parameters;
        };

        /** Hands out consecutive blocks of a programme, wrapping at its end. */
        template <typename Sample>
        class Feeder
        {
        public:
            Feeder (Input input, int blockSizeToUse)
                : blockSize (blockSizeToUse)
                , block (2, blockSizeToUse)
            {
                // makeProgramme uses its default seed, so every Feeder of the same input gets the
                // same samples; assign converts them to Sample, which narrows them to single
                // precision for the float entries.
                const auto samples = makeProgramme (input);
                programme.assign (samples.begin(), samples.end());
            }

            juce::AudioBuffer<Sample>& next()
            {
                // If the next block would run past the end of the programme, the feeder restarts
                // at frame 0 and drops the shorter tail. Every block size registered here divides
                // 65536, so no frame is lost: at 512 the feeder wraps after 128 blocks.
                if (position + blockSize > programmeFrames)
                    position = 0;

                for (int channel = 0; channel < 2; ++channel)
                    block.copyFrom (channel, 0, programme.data() + channel * programmeFrames + position, blockSize);

                position += blockSize;
                // The reference is to the feeder's one buffer and is only valid until the next
                // call.
                return block;
            }

        private:
            int blockSize;
            int position = 0;
            std::vector<Sample> programme;
            juce::AudioBuffer<Sample> block;
        };

        void reportFrames (benchmark::State& state, int framesPerIteration)
        {
            // RatioReporter skips any benchmark without this counter.
            state.counters["frames"] = framesPerIteration;
        }

        template <typename Path, typename Sample>
        void steadyInput (benchmark::State& state, Mode mode, int blockSize, Input input)
        {
            Path path (mode, blockSize);
            Feeder<Sample> feeder (input, blockSize);

            for (auto _ : state)
            {
                auto& block = feeder.next();
                path.process (block);
                // Passing the output pointer here keeps the processing from being optimised away.
                benchmark::DoNotOptimize (block.getReadPointer (0));
            }

            reportFrames (state, blockSize);
        }

        /** Silence after a loud passage: the detectors decay from several dB of gain reduction
        through the smallest single-precision values to 0. Only the silence is timed.
    */
        template <typename Sample>
        void decayAfterLoudPassage (benchmark::State& state, Mode mode, int blockSize)
        {
            // At a block size of 512, this is 4 loud blocks and 32 silent blocks per iteration.
            // Because the loops step by blockSize, a block size that does not divide these counts
            // rounds the frame count up.
            constexpr int loudFrames = 2048;
            constexpr int silentFrames = 16384;
            Feeder<Sample> loud (Input::noise, blockSize), silent (Input::silence, blockSize);
            ProductPath path (mode, blockSize);

            for (auto _ : state)
            {
                // The restart and the loud passage are excluded from timing, so each timed silence
                // starts a fresh decay from a newly prepared processor.
                state.PauseTiming();
                path.restart();

                for (int i = 0; i < loudFrames; i += blockSize)
                {
                    auto& block = loud.next();
                    // The gain of 8 turns the 0.3 RMS noise into about 2.4 RMS.
                    block.applyGain (8.0f);
                    path.process (block);
                }

                state.ResumeTiming();

                for (int i = 0; i < silentFrames; i += blockSize)
                {
                    auto& block = silent.next();
                    path.process (block);
                    benchmark::DoNotOptimize (block.getReadPointer (0));
                }
            }

            // Only the silent frames are counted, because only they are timed.
            reportFrames (state, silentFrames);
        }

        void floorLoop (benchmark::State& state, int blockSize)
        {
            // The floor loop receives the same noise programme in double precision, whatever entry
            // is being measured.
            FloorLoop floor;
            Feeder<double> feeder (Input::noise, blockSize);

            for (auto _ : state)
            {
                auto& block = feeder.next();
                floor.process (block.getWritePointer (0), block.getWritePointer (1), blockSize);
                benchmark::DoNotOptimize (block.getReadPointer (0));
            }

            reportFrames (state, blockSize);
        }

        double minimumOf (const std::vector<double>& values)
        {
            // Also serves as the "min" statistic across repetitions in configure.
            return *std::min_element (values.begin(), values.end());
        }

        double medianOf (std::vector<double> values)
        {
            // For an even count this picks the upper of the two middle values: with 4 values it
            // returns the third smallest. The vector is taken by value, so the caller's order is
            // left untouched.
            const auto middle = values.begin() + static_cast<std::ptrdiff_t> (values.size() / 2);
            std::nth_element (values.begin(), middle, values.end());
            return *middle;
        }

        /** CPU time of the calling thread. */
        double threadCpuNanoseconds()
        {
            timespec now {};
            // This uses the POSIX per-thread clock, so time spent on other threads is not counted.
            clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
            return static_cast<double> (now.tv_sec) * 1.0e9 + static_cast<double> (now.tv_nsec);
        }

        /** The product and the floor loop in turn, a group of blocks of each: on a shared
            machine whose speed drifts over seconds, both then meet the same machine, which
            steadies their ratio far more than separate benchmarks can. The counters give the
            ratio of the groups' minimum CPU times and of their medians.
        */
        template <typename Sample>
        void interleavedWithFloor (benchmark::State& state, Mode mode)
        {
            // Each group is 8 blocks of 512, which is 4096 frames for each side.
            constexpr int blockSize = 512;
            constexpr int blocksPerGroup = 8;
            FloorLoop floor;
            Feeder<double> floorFeeder (Input::noise, blockSize);
            Feeder<Sample> productFeeder (Input::noise, blockSize);
            ProductPath product (mode, blockSize);
            std::vector<double> floorTimes, productTimes;

            for (auto _ : state)
            {
                // Each group is timed here on its own, while the framework also times the whole
                // iteration.
                const auto start = threadCpuNanoseconds();

                for (int i = 0; i < blocksPerGroup; ++i)
                {
                    auto& block = floorFeeder.next();
                    floor.process (block.getWritePointer (0), block.getWritePointer (1), blockSize);
                    benchmark::DoNotOptimize (block.getReadPointer (0));
                }

                const auto middle = threadCpuNanoseconds();

                for (int i = 0; i < blocksPerGroup; ++i)
                {
                    auto& block = productFeeder.next();
                    product.process (block);
                    benchmark::DoNotOptimize (block.getReadPointer (0));
                }

                const auto end = threadCpuNanoseconds();
                // One sample per iteration for each side, so each repetition keeps its own pair of
                // lists.
                floorTimes.push_back (middle - start);
                productTimes.push_back (end - middle);
            }

            // A value above 1 means the processor is slower. Each minimum and each median is taken
            // over its own list, not pair by pair.
            state.counters["ratio_min"] = minimumOf (productTimes) / minimumOf (floorTimes);
            state.counters["ratio_median"] = medianOf (productTimes) / medianOf (floorTimes);
            // Both halves fall inside the framework's timing, so the frame count is 2 × 8 × 512 =
            // 8192.
            reportFrames (state, 2 * blocksPerGroup * blockSize);
        }

        benchmark::internal::Benchmark* configure (benchmark::internal::Benchmark* b)
        {
            // Five repetitions of at least 0.1 s each. Only aggregates are reported, with a "min"
            // statistic added to the default ones; RatioReporter reads the "min" and "median"
            // rows.
            return b->Unit (benchmark::kNanosecond)->Repetitions (5)->ReportAggregatesOnly (true)->ComputeStatistics ("min", minimumOf)->MinTime (0.1);
        }

        template <typename Sample>
        const char* entryName()
        {
            // These names become the entry part of every benchmark name, e.g.
            // "Product/TypeA/float/512".
            return std::is_same_v<Sample, float> ? "float" : "double";
        }

        template <typename Sample>
        void registerEntry()
        {
            const Mode modes[] { Mode::normal, Mode::typeA, Mode::typeN, Mode::both };
            const std::string entry = entryName<Sample>();

            for (const auto mode : modes)
            {
                // For example "TypeA/float/", which is shared by every benchmark of this mode and
                // entry.
                const std::string suffix = std::string (nameOf (mode)) + "/" + entry + "/";

                for (const int blockSize : { 1, 16, 64, 512, 4096 })
                {
                    // Product and Reference are registered under the same suffix, so RatioReporter
                    // can pair them by swapping the prefix.
                    configure (benchmark::RegisterBenchmark (("Product/" + suffix + std::to_string (blockSize)).c_str(),
                                                             steadyInput<ProductPath, Sample>, mode, blockSize, Input::noise));
                    configure (benchmark::RegisterBenchmark (("Reference/" + suffix + std::to_string (blockSize)).c_str(),
                                                             steadyInput<ReferencePath, Sample>, mode, blockSize, Input::noise));
                }

                // MinTime is called after configure, so 0.5 s replaces configure's 0.1 s for the
                // interleaved cases only.
                configure (benchmark::RegisterBenchmark (("Interleaved/" + suffix + "512").c_str(),
                                                         interleavedWithFloor<Sample>, mode))
                    ->MinTime (0.5);

                // Decay cases start with "Pathological/Decay/". RatioReporter strips the word
                // after "Pathological/" and compares each decay case with the steady noise case of
                // the same mode and entry.
                configure (benchmark::RegisterBenchmark (("Pathological/Decay/" + suffix + "512").c_str(),
                                                         decayAfterLoudPassage<Sample>, mode, 512));

                // Names such as "Pathological/Special/TypeA/float/512", which run the processor on
                // special and half-special input at 512 frames.
                for (const auto input : { Input::special, Input::halfSpecial })
                    configure (benchmark::RegisterBenchmark (("Pathological/" + std::string (nameOf (input)) + "/" + suffix + "512").c_str(),
                                                             steadyInput<ProductPath, Sample>, mode, 512, input));
            }
        }
    }
} // namespace vorlith::bench

// The processor needs JUCE's message manager, as in a host.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    using namespace vorlith::bench;
    // At 512 frames the yardstick of every ratio; at 1 and 4096, the floor's own cost of a
    // one-sample block, which no product can undercut.
    for (const int blockSize : { 1, 512, 4096 })
        configure (benchmark::RegisterBenchmark (("Floor/TypeN/double/" + std::to_string (blockSize)).c_str(), floorLoop, blockSize));
    // The floor cases are registered before these, and cases run in registration order.
    registerEntry<double>();
    registerEntry<float>();

    // Initialize removes the flags the library knows, so any argument left over is unrecognised.
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    // The reporter collects the aggregates during the run and prints its own tables when the run
    // finishes.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
