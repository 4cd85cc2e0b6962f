#pragma once

#include <pluginterfaces/base/funknown.h>

#include <atomic>

namespace vorlith
{
    /** The reference counting of our own VST3 objects: it starts at 1 for the creator and the
        object deletes itself when its last reference is released. The object class derives from
        this with itself first and then the interfaces it implements.
    */
    template <typename ObjectType, typename... Interfaces>
    class RefCountedObject : public Interfaces...
    {
    public:
        Steinberg::uint32 PLUGIN_API addRef() override
        {
            return ++refCount;
        }

        Steinberg::uint32 PLUGIN_API release() override
        {
            const auto remaining = --refCount;

            if (remaining == 0)
                delete static_cast<ObjectType*> (this);

            return remaining;
        }

    protected:
        RefCountedObject() = default;
        ~RefCountedObject() = default;

    private:
        std::atomic<Steinberg::uint32> refCount { 1 };
    };
}
