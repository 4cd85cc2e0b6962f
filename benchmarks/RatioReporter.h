/*
 * A console reporter that, while results arrive, stores each aggregate's CPU time per frame under
 * the benchmark's function name, then prints every table in Finalize once all benchmarks have run,
 * so pairs are matched whatever order they ran in. Pairing relies on the "Product/", "Reference/",
 * "Pathological/<input>/" and "Floor/" name scheme and on each run's "frames" counter. The
 * interleaved cases' ratio counters go into a second map and are printed in a table of their own.
 */
#pragma once

// Prints the usual console table, then ns per stereo frame of every benchmark (minimum and
// median of the repetitions, CPU time) and the ratios the signal path is judged by: product
// against the floor loop, against the reference model, pathological input against noise,
// the product against the floor loop run in turn with it, and the per-call cost of one-sample
// blocks.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace vorlith::bench
{

    class RatioReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns (runs);

            for (const auto& run : runs)
            {
                // Individual repetitions are skipped; only aggregate rows such as min, median and
                // mean are used.
                if (run.run_type != Run::RT_Aggregate || run.error_occurred)
                    continue;

                const auto frames = run.counters.find ("frames");

                if (frames == run.counters.end() || frames->second.value <= 0.0)
                    continue;

                // The function name has no aggregate suffix, so a benchmark's min row and median
                // row fill the same Timing. operator[] also creates entries for the mean and
                // stddev rows, which change nothing.
                auto& timing = timings[run.run_name.function_name];
                // Time is in the run's unit, nanoseconds through configure. Example: a 512-frame
                // block with a CPU time of 5120 ns gives 10 ns per frame.
                const auto nsPerFrame = run.GetAdjustedCPUTime() / frames->second.value;

                // Interleaved ratios come from the median row, i.e. the median over repetitions of
                // each counter; at() requires ratio_min whenever ratio_median is present.
                if (run.aggregate_name == "median")
                    if (const auto ratio = run.counters.find ("ratio_median"); ratio != run.counters.end())
                        interleavedRatios[run.run_name.function_name] = { run.counters.at ("ratio_min").value, ratio->second.value };

                if (run.aggregate_name == "min")
                    timing.min = nsPerFrame;
                else if (run.aggregate_name == "median")
                    timing.median = nsPerFrame;
            }
        }

        void Finalize() override
        {
            ConsoleReporter::Finalize();
            std::printf ("\nns per stereo frame (CPU time; min / median of the repetitions) and ratios\n");
            std::printf ("%-40s %17s %17s %17s\n", "benchmark", "ns/frame", "/floor", "/reference|noise");

            // The 512-frame floor is the yardstick for every product and pathological row,
            // whatever their block size.
            const auto floor = timings.find ("Floor/TypeN/double/512");

            for (const auto& [name, timing] : timings)
            {
                // Interleaved cases are in timings too, but they appear only in the second table.
                if (interleavedRatios.count (name) != 0)
                    continue;

                std::printf ("%-40s %8.2f %8.2f", name.c_str(), timing.min, timing.median);
                printRatio (timing, floor != timings.end() && isProduct (name) ? &floor->second : nullptr);
                printRatio (timing, comparisonFor (name));
                std::printf ("\n");
            }

            std::printf ("\nproduct against the floor, interleaved group by group (ratio of the groups' min / median CPU\n"
                         "times; median over the repetitions)\n");

            for (const auto& [name, ratios] : interleavedRatios)
                std::printf ("%-40s %8.3f %8.3f\n", name.c_str(), ratios.min, ratios.median);

            std::printf ("\nper-call cost of a one-sample block beyond one frame of a 4096-frame block (ns)\n");

            for (const auto& [name, timing] : timings)
            {
                // Only Product and Floor rows can end in "/1", because pathological cases run at
                // 512. For example, "Product/Both/double/1" has the stem "Product/Both/double/"
                // and is looked up against "Product/Both/double/4096".
                if (! (isProduct (name) || name.rfind ("Floor/", 0) == 0) || ! endsWith (name, "/1"))
                    continue;

                const auto stem = name.substr (0, name.size() - 1);
                const auto longBlock = timings.find (stem + "4096");

                // The value is the per-frame cost at one sample per block minus the per-frame cost
                // at 4096.
                if (longBlock != timings.end())
                    std::printf ("%-40s %8.2f %8.2f\n", stem.c_str(), timing.min - longBlock->second.min,
                                 timing.median - longBlock->second.median);
            }
        }

    private:
        struct Timing
        {
            double min = 0.0, median = 0.0;
        };

        static bool isProduct (const std::string& name)
        {
            return name.rfind ("Product/", 0) == 0 || name.rfind ("Pathological/", 0) == 0;
        }

        static bool endsWith (const std::string& name, const std::string& end)
        {
            return name.size() >= end.size() && name.compare (name.size() - end.size(), end.size(), end) == 0;
        }

        /** Product against the reference model of the same mode, entry and block size; a
        pathological input against noise in the same mode and entry.
    */
        const Timing* comparisonFor (const std::string& name) const
        {
            std::string other;

            // substr(8) drops "Product/". "Pathological/" is 13 characters long, so find('/', 13)
            // finds the slash after the input name: "Pathological/Special/TypeA/float/512" becomes
            // "Product/TypeA/float/512".
            if (name.rfind ("Product/", 0) == 0)
                other = "Reference/" + name.substr (8);
            else if (name.rfind ("Pathological/", 0) == 0)
                other = "Product/" + name.substr (name.find ('/', 13) + 1);

            const auto found = timings.find (other);
            return found != timings.end() ? &found->second : nullptr;
        }

        static void printRatio (const Timing& timing, const Timing* base)
        {
            // If the base is missing or either of its values is still at its default of 0, the
            // column is left blank instead of dividing.
            if (base != nullptr && base->min > 0.0 && base->median > 0.0)
                std::printf (" %8.3f %8.3f", timing.min / base->min, timing.median / base->median);
            else
                std::printf (" %17s", "");
        }

        std::map<std::string, Timing> timings;
        // This reuses Timing, with min holding ratio_min and median holding ratio_median.
        std::map<std::string, Timing> interleavedRatios;
    };

} // namespace vorlith::bench
