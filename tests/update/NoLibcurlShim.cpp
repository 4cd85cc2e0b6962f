#include <dlfcn.h>

#include <cstring>

// Preloaded into a test to stand for a machine without libcurl: every library whose file name
// begins with "libcurl" fails to load, and everything else loads as usual.
extern "C" void* dlopen (const char* file, int mode)
{
    if (file != nullptr)
    {
        const auto* slash = std::strrchr (file, '/');
        const auto* name = slash != nullptr ? slash + 1 : file;

        if (std::strncmp (name, "libcurl", 7) == 0)
            return nullptr;
    }

    using Dlopen = void* (*) (const char*, int);
    static const auto realDlopen = reinterpret_cast<Dlopen> (dlsym (RTLD_NEXT, "dlopen"));
    return realDlopen (file, mode);
}
