/*
 * Counts the heap allocations made on one thread. It replaces this executable's malloc family with
 * wrappers that bump a counter and then forward to glibc's __libc_ functions. An AllocationWatch
 * switches counting on for the thread that creates it and off when it goes out of scope. One test
 * shows the watch notices an AudioBuffer allocating. The other prepares the processor in stereo
 * and in mono, builds every buffer beforehand, and then requires processBlock to allocate nothing
 * across a mix of blocks.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <pthread.h>

// JUCE's buffers allocate with malloc and libstdc++'s operator new does too, so replacing the
// malloc family of this executable sees every allocation of the thread under watch.
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);
}

namespace
{
    std::atomic<bool> watching { false };
    pthread_t watchedThread;
    std::atomic<int> allocations { 0 };

    void noteAllocation()
    {
        // Only the watched thread is counted, so allocations from other threads of the test runner
        // leave the result untouched.
        if (watching.load() && pthread_equal (pthread_self(), watchedThread))
            ++allocations;
    }

    struct AllocationWatch
    {
        AllocationWatch()
        {
            // The counter is reset before the thread is recorded and watching is switched on, so
            // counting starts from zero.
            allocations = 0;
            watchedThread = pthread_self();
            watching = true;
        }

        ~AllocationWatch() { watching = false; }
    };
}

extern "C"
{
    void* malloc (size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }
    void* calloc (size_t count, size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }
    void* realloc (void* block, size_t size)
    {
        noteAllocation();
        return __libc_realloc (block, size);
    }
    void* memalign (size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }
    void* aligned_alloc (size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }
    // free is replaced too, so blocks from the wrappers return through the same glibc allocator.
    // Freeing is never counted.
    void free (void* block) { __libc_free (block); }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        noteAllocation();
        *result = __libc_memalign (alignment, size);
        return *result != nullptr ? 0 : 12;
    }
}

TEST (FloatEntryAllocation, TheWatchSeesJuceBuffers)
{
    AllocationWatch watch;
    juce::AudioBuffer<double> temporary (2, 512);
    // Guards the next test against a vacuous pass: a zero count only means something if the watch
    // is shown to see JUCE buffers.
    EXPECT_GT (allocations.load(), 0);
}

TEST (FloatEntryAllocation, NoBlockAllocatesWhateverItsSize)
{
    for (bool mono : { false, true })
    {
        VorlithAudioProcessor processor;

        if (mono)
        {
            ASSERT_TRUE (vorlith_test::useMonoBuses (processor));
        }

        vorlith_test::prepare (processor, 48000.0, 512);
        vorlith_test::applyTo (processor, vorlith_test::normalOff (true, true));

        const int numChannels = mono ? 1 : 2;
        juce::AudioBuffer<float> small (numChannels, 100), exact (numChannels, 512), large (numChannels, 4000);
        juce::AudioBuffer<float> cleared (numChannels, 1500);
        juce::AudioBuffer<double> doubles (numChannels, 4000);

        // Inputs are filled before the watch starts; only the processBlock calls below fall inside
        // it.
        for (auto* block : { &small, &exact, &large })
            for (int channel = 0; channel < numChannels; ++channel)
                for (int i = 0; i < block->getNumSamples(); ++i)
                    block->setSample (channel, i, 0.5f * std::sin (0.01f * static_cast<float> (i)));

        cleared.clear();
        doubles.clear();
        juce::MidiBuffer midi;

        // The watch lasts to the end of the loop body. It therefore counts all six calls: blocks
        // below, at and above the prepared 512, a cleared block, a double block, and a block after
        // normalParam is switched on.
        AllocationWatch watch;
        processor.processBlock (small, midi);
        processor.processBlock (exact, midi);
        processor.processBlock (large, midi);
        processor.processBlock (cleared, midi);
        processor.processBlock (doubles, midi);
        *processor.normalParam = true;
        processor.processBlock (large, midi);

        EXPECT_EQ (allocations.load(), 0) << (mono ? "mono" : "stereo");
    }
}
