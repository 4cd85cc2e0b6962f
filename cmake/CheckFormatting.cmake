# Fails when any of our C++ files differs from the layout .clang-format describes. Run as
#   cmake -DCLANG_FORMAT=<program> -DSOURCE_DIR=<repository> -P CheckFormatting.cmake
# The headers that mirror foreign interfaces keep the layout of their originals.
file(GLOB_RECURSE files
    ${SOURCE_DIR}/source/*.h ${SOURCE_DIR}/source/*.cpp
    ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp
    ${SOURCE_DIR}/benchmarks/*.h ${SOURCE_DIR}/benchmarks/*.cpp
    ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp)
list(FILTER files EXCLUDE REGEX "/(vst2view|vst2compat)/")

execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE result)

if(NOT result EQUAL 0)
    message(FATAL_ERROR "Some files differ from .clang-format; run clang-format -i on them.")
endif()
