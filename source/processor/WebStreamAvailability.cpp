#include "processor/WebStreamAvailability.h"

#include <juce_core/juce_core.h>

bool canOpenWebStreams()
{
   #if (JUCE_LINUX || JUCE_BSD) && JUCE_USE_CURL && JUCE_LOAD_CURL_SYMBOLS_LAZILY
    // The libraries JUCE tries, in its order, and every function it then looks up: JUCE uses
    // the first library that opens and gives up on streams if any function is missing from it.
    static constexpr const char* libraryNames[] { "libcurl.so", "libcurl.so.4", "libcurl.so.3" };
    static constexpr const char* functionNames[] {
        "curl_easy_init", "curl_easy_setopt", "curl_easy_cleanup", "curl_easy_getinfo",
        "curl_multi_add_handle", "curl_multi_cleanup", "curl_multi_fdset", "curl_multi_info_read",
        "curl_multi_init", "curl_multi_perform", "curl_multi_remove_handle", "curl_multi_timeout",
        "curl_slist_append", "curl_slist_free_all", "curl_version_info"
    };

    for (auto* libraryName : libraryNames)
    {
        juce::DynamicLibrary library;

        if (library.open (libraryName))
        {
            for (auto* functionName : functionNames)
                if (library.getFunction (functionName) == nullptr)
                    return false;

            return true;
        }
    }

    return false;
   #else
    return true;
   #endif
}
