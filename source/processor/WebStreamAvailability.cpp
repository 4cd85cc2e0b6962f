#include "processor/WebStreamAvailability.h"

#include <juce_core/juce_core.h>

#if (JUCE_LINUX || JUCE_BSD) && JUCE_USE_CURL && JUCE_LOAD_CURL_SYMBOLS_LAZILY
#include <dlfcn.h>
#endif

bool canOpenWebStreams()
{
#if (JUCE_LINUX || JUCE_BSD) && JUCE_USE_CURL && JUCE_LOAD_CURL_SYMBOLS_LAZILY
    // Asked once per process. The library found stays loaded, as JUCE keeps it once opened:
    // unloading it would throw away (and leak) the global state its initialisers built.
    static const bool available = [] {
        // The libraries JUCE tries, in its order, and every function it then looks up: JUCE
        // uses the first library that opens and has no streams if any function is missing.
        static constexpr const char* libraryNames[] { "libcurl.so", "libcurl.so.4", "libcurl.so.3" };
        static constexpr const char* functionNames[] {
            "curl_easy_init", "curl_easy_setopt", "curl_easy_cleanup", "curl_easy_getinfo",
            "curl_multi_add_handle", "curl_multi_cleanup", "curl_multi_fdset", "curl_multi_info_read",
            "curl_multi_init", "curl_multi_perform", "curl_multi_remove_handle", "curl_multi_timeout",
            "curl_slist_append", "curl_slist_free_all", "curl_version_info"
        };

        for (auto* libraryName : libraryNames)
        {
            if (auto* library = dlopen (libraryName, RTLD_LOCAL | RTLD_NOW))
            {
                for (auto* functionName : functionNames)
                    if (dlsym (library, functionName) == nullptr)
                        return false;

                return true;
            }
        }

        return false;
    }();

    return available;
#else
    return true;
#endif
}
