# Checks that a plug-in module exports none of the embedded picture data's symbols.
# Arguments: -DMODULE=<shared object>
find_program(NM_PROGRAM NAMES nm REQUIRED)

execute_process(COMMAND "${NM_PROGRAM}" -D -C --defined-only "${MODULE}"
    OUTPUT_VARIABLE exported RESULT_VARIABLE result)

if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot read the dynamic symbols of ${MODULE}")
endif()

string(REGEX MATCHALL "[^\n]*BinaryData[^\n]*" leaked "${exported}")

if(leaked)
    message(FATAL_ERROR "${MODULE} exports picture data: ${leaked}")
endif()
