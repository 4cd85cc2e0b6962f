// The VST 2 bank record that the VST3 wrapper writes when its component replaces a VST 2
// plug-in. Debian's VST 2 headers do not carry it, so it is declared here from its byte layout:
// every field is a big-endian 32-bit integer on disk; the wrapper converts them itself.
//
// The wrapper includes this file inside its own namespace, so it must include nothing.

#pragma once

struct fxProgram
{
    int chunkMagic;        // "CcnK"
    int byteSize;          // bytes after this field
    int fxMagic;           // "FxCk" or "FPCh"
    int version;
    int fxID;
    int fxVersion;
    int numParams;
    char prgName[28];

    union
    {
        float params[1];

        struct
        {
            int size;
            char chunk[1];
        } data;
    } content;
};

struct fxBank
{
    int chunkMagic;        // "CcnK"
    int byteSize;          // bytes after this field
    int fxMagic;           // "FxBk" or "FBCh"
    int version;
    int fxID;
    int fxVersion;
    int numPrograms;
    int currentPrograms;
    char future[124];

    union
    {
        fxProgram programs[1];

        struct
        {
            int size;
            char chunk[8];
        } data;
    } content;
};

static_assert (sizeof (fxBank) >= 160, "the wrapper writes the first 160 bytes of the bank");
