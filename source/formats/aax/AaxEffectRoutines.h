#pragma once

namespace vorlith::aax
{
    /** The routines the effect registers for each insert: its GUI object, its parameters and
        processing object, and the native processing routine.
    */
    void* createEffectGui();
    void* createEffectParameters();
    void processNative (void* const contextsBegin[], const void* contextsEnd);
}
