# Puts an entry point of our own in front of JUCE's for one plug-in format: JUCE's entry in
# wrapperSource is renamed to juceName while it is compiled, and the library exports only what
# the version script exportsFile lists.
function(vorlith_front_juce_entry target wrapperSource entryName juceName exportsFile)
    set_property(SOURCE ${JUCE_MODULES_DIR}/juce_audio_plugin_client/${wrapperSource}
        TARGET_DIRECTORY ${target}
        APPEND PROPERTY COMPILE_DEFINITIONS ${entryName}=${juceName})
    vorlith_export_only(${target} ${exportsFile})
endfunction()

# Limits a library's dynamic symbols to those its version script lists.
function(vorlith_export_only target exportsFile)
    target_link_options(${target} PRIVATE -Wl,--version-script=${exportsFile})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${exportsFile})
endfunction()
