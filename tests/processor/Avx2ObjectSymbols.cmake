# Checks that the object compiled for AVX2 defines no code that other files could share: each
# global symbol it defines must be its own (the four-lane levels, SampleQuad, or the estimate
# made for SampleQuad). An inline function of a shared header, compiled there, could be the copy
# the linker keeps for every caller, and would then run AVX2 instructions on processors without
# them.
# Arguments: -DOBJECT=<the object file of DecibelLevelsAvx2.cpp>
find_program(NM_PROGRAM NAMES nm REQUIRED)

execute_process(COMMAND "${NM_PROGRAM}" -C --defined-only --extern-only "${OBJECT}"
    OUTPUT_VARIABLE defined RESULT_VARIABLE result)

if(NOT result EQUAL 0 OR defined STREQUAL "")
    message(FATAL_ERROR "cannot read the symbols of ${OBJECT}")
endif()

string(REPLACE "\n" ";" symbols "${defined}")
set(shared "")

foreach(symbol IN LISTS symbols)
    if(NOT symbol STREQUAL "" AND NOT symbol MATCHES "decibelLevelsOfAvx2|SampleQuad|typeinfo|DW\\.ref\\.__gxx_personality_v0")
        list(APPEND shared "${symbol}")
    endif()
endforeach()

if(shared)
    message(FATAL_ERROR "the AVX2 object defines code other files may share: ${shared}")
endif()
