/*
 * Declares the entry points an AAX host looks up by name when it loads the library, with the macro
 * giving each one default visibility.
 */
#pragma once

#include "AaxHost.h"

#include <cstdint>

/** The library's exports, through which an AAX host loads it: the only symbols it shows. */
#define VORLITH_ACF_EXPORT __attribute__ ((visibility ("default")))

/* C linkage keeps the names unmangled, so the symbols carry exactly these names and the host can
   find them. */
extern "C"
{
    VORLITH_ACF_EXPORT std::int32_t ACFRegisterPlugin (vorlith::aax::Host* host, vorlith::aax::PluginDefinition** pluginDefinition);
    VORLITH_ACF_EXPORT std::int32_t ACFRegisterComponent (vorlith::aax::Host* host, std::uint32_t index, void** componentDefinition);
    VORLITH_ACF_EXPORT std::int32_t ACFGetClassFactory (vorlith::aax::Host* host, const vorlith::aax::Uid* classId,
                                                        const vorlith::aax::Uid* interfaceId, void** classFactory);
    VORLITH_ACF_EXPORT std::int32_t ACFCanUnloadNow();
    VORLITH_ACF_EXPORT std::int32_t ACFStartup (vorlith::aax::Host* host);
    VORLITH_ACF_EXPORT std::int32_t ACFShutdown (vorlith::aax::Host* host);
    VORLITH_ACF_EXPORT std::int32_t ACFGetSDKVersion (std::uint64_t* version);
}
