# Fails when one of the libraries in LIBRARIES ("|"-separated) needs libcurl at load time: the
# plug-ins load libcurl only when they first make a request.
string(REPLACE "|" ";" libraries "${LIBRARIES}")

foreach(library IN LISTS libraries)
    execute_process(COMMAND readelf -d "${library}"
                    OUTPUT_VARIABLE dynamic_section
                    RESULT_VARIABLE result)

    if(NOT result EQUAL 0 OR NOT dynamic_section MATCHES "\\(NEEDED\\)")
        message(FATAL_ERROR "Cannot read the dynamic section of ${library}")
    endif()

    if(dynamic_section MATCHES "\\(NEEDED\\)[^\n]*libcurl")
        message(FATAL_ERROR "${library} needs libcurl at load time:\n${dynamic_section}")
    endif()
endforeach()
