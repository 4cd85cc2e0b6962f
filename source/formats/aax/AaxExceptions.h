#pragma once

#include "AaxResults.h"

#include <string>
#include <utility>

namespace vorlith::aax
{
    /** The text by which a result is traced: its name and its number. */
    inline std::string describeResult (Result result)
    {
        const auto number = " (" + std::to_string (result) + ")";

        switch (result)
        {
            case resultSuccess: return "AAX_SUCCESS" + number;
            case resultNullObject: return "AAX_ERROR_NULL_OBJECT" + number;
            case resultUnimplemented: return "AAX_ERROR_UNIMPLEMENTED" + number;
            case resultUnknownException: return "AAX_ERROR_UNKNOWN_EXCEPTION" + number;
            default: return "AAX result" + number;
        }
    }

    /** Any error of the AAX layer, with the text it is traced by. */
    class AnyError
    {
    public:
        explicit AnyError (std::string errorText)
            : text (std::move (errorText))
        {}
        virtual ~AnyError() = default;

        AnyError (const AnyError&) = default;
        AnyError& operator= (const AnyError&) = default;

        const std::string& what() const noexcept { return text; }

    private:
        std::string text;
    };

    /** An error result turned into an exception; registration answers with its result. */
    class ResultError : public AnyError
    {
    public:
        explicit ResultError (Result errorResult)
            : AnyError (describeResult (errorResult))
            , result (errorResult)
        {}

        Result getResult() const noexcept { return result; }

    private:
        Result result;
    };
}
