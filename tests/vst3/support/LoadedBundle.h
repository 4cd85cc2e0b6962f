#pragma once

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/smartpointer.h>

/** The built VST3 bundle's library, opened once for the whole test program as a Linux VST3 host
    opens it: dlopen, then ModuleEntry with the library's handle. It stays loaded until the
    program ends.
*/
class LoadedBundle
{
public:
    static LoadedBundle& get();

    /** The library's exported symbol of this name, or nullptr. */
    void* findExport (const char* name) const;

    /** A factory from the library's GetPluginFactory, owned by the caller. */
    Steinberg::IPtr<Steinberg::IPluginFactory> createFactory() const;

    bool moduleEntryResult = false;
    GetFactoryProc getPluginFactory = nullptr;

private:
    LoadedBundle();

    void* handle = nullptr;
};
