/*
 * Keeps one shared IPluginFactory3 reference to JUCE's factory, guarded by a mutex and a hold
 * count. The first hold that finds the slot empty fetches the factory through JUCE's renamed entry
 * point. Each later hold copies the pointer. The last hold to end releases it and empties the
 * slot, so a later hold fetches it anew.
 */
#include "SharedJuceFactory.h"

#include <cstddef>
#include <mutex>

// JUCE's own entry point, renamed when JUCE's VST3 wrapper is compiled so that ours can stand
// in front of it.
extern "C" Steinberg::IPluginFactory* PLUGIN_API juceGetPluginFactory();

namespace vorlith
{
    using namespace Steinberg;

    namespace
    {
        std::mutex lock;
        IPluginFactory3* juceFactory = nullptr;
        size_t numHolds = 0;

        IPluginFactory3* createJuceFactory()
        {
            auto* created = juceGetPluginFactory();

            if (created == nullptr)
                return nullptr;

            void* factory3 = nullptr;

            if (created->queryInterface (IPluginFactory3::iid, &factory3) != kResultOk)
                factory3 = nullptr;

            created->release();
            return static_cast<IPluginFactory3*> (factory3);
        }
    }

    SharedJuceFactory::SharedJuceFactory()
    {
        const std::scoped_lock hold (lock);

        if (juceFactory == nullptr)
            juceFactory = createJuceFactory();

        if (juceFactory != nullptr)
        {
            ++numHolds;
            factory = juceFactory;
        }
    }

    SharedJuceFactory::~SharedJuceFactory()
    {
        // A hold that got no factory never added itself to the count, so its destructor leaves the
        // count alone.
        if (factory == nullptr)
            return;

        const std::scoped_lock hold (lock);

        if (--numHolds == 0)
        {
            juceFactory->release();
            juceFactory = nullptr;
        }
    }
}
