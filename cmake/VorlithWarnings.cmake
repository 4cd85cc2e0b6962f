# Warnings are errors in our own sources, not in JUCE's: JUCE's module sources are compiled
# into the same targets, so the flags go on our source files rather than on the targets.
set(VORLITH_WARNING_FLAGS
    -Wall -Wextra -Wpedantic -Wshadow -Wstrict-aliasing -Wuninitialized -Wunused-parameter
    -Wsign-compare -Wsign-conversion -Wunreachable-code -Wcast-align -Wswitch-enum
    -Wredundant-decls -Wno-ignored-qualifiers -Wno-implicit-fallthrough
    $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>
    $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual -Wreorder -Wzero-as-null-pointer-constant>
    -Werror)

# Adds our own sources to a target with the strict warning set.
function(vorlith_target_sources target)
    target_sources(${target} PRIVATE ${ARGN})
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
        PROPERTIES COMPILE_OPTIONS "${VORLITH_WARNING_FLAGS}")
endfunction()
