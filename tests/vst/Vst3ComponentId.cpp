#include "vst/Vst3ComponentId.h"

#include <dlfcn.h>

#include <cstring>
#include <stdexcept>
#include <string>

// Outside an anonymous namespace: the implementations live in the loaded library, which the
// compiler must not assume it can see.
namespace vst3view
{
    // The factory's view as the VST3 interfaces lay it out for a 64-bit Linux host: the reference
    // counting base, then the factory's own queries, called through the object's virtual table.
    struct ClassInfo
    {
        std::uint8_t cid[16];
        std::int32_t cardinality;
        char category[32];
        char name[64];
    };

    class Unknown
    {
    public:
        virtual std::int32_t queryInterface (const char* iid, void** object) = 0;
        virtual std::uint32_t addRef() = 0;
        virtual std::uint32_t release() = 0;

    protected:
        ~Unknown() = default;
    };

    class PluginFactory : public Unknown
    {
    public:
        virtual std::int32_t getFactoryInfo (void* info) = 0;
        virtual std::int32_t countClasses() = 0;
        virtual std::int32_t getClassInfo (std::int32_t index, ClassInfo* info) = 0;

    protected:
        ~PluginFactory() = default;
    };

    using GetFactory = PluginFactory* (*) ();
}

std::array<std::uint8_t, 16> vst3ComponentClassId()
{
    using namespace vst3view;

    auto* handle = dlopen (VORLITH_VST3_LIBRARY, RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
        throw std::runtime_error (std::string ("cannot load the VST3 build: ") + dlerror());

    auto getFactory = reinterpret_cast<GetFactory> (dlsym (handle, "GetPluginFactory"));

    if (getFactory == nullptr)
        throw std::runtime_error ("the VST3 build exports no factory");

    auto* factory = getFactory();
    std::array<std::uint8_t, 16> id {};
    bool found = false;

    for (std::int32_t i = 0; i < factory->countClasses() && ! found; ++i)
    {
        ClassInfo info {};

        if (factory->getClassInfo (i, &info) == 0
            && std::strncmp (info.category, "Audio Module Class", sizeof (info.category)) == 0)
        {
            std::memcpy (id.data(), info.cid, id.size());
            found = true;
        }
    }

    factory->release();

    if (! found)
        throw std::runtime_error ("the VST3 build's factory lists no audio component");

    return id;
}
