#pragma once

#include "AaxDescriptors.h"
#include "AaxResults.h"

#include <array>
#include <cstdint>

namespace vorlith::aax
{
    /** A 16-byte identifier of an interface, a class or a host feature. */
    struct Uid
    {
        std::array<std::uint8_t, 16> bytes;
    };

    /** The host's information on one client feature, released through release(). */
    class FeatureInfo
    {
    public:
        virtual void release() = 0;

    protected:
        virtual ~FeatureInfo() = default;
    };

    /** What the host tells about itself while the plug-in describes its effects. */
    class DescriptionHost
    {
    public:
        virtual ~DescriptionHost() = default;

        /** Hands out the host's information on a feature, or null when it has none. */
        virtual FeatureInfo* acquireFeatureProperties (const Uid& feature) = 0;
    };

    /** The host's plug-in definition interface, handed back to the host after registration. */
    class PluginDefinition
    {
    public:
        virtual ~PluginDefinition() = default;
    };

    /** The host's collection of effect descriptions: one per registration. */
    class Collection
    {
    public:
        virtual ~Collection() = default;

        /** Creates an effect descriptor that the host owns; null if it has none to give. */
        virtual EffectDescriptor* newDescriptor() = 0;
        virtual Result addEffect (const char* effectId, EffectDescriptor* descriptor) = 0;
        virtual Result setManufacturerName (const char* name) = 0;
        virtual Result addPackageName (const char* name) = 0;
        virtual Result setPackageVersion (std::uint32_t version) = 0;

        /** The host's description interface; null for a host that offers none. */
        virtual DescriptionHost* getDescriptionHost() = 0;

        /** The host's plug-in definition interface; null when it cannot be obtained. */
        virtual PluginDefinition* getPluginDefinition() = 0;
    };

    /** Trace priorities of the host's trace facility. */
    enum class TracePriority : std::int32_t
    {
        normal = 0x4000000,
        high = 0x8000000
    };

    /** The host's trace facility. */
    class HostTrace
    {
    public:
        virtual ~HostTrace() = default;
        virtual Result trace (TracePriority priority, const char* message) = 0;
    };

    /** The host's own object, handed to every library export. */
    class Host
    {
    public:
        virtual ~Host() = default;

        /** The collection the plug-in describes its effects into; null if the host has none. */
        virtual Collection* getCollection() = 0;

        /** The host's trace facility; null for a host without trace services. */
        virtual HostTrace* getTraceServices() = 0;
    };
}
