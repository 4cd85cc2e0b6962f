#include "editor/FontCollections.h"

namespace
{
    // JUCE 7 scans only files named .ttf, .otf, .pfb or .pcf, while Linux systems ship most of
    // their Chinese and Japanese faces as collections (.ttc). A link under a name that JUCE scans
    // lets it read such a file. JUCE opens the file again for every typeface it makes, so the
    // links stay until JUCE shuts down, together with its font list.
    class FontLinkFolder : private juce::DeletedAtShutdown
    {
    public:
        FontLinkFolder() = default;

        ~FontLinkFolder() override
        {
            folder.deleteRecursively();
            clearSingletonInstance();
        }

        bool add (const juce::File& fontFile)
        {
            if (added.contains (fontFile.getFullPathName()))
                return true;

            if (! fontFile.existsAsFile() || ! createFolder())
                return false;

            // One subfolder per file, so that each scan reads only the new link.
            auto subfolder = folder.getChildFile (juce::String (added.size()));
            auto link = subfolder.getChildFile (fontFile.getFileNameWithoutExtension() + ".otf");

            if (! subfolder.createDirectory() || ! fontFile.createSymbolicLink (link, true))
                return false;

            juce::Typeface::scanFolderForFonts (subfolder);
            added.add (fontFile.getFullPathName());
            return true;
        }

        JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (FontLinkFolder)

    private:
        bool createFolder()
        {
            if (folder != juce::File())
                return true;

            auto candidate = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                 .getChildFile ("VorlithFonts-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));

            if (candidate.exists() || ! candidate.createDirectory())
                return false;

            folder = candidate;
            return true;
        }

        juce::File folder;
        juce::StringArray added;

        JUCE_DECLARE_NON_COPYABLE (FontLinkFolder)
    };

    JUCE_IMPLEMENT_SINGLETON (FontLinkFolder)
}

namespace FontCollections
{
    bool addToJuceFontList (const juce::File& fontFile)
    {
        return FontLinkFolder::getInstance()->add (fontFile);
    }
}
