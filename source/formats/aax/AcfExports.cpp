#include "AcfExports.h"

#include "AaxHostServices.h"
#include "AaxRegistration.h"

namespace
{
    /** The version of the AAX layer this library carries: 1.0, major and minor in 16 bits each. */
    constexpr std::uint64_t sdkVersion = 0x00010000;
}

std::int32_t ACFRegisterPlugin (vorlith::aax::Host* host, vorlith::aax::PluginDefinition** pluginDefinition)
{
    return vorlith::aax::AAXRegisterPlugin (host, pluginDefinition);
}

std::int32_t ACFRegisterComponent (vorlith::aax::Host*, std::uint32_t, void** componentDefinition)
{
    if (componentDefinition != nullptr)
        *componentDefinition = nullptr;

    return vorlith::aax::resultSuccess;
}

std::int32_t ACFGetClassFactory (vorlith::aax::Host*, const vorlith::aax::Uid*,
                                 const vorlith::aax::Uid*, void** classFactory)
{
    if (classFactory != nullptr)
        *classFactory = nullptr;

    return vorlith::aax::resultUnimplemented;
}

// The library hands out no objects of its own that could outlive a call.
std::int32_t ACFCanUnloadNow()
{
    return 0;
}

std::int32_t ACFStartup (vorlith::aax::Host* host)
{
    vorlith::aax::connectHostServices (host);
    return vorlith::aax::resultSuccess;
}

std::int32_t ACFShutdown (vorlith::aax::Host*)
{
    vorlith::aax::releaseHostServices();
    return vorlith::aax::resultSuccess;
}

std::int32_t ACFGetSDKVersion (std::uint64_t* version)
{
    if (version == nullptr)
        return vorlith::aax::resultNullObject;

    *version = sdkVersion;
    return vorlith::aax::resultSuccess;
}
