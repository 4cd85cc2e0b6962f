/*
 * Opens a shared library with dlopen and resolves seven exported functions into members that carry
 * each export's exact declared type, so calls through them are type-checked. A missing library or
 * a missing export throws std::runtime_error, naming the dlerror text or the symbol. The handle is
 * closed in the destructor, so the function pointers are only usable while the object lives.
 */
#pragma once

#include "AcfExports.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

/** The built AAX library, opened as a host opens it, with its seven exports. */
class AaxLibrary
{
public:
    explicit AaxLibrary (const char* path)
        : handle (dlopen (path, RTLD_NOW | RTLD_LOCAL))
    {
        if (handle == nullptr)
            throw std::runtime_error (std::string ("cannot open the AAX library: ") + dlerror());

        /* Exports are resolved in this order, and the first one missing throws and ends
           construction. */
        registerPlugin = resolve<decltype (&ACFRegisterPlugin)> ("ACFRegisterPlugin");
        registerComponent = resolve<decltype (&ACFRegisterComponent)> ("ACFRegisterComponent");
        getClassFactory = resolve<decltype (&ACFGetClassFactory)> ("ACFGetClassFactory");
        canUnloadNow = resolve<decltype (&ACFCanUnloadNow)> ("ACFCanUnloadNow");
        startup = resolve<decltype (&ACFStartup)> ("ACFStartup");
        shutdown = resolve<decltype (&ACFShutdown)> ("ACFShutdown");
        getSdkVersion = resolve<decltype (&ACFGetSDKVersion)> ("ACFGetSDKVersion");
    }

    ~AaxLibrary() { dlclose (handle); }

    /* Copying is deleted because each copy would dlclose the same handle. */
    AaxLibrary (const AaxLibrary&) = delete;
    AaxLibrary& operator= (const AaxLibrary&) = delete;

    /* Checks for any symbol without throwing, unlike resolve. */
    bool exports (const char* symbol) const { return dlsym (handle, symbol) != nullptr; }

    decltype (&ACFRegisterPlugin) registerPlugin;
    decltype (&ACFRegisterComponent) registerComponent;
    decltype (&ACFGetClassFactory) getClassFactory;
    decltype (&ACFCanUnloadNow) canUnloadNow;
    decltype (&ACFStartup) startup;
    decltype (&ACFShutdown) shutdown;
    decltype (&ACFGetSDKVersion) getSdkVersion;

private:
    template <typename Function>
    Function resolve (const char* symbol) const
    {
        auto* address = dlsym (handle, symbol);

        if (address == nullptr)
            throw std::runtime_error (std::string ("missing export ") + symbol);

        return reinterpret_cast<Function> (address);
    }

    void* handle;
};
