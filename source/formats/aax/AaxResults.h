#pragma once

#include <cstdint>

namespace vorlith::aax
{
    /** A result as the AAX host receives it: 0 for success, a negative error code otherwise. */
    using Result = std::int32_t;

    constexpr Result resultSuccess = 0;
    constexpr Result resultNullObject = -20004;
    constexpr Result resultUnimplemented = -20009;
    constexpr Result resultUnknownException = -20042;
}
