/*
 * Reads the dynamic exports of each built plug-in library and requires them to equal exactly the
 * entry points that its format lists, so an extra export or a missing one fails the test.
 */
#include "ElfDynamicSymbols.h"

#include <gtest/gtest.h>

TEST (Exports, EachArtefactShowsOnlyWhatItsFormatAllows)
{
    struct Row
    {
        const char* path;
        std::set<std::string> allowed;
    };

    const Row rows[] = {
        { VORLITH_VST3_LIBRARY, { "GetPluginFactory", "ModuleEntry", "ModuleExit" } },
        { VORLITH_VST_LIBRARY, { "VSTPluginMain" } },
        { VORLITH_AAX_LIBRARY, { "ACFRegisterPlugin", "ACFRegisterComponent", "ACFGetClassFactory", "ACFCanUnloadNow", "ACFStartup", "ACFShutdown", "ACFGetSDKVersion" } },
    };

    for (const auto& row : rows)
    {
        const auto exported = readExportedSymbols (row.path);
        // A path that cannot be read as a 64-bit ELF object stops the test.
        ASSERT_TRUE (exported.has_value()) << row.path;
        EXPECT_EQ (*exported, row.allowed) << row.path;
    }
}
