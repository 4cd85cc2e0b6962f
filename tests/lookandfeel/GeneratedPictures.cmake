# Runs the picture generator into an empty folder and checks that every picture it writes has
# the size, colour type, bit depth and interlace the editor relies on.
# Arguments: -DGENERATOR=<program> -DOUTPUT=<folder>
file(REMOVE_RECURSE "${OUTPUT}")

execute_process(COMMAND "${GENERATOR}" "${OUTPUT}" RESULT_VARIABLE result)

if(NOT result EQUAL 0)
    message(FATAL_ERROR "the generator failed: ${result}")
endif()

# name, width, height, colour type (2 RGB, 6 RGBA)
set(pictures
    backgroundImage 960 512 2
    logoImage 331 56 6
    enableButtonImage 54 108 2
    normalButtonImage 96 108 2
    typeAButtonImage 96 108 2
    typeNButtonImage 96 108 2
    soloButtonImage 138 276 6
    invertButtonImage 138 276 6
    faderKnobImage 44 68 6
    digitStripImage 16 242 6
    digitDotImage 8 22 6)

file(GLOB written "${OUTPUT}/*")
list(LENGTH written writtenCount)

if(NOT writtenCount EQUAL 11)
    message(FATAL_ERROR "expected 11 pictures, found ${writtenCount}")
endif()

while(pictures)
    list(POP_FRONT pictures name width height colourType)
    file(READ "${OUTPUT}/${name}.png" header LIMIT 29 HEX)
    string(SUBSTRING "${header}" 0 32 signature)
    string(SUBSTRING "${header}" 32 8 widthHex)
    string(SUBSTRING "${header}" 40 8 heightHex)
    string(SUBSTRING "${header}" 48 10 rest)
    math(EXPR actualWidth "0x${widthHex}")
    math(EXPR actualHeight "0x${heightHex}")
    math(EXPR colourTypeHex "${colourType}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "" colourTypeHex "${colourTypeHex}")

    if(NOT signature STREQUAL "89504e470d0a1a0a0000000d49484452"
       OR NOT actualWidth EQUAL width OR NOT actualHeight EQUAL height
       OR NOT rest STREQUAL "080${colourTypeHex}000000")
        message(FATAL_ERROR "${name}.png: header ${header}, expected ${width} by ${height}, colour type ${colourType}")
    endif()
endwhile()
