/*
 * Provides the registration entry point. AAXRegisterPlugin runs registerPlugin and turns every
 * exception into a result, so no exception leaves the export. Failures inside are raised as
 * ResultError through throwResult, which traces the result before throwing, and the catch traces
 * the caught text a second time.
 */
#include "AaxRegistration.h"

#include "AaxEffectDescription.h"
#include "AaxExceptions.h"
#include "AaxHostServices.h"

#include <exception>

namespace vorlith::aax
{
    namespace
    {
        [[noreturn]] void throwResult (Result result)
        {
            const ResultError error (result);
            traceCheckedResult (error.what().c_str());
            throw error;
        }

        void checkResult (Result result)
        {
            if (result != resultSuccess)
                throwResult (result);
        }

        void registerPlugin (Host* host, PluginDefinition** pluginDefinition)
        {
            // A null host, a null collection or a null output pointer each fails with
            // resultNullObject before anything is described.
            auto* collection = host != nullptr ? host->getCollection() : nullptr;

            if (collection == nullptr || pluginDefinition == nullptr)
                throwResult (resultNullObject);

            // A failed description, such as a missing effect descriptor, becomes a ResultError
            // carrying that same result.
            checkResult (GetEffectDescriptions (*collection));

            *pluginDefinition = nullptr;
            *pluginDefinition = collection->getPluginDefinition();

            if (*pluginDefinition == nullptr)
                throwResult (resultNullObject);
        }
    }

    Result AAXRegisterPlugin (Host* host, PluginDefinition** pluginDefinition) noexcept
    {
        try
        {
            registerPlugin (host, pluginDefinition);
            return resultSuccess;
        }
        catch (const ResultError& error)
        {
            traceCaughtException (error.what().c_str());
            // Only a ResultError keeps its own result; every other exception falls through to
            // resultUnknownException.
            return error.getResult();
        }
        catch (const AnyError& error)
        {
            traceCaughtException (error.what().c_str());
        }
        catch (const std::exception& error)
        {
            traceCaughtException (error.what());
        }
        catch (...)
        {
            traceCaughtException ("unknown");
        }

        return resultUnknownException;
    }
}
