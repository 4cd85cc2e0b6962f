/*
 * Opens the plug-in library once, resolves its two entry points, runs ModuleEntry with the handle,
 * and hands out factories from GetPluginFactory.
 */
#include "LoadedBundle.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

LoadedBundle::LoadedBundle()
{
    // RTLD_NOW binds all symbols at load time, so any unresolved symbol makes the open fail here.
    handle = dlopen (VORLITH_VST3_LIBRARY, RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
        throw std::runtime_error (std::string ("cannot open the VST3 library: ") + dlerror());

    using ModuleEntryProc = bool (*) (void*);
    const auto moduleEntry = reinterpret_cast<ModuleEntryProc> (dlsym (handle, "ModuleEntry"));
    getPluginFactory = reinterpret_cast<GetFactoryProc> (dlsym (handle, "GetPluginFactory"));

    if (moduleEntry == nullptr || getPluginFactory == nullptr)
        throw std::runtime_error ("the VST3 library lacks ModuleEntry or GetPluginFactory");

    moduleEntryResult = moduleEntry (handle);
}

LoadedBundle& LoadedBundle::get()
{
    // If the constructor throws, the static stays uninitialised and the next call to get() tries
    // again.
    static LoadedBundle bundle;
    return bundle;
}

void* LoadedBundle::findExport (const char* name) const
{
    return dlsym (handle, name);
}

Steinberg::IPtr<Steinberg::IPluginFactory> LoadedBundle::createFactory() const
{
    // owned takes over the reference returned by getPluginFactory without adding another one.
    return Steinberg::owned (getPluginFactory());
}
