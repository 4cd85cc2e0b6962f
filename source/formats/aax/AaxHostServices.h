#pragma once

#include "AaxHost.h"

namespace vorlith::aax
{
    /** Connects the host's services for the library's lifetime; only the first call counts. */
    void connectHostServices (Host* host);

    /** Lets go of the host's services; a later connection may follow. */
    void releaseHostServices();

    /** Formats one line into at most 512 bytes and sends it to the host's trace facility.
        Without host services nothing is traced.
    */
    void traceCheckedResult (const char* resultText);
    void traceCaughtException (const char* exceptionText);
}
