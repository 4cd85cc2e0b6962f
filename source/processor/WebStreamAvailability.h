#pragma once

/** True when JUCE can open web streams in this process.

    On Linux JUCE loads libcurl on first use and, in this JUCE version, dereferences a null
    symbol table when no usable libcurl is installed; asking first turns that into "no answer".
*/
bool canOpenWebStreams();
