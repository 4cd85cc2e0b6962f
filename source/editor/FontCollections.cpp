#include "editor/FontCollections.h"

#if JUCE_LINUX
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // "VorlithFonts-<pid>-XXXXXX": the pid tells the folders that ended processes left behind.
    const char* const folderPrefix = "VorlithFonts-";

    // The user's runtime folder is private and emptied at logout, but only taken when it is one:
    // a folder, not a link, of this user's that no one else may write to.
    juce::File runtimeFolder()
    {
        const auto* path = std::getenv ("XDG_RUNTIME_DIR");
        struct stat info;

        if (path == nullptr || path[0] != '/' || lstat (path, &info) != 0 || ! S_ISDIR (info.st_mode)
            || info.st_uid != geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
            return {};

        // Paths are bytes; JUCE reads a plain char pointer as ASCII.
        return juce::File (juce::String::fromUTF8 (path));
    }

    // Whoever may rename entries of the folder could swap ours for one of theirs: the folder
    // has to be ours or the system's, and sticky if others may write to it.
    bool isSafeParent (const juce::File& folder)
    {
        struct stat info;

        return stat (folder.getFullPathName().toRawUTF8(), &info) == 0 && S_ISDIR (info.st_mode)
               && (info.st_uid == geteuid() || info.st_uid == 0)
               && ((info.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (info.st_mode & S_ISVTX) != 0);
    }

    int openFolderAt (int parent, const char* name)
    {
        return openat (parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }

    // Empties a folder of ours, given open and closed here. It holds a level of subfolders with
    // links in them: links go as links and nothing is followed; anything deeper stays.
    void empty (int folder, bool withSubfolders)
    {
        auto* entries = fdopendir (folder);

        if (entries == nullptr)
        {
            close (folder);
            return;
        }

        while (const auto* entry = readdir (entries))
        {
            struct stat info;

            if (std::strcmp (entry->d_name, ".") == 0 || std::strcmp (entry->d_name, "..") == 0
                || fstatat (dirfd (entries), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;

            if (! S_ISDIR (info.st_mode))
            {
                unlinkat (dirfd (entries), entry->d_name, 0);
            }
            else if (withSubfolders)
            {
                if (const auto subfolder = openFolderAt (dirfd (entries), entry->d_name); subfolder >= 0)
                {
                    empty (subfolder, false);
                    unlinkat (dirfd (entries), entry->d_name, AT_REMOVEDIR);
                }
            }
        }

        closedir (entries);
    }

    // The pid in a folder name of ours; 0 for any other name.
    pid_t pidInName (const juce::String& name)
    {
        const auto pid = name.fromFirstOccurrenceOf (folderPrefix, false, false).upToFirstOccurrenceOf ("-", false, false);

        if (! name.startsWith (folderPrefix) || pid.isEmpty() || pid.length() > 9 || ! pid.containsOnly ("0123456789")
            || name.length() != juce::String (folderPrefix).length() + pid.length() + 7)
            return 0;

        return pid.getIntValue();
    }

    // Removes the folders that processes left behind when they ended without JUCE's shutdown
    // (crashed, or were killed), and nothing that is not clearly one: a folder of this user's,
    // not a link, private as we make them, named with a pid that no longer runs, and not locked
    // by a process that sees other pids (in another pid namespace that shares the parent).
    void removeFoldersOfEndedProcesses (const juce::File& parent)
    {
        auto* entries = opendir (parent.getFullPathName().toRawUTF8());

        if (entries == nullptr)
            return;

        while (const auto* entry = readdir (entries))
        {
            const auto pid = pidInName (juce::String::fromUTF8 (entry->d_name));

            if (pid == 0 || kill (pid, 0) == 0 || errno != ESRCH)
                continue;

            const auto folder = openFolderAt (dirfd (entries), entry->d_name);
            struct stat info;

            if (folder < 0)
                continue;

            if (fstat (folder, &info) == 0 && info.st_uid == geteuid() && (info.st_mode & 07777) == S_IRWXU
                && flock (folder, LOCK_EX | LOCK_NB) == 0)
            {
                empty (folder, true);
                unlinkat (dirfd (entries), entry->d_name, AT_REMOVEDIR);
            }
            else
            {
                close (folder);
            }
        }

        closedir (entries);
    }

    // JUCE 7 scans only files named .ttf, .otf, .pfb or .pcf, while Linux systems ship most of
    // their Chinese and Japanese faces as collections (.ttc). A link under a name that JUCE scans
    // lets it read such a file. JUCE opens the file again for every typeface it makes, so the
    // links stay until JUCE shuts down, together with its font list. They lie in a new folder
    // that only this user can enter, so that no one else decides what JUCE reads as a font.
    class FontLinkFolder : private juce::DeletedAtShutdown
    {
    public:
        FontLinkFolder() = default;

        ~FontLinkFolder() override
        {
            if (handle >= 0)
            {
                empty (handle, true);
                rmdir (folder.getFullPathName().toRawUTF8());
            }

            clearSingletonInstance();
        }

        bool add (const juce::File& fontFile)
        {
            if (added.contains (fontFile.getFullPathName()))
                return true;

            if (! fontFile.existsAsFile() || ! createFolder())
                return false;

            // One subfolder per file, so that each scan reads only the new link. Both are made
            // new: mkdirat and symlinkat fail rather than take what is already there.
            const auto name = juce::String (subfolders++);
            const auto linkName = fontFile.getFileNameWithoutExtension() + ".otf";

            if (mkdirat (handle, name.toRawUTF8(), S_IRWXU) != 0)
                return false;

            const auto subfolder = openFolderAt (handle, name.toRawUTF8());
            const auto linked = subfolder >= 0 && symlinkat (fontFile.getFullPathName().toRawUTF8(), subfolder, linkName.toRawUTF8()) == 0;

            if (subfolder >= 0)
                close (subfolder);

            if (! linked)
                return false;

            juce::Typeface::scanFolderForFonts (folder.getChildFile (name));
            added.add (fontFile.getFullPathName());
            return true;
        }

        juce::File getFolder() const { return folder; }

        JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (FontLinkFolder)

    private:
        bool createFolder()
        {
            if (handle >= 0)
                return true;

            // The temporary folder where the runtime folder is not one, or is full, read-only,
            // or too deep for another name.
            for (const auto& parent : { runtimeFolder(), juce::File::getSpecialLocation (juce::File::tempDirectory) })
                if (parent != juce::File() && createFolderIn (parent))
                    return true;

            return false;
        }

        bool createFolderIn (const juce::File& parent)
        {
            if (! isSafeParent (parent))
                return false;

            removeFoldersOfEndedProcesses (parent);

            // A new folder, mode 0700, or none: never one that someone else made.
            auto path = parent.getChildFile (folderPrefix + juce::String (getpid()) + "-XXXXXX").getFullPathName().toStdString();

            if (mkdtemp (path.data()) == nullptr)
                return false;

            handle = open (path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);

            if (handle < 0)
            {
                rmdir (path.c_str());
                return false;
            }

            // Held while the folder lives, for processes that cannot see our pid. Where the file
            // system has no locks, the pid alone keeps the folder.
            flock (handle, LOCK_SH);
            folder = juce::File (juce::String::fromUTF8 (path.c_str()));
            return true;
        }

        juce::File folder;
        int handle = -1;
        int subfolders = 0;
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

    juce::File linkFolder()
    {
        auto* instance = FontLinkFolder::getInstanceWithoutCreating();
        return instance != nullptr ? instance->getFolder() : juce::File();
    }
}
#else
// Only JUCE's own scan on Linux passes over collections; elsewhere it asks the system.
namespace FontCollections
{
    bool addToJuceFontList (const juce::File&)
    {
        return false;
    }

    juce::File linkFolder()
    {
        return {};
    }
}
#endif
