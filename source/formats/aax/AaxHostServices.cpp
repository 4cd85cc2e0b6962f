/*
 * Holds the host's trace facility in one atomic pointer that connectHostServices sets once and
 * releaseHostServices clears. Trace lines are formatted into a fixed stack buffer and sent through
 * sendTrace, which does nothing while no facility is connected.
 */
#include "AaxHostServices.h"

#include <atomic>
#include <cstdio>

namespace vorlith::aax
{
    namespace
    {
        std::atomic<HostTrace*> hostTraceServices { nullptr };

        constexpr std::size_t maximumTraceLength = 512;

        void sendTrace (TracePriority priority, const char* message)
        {
            // A trace line is never worth a failure of its own: whatever the host's facility
            // throws stays here.
            if (auto* services = hostTraceServices.load())
            {
                try
                {
                    services->trace (priority, message);
                }
                catch (...)
                {
                }
            }
        }
    }

    void connectHostServices (Host* host)
    {
        if (host == nullptr)
            return;

        HostTrace* expected = nullptr;
        // The exchange succeeds only while the pointer is null, so a second connection keeps the
        // first facility. A host that returns null leaves the pointer null, so a later call can
        // still connect.
        hostTraceServices.compare_exchange_strong (expected, host->getTraceServices());
    }

    void releaseHostServices()
    {
        hostTraceServices.store (nullptr);
    }

    void traceCheckedResult (const char* resultText)
    {
        char line[maximumTraceLength];
        // snprintf cuts a longer line at 511 characters and always terminates it.
        std::snprintf (line, sizeof (line), "AAX_CheckedResult - throwing %s", resultText);
        sendTrace (TracePriority::normal, line);
    }

    void traceCaughtException (const char* exceptionText)
    {
        char line[maximumTraceLength];
        std::snprintf (line, sizeof (line), "AAXRegisterPlugin exception caught: %s", exceptionText);
        sendTrace (TracePriority::high, line);
    }
}
