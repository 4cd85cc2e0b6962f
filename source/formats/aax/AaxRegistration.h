#pragma once

#include "AaxHost.h"

namespace vorlith::aax
{
    /** Describes the library's effect to the host and hands back the host's plug-in definition.
        Nothing thrown inside escapes: every failure becomes a traced error result.
    */
    Result AAXRegisterPlugin (Host* host, PluginDefinition** pluginDefinition) noexcept;
}
