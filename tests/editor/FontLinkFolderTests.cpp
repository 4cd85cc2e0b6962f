/*
 * Tests how FontCollections picks, makes and clears the folder of links through which a process
 * gives JUCE a font: the parent chosen from XDG_RUNTIME_DIR and TMPDIR, refusing a temporary
 * folder others could change, removing what ended processes left, and removal at JUCE's shutdown.
 * Each test runs itself again in a spawned copy through runInNewProcess, which sets the part
 * variable and the test's environment. In the copy, playedNewProcessPart adds the font and prints
 * an "added" and a "folder" line, then either exits at once or returns so the test body ends. The
 * parent reads those lines from a redirected output file into NewProcess and checks the folder
 * with lstat and directory listings.
 */
#include "editor/FontCollections.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Declared here because runInNewProcess copies the inherited environment from it; POSIX does not
// require a header to declare it.
extern char** environ;

// A process makes its link folder once and removes it when JUCE shuts down, so each test runs
// the plug-in's part in a new copy of this program. The copy runs the same test, which finds its
// part in the environment: it adds a font, reports the folder, and ends either as a crashed host
// would, leaving the folder behind, or through JUCE's shutdown.
namespace
{
    // Set only in the copy's environment, so its absence marks the test itself and its value picks
    // the part.
    constexpr auto partVariable = "VORLITH_FONT_LINK_TEST_PART";

    // Both processes call this, so expectNewPrivateFolder can compare the link's target with the
    // same file the copy added.
    juce::File fontFile()
    {
        // A collection where installed: what the links are for.
        const juce::File collection ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
        return collection.existsAsFile() ? collection : juce::File ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    }

    /** In the copy, plays its part and gives true; in the test itself, false. */
    bool playedNewProcessPart()
    {
        const auto* part = std::getenv (partVariable);

        // Null means this is the test itself, not a copy.
        if (part == nullptr)
            return false;

        const auto added = FontCollections::addToJuceFontList (fontFile());
        // When no folder was made its path is empty, so the line is "folder: " and runInNewProcess
        // leaves NewProcess::folder as a default File.
        std::printf ("added: %d\nfolder: %s\n", added ? 1 : 0, FontCollections::linkFolder().getFullPathName().toRawUTF8());
        // Needed because _Exit below does not flush stdio, and stdout redirected to a file is
        // fully buffered.
        std::fflush (stdout);

        // _Exit runs no atexit handlers or static destructors, so JUCE never shuts down and the
        // folder stays, as after a crashed host; status 0 still counts as endedWell.
        if (std::strcmp (part, "crash") == 0)
            std::_Exit (0);

        // For "shutdown", the test body returns with no checks and the program ends normally,
        // running JUCE's shutdown.
        return true;
    }

    /** A new private folder, removed with what it holds (links as links). */
    struct ScratchFolder
    {
        ScratchFolder()
        {
            // mkdtemp replaces the trailing XXXXXX in place and creates the folder with mode 0700;
            // on failure folder stays a default File.
            auto path = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("FontLinkFolderTests-XXXXXX").getFullPathName().toStdString();

            if (mkdtemp (path.data()) != nullptr)
                folder = juce::File (path);
        }

        // JUCE's deleteRecursively does not follow links by default, so links to outside files or
        // folders are removed without touching their targets.
        ~ScratchFolder() { folder.deleteRecursively(); }

        juce::File folder;
    };

    const char* pathOf (const juce::File& file)
    {
        // The pointer refers to the File's own path text, so it is used only while that File
        // object lives.
        return file.getFullPathName().toRawUTF8();
    }

    /** The names in a folder, links and hidden entries included. */
    juce::StringArray namesIn (const juce::File& folder)
    {
        juce::StringArray names;

        // Read with opendir so each entry appears under its own name, unfollowed; a missing folder
        // gives an empty list.
        if (auto* entries = opendir (pathOf (folder)))
        {
            while (const auto* entry = readdir (entries))
                if (std::strcmp (entry->d_name, ".") != 0 && std::strcmp (entry->d_name, "..") != 0)
                    names.add (entry->d_name);

            closedir (entries);
        }

        return names;
    }

    bool isThere (const juce::File& file)
    {
        struct stat info;
        // lstat rather than stat, so a link counts as present even when its target is gone.
        return lstat (pathOf (file), &info) == 0;
    }

    struct NewProcess
    {
        pid_t pid = -1;
        // True only when the copy exited normally with status 0.
        bool endedWell = false;
        bool added = false;
        // Default File when the output held no "folder: /" line.
        juce::File folder;
        juce::String output;
    };

    /** Runs the current test again in a new process that plays the part ("crash" or
        "shutdown"), with these environment variables set or, where null, unset.
    */
    NewProcess runInNewProcess (const char* part, std::map<std::string, const char*> variables)
    {
        // Each name in variables is dropped from the inherited environment below and added back
        // only with a non-null value, so {"XDG_RUNTIME_DIR", nullptr} leaves it unset in the copy.
        variables[partVariable] = part;
        std::vector<std::string> environment;

        // The name is the text before the first '='; an entry without one is compared whole.
        for (auto** variable = environ; *variable != nullptr; ++variable)
            if (const std::string entry (*variable); variables.count (entry.substr (0, entry.find ('='))) == 0)
                environment.push_back (entry);

        for (const auto& [name, value] : variables)
            if (value != nullptr)
                environment.push_back (name + "=" + value);

        // These point into the strings of environment, which outlive the posix_spawn call.
        std::vector<char*> environmentPointers;

        for (auto& entry : environment)
            environmentPointers.push_back (entry.data());

        environmentPointers.push_back (nullptr);

        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // /proc/self/exe reruns this binary, and the filter limits it to the current test, whose
        // first step finds its part.
        std::string program ("/proc/self/exe"), filter = std::string ("--gtest_filter=") + test->test_suite_name() + "." + test->name();
        char* arguments[] = { program.data(), filter.data(), nullptr };

        // Holds the copy's output file; removed when this function returns, after the output is
        // read.
        ScratchFolder scratch;
        const auto outputFile = scratch.folder.getChildFile ("output");
        const auto outputPath = outputFile.getFullPathName().toStdString();

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // stderr joins stdout, so gtest and JUCE messages from the copy appear in output, which
        // failing checks print.
        posix_spawn_file_actions_adddup2 (&actions, STDOUT_FILENO, STDERR_FILENO);

        NewProcess process;
        int status = 0;

        // endedWell stays false when spawning or waiting fails, or the copy is killed by a signal
        // or exits nonzero.
        if (posix_spawn (&process.pid, program.c_str(), &actions, nullptr, arguments, environmentPointers.data()) == 0
            && waitpid (process.pid, &status, 0) == process.pid)
            process.endedWell = WIFEXITED (status) && WEXITSTATUS (status) == 0;

        posix_spawn_file_actions_destroy (&actions);
        process.output = outputFile.loadFileAsString();

        for (const auto& line : juce::StringArray::fromLines (process.output))
        {
            if (line.startsWith ("added: "))
                process.added = line == "added: 1";
            else if (line.startsWith ("folder: /"))
                process.folder = juce::File (line.fromFirstOccurrenceOf ("folder: ", false, false));
        }

        return process;
    }

    /** The process added the font through a folder of its own in the parent: new (named with
        its pid), this user's, private, and holding only the link to the font.
    */
    void expectNewPrivateFolder (const NewProcess& process, const juce::File& parent)
    {
        // An ASSERT here returns from this helper only; the calling test carries on with its
        // remaining checks.
        ASSERT_TRUE (process.endedWell && process.added) << process.output;
        EXPECT_EQ (process.folder.getParentDirectory().getFullPathName(), parent.getFullPathName());
        // The copy shares this pid namespace, so the pid posix_spawn gave is the one in its folder
        // name.
        EXPECT_TRUE (process.folder.getFileName().startsWith ("VorlithFonts-" + juce::String (process.pid) + "-")) << process.folder.getFullPathName();

        struct stat info;
        ASSERT_EQ (lstat (pathOf (process.folder), &info), 0) << process.folder.getFullPathName();
        EXPECT_TRUE (S_ISDIR (info.st_mode));
        EXPECT_EQ (info.st_uid, geteuid());
        // 07777 drops the file-type bits but keeps setuid, setgid and sticky, so exactly 0700 is
        // required.
        EXPECT_EQ (info.st_mode & 07777, 0700u);

        // Recursive search, so the folder must hold one file in all, and that file a link to the
        // font.
        const auto files = process.folder.findChildFiles (juce::File::findFiles, true);
        ASSERT_EQ (files.size(), 1);
        EXPECT_TRUE (files[0].isSymbolicLink());
        EXPECT_EQ (files[0].getLinkedTarget().getFullPathName(), fontFile().getFullPathName());
    }

    /** A private folder made under the given one, with a path so long that no name fits in it:
        no folder can be made there, even by root.
    */
    juce::File folderTooDeepForAnotherName (juce::File folder)
    {
        const auto level = juce::String::repeatedString ("d", 200);

        // Adds 200-character levels while one more still leaves 20 characters under PATH_MAX.
        while (folder.getFullPathName().length() + 1 + level.length() < PATH_MAX - 20)
            folder = folder.getChildFile (level);

        // The last name ends the path at PATH_MAX - 7 characters: with PATH_MAX 4096 the path is
        // 4089 long, leaving room for "/" and five characters, fewer than "VorlithFonts-" needs.
        folder = folder.getChildFile (juce::String::repeatedString ("d", PATH_MAX - 8 - folder.getFullPathName().length()));
        // Made private so that only its length stops a folder being made in it; failure gives a
        // default File.
        return folder.createDirectory() && chmod (pathOf (folder), 0700) == 0 ? folder : juce::File();
    }

    // Only root can give a folder to another user.
    bool canGiveAway()
    {
        // Changing a folder's owner needs root, so rows that need it are skipped otherwise.
        return geteuid() == 0;
    }

    // A uid other than the running one whenever canGiveAway holds.
    constexpr uid_t someoneElse = 65534;

    TEST (FontLinkFolder, IsANewPrivateFolderInTheUsersRuntimeFolderOrElseTheTemporaryOne)
    {
        if (playedNewProcessPart())
            return;

        ASSERT_TRUE (fontFile().existsAsFile());

        struct Row
        {
            const char* what;
            // Sets up the runtime folder and gives XDG_RUNTIME_DIR, or an empty text to unset it.
            std::function<juce::String (const juce::File& runtime)> prepare;
            // used: the link folder goes under the given runtime folder, else under TMPDIR;
            // givenAway: the row needs root.
            bool used, givenAway;
        };

        const Row rows[] = {
            { "a private runtime folder", [] (auto& runtime) { return runtime.getFullPathName(); }, true, false },
            { "no runtime folder", [] (auto&) { return juce::String(); }, false, false },
            { "one everyone may write to", [] (auto& runtime) { EXPECT_EQ (chmod (pathOf (runtime), 0777), 0); return runtime.getFullPathName(); }, false, false },
            { "one its group may write to", [] (auto& runtime) { EXPECT_EQ (chmod (pathOf (runtime), 0770), 0); return runtime.getFullPathName(); }, false, false },
            { "a link to a private folder", [] (auto& runtime) {
                 const auto link = runtime.getSiblingFile ("link");
                 EXPECT_EQ (symlink (pathOf (runtime), pathOf (link)), 0);
                 return link.getFullPathName(); },
              false, false },
            { "a relative path", [] (auto&) { return juce::String ("run"); }, false, false },
            { "a missing folder", [] (auto& runtime) { return runtime.getSiblingFile ("missing").getFullPathName(); }, false, false },
            { "another user's folder", [] (auto& runtime) {
                 EXPECT_EQ (chown (pathOf (runtime), someoneElse, someoneElse), 0);
                 return runtime.getFullPathName(); },
              false, true },
            { "a private folder whose name is not ASCII", [] (auto& runtime) {
                 const auto named = runtime.getSiblingFile (juce::String::fromUTF8 ("r\xc3\xbcn \xe5\xae\x9f\xe8\xa1\x8c"));
                 EXPECT_EQ (mkdir (pathOf (named), 0700), 0);
                 return named.getFullPathName(); },
              true, false },
            { "one in which no folder can be made", [] (auto& runtime) {
                 const auto deep = folderTooDeepForAnotherName (runtime.getSiblingFile ("deep"));
                 EXPECT_TRUE (deep.isDirectory());
                 return deep.getFullPathName(); },
              false, false },
        };

        for (const auto& row : rows)
        {
            if (row.givenAway && ! canGiveAway())
                continue;

            SCOPED_TRACE (row.what);
            // Fresh folders each row, so one row's leftovers cannot reach the next.
            ScratchFolder scratch, temporary;
            const auto runtime = scratch.folder.getChildFile ("run");
            ASSERT_EQ (mkdir (pathOf (runtime), 0700), 0);

            // As /tmp is: everyone's, and sticky.
            ASSERT_EQ (chmod (pathOf (temporary.folder), 01777), 0);

            // An empty text becomes nullptr below, which unsets XDG_RUNTIME_DIR in the copy.
            const auto runtimeVariable = row.prepare (runtime).toStdString();
            const auto process = runInNewProcess ("crash", { { "XDG_RUNTIME_DIR", runtimeVariable.empty() ? nullptr : runtimeVariable.c_str() },
                                                             { "TMPDIR", pathOf (temporary.folder) } });

            // Read back as UTF-8 so the non-ASCII row compares the same path the copy printed.
            expectNewPrivateFolder (process, row.used ? juce::File (juce::String::fromUTF8 (runtimeVariable.c_str())) : temporary.folder);
            // The crash leaves the link folder behind, so the folder not chosen must stay empty.
            EXPECT_EQ (namesIn (row.used ? temporary.folder : runtime).size(), 0);
        }
    }

    TEST (FontLinkFolder, NoneWhereTheTemporaryFolderCouldBeTamperedWith)
    {
        if (playedNewProcessPart())
            return;

        struct Row
        {
            const char* what;
            mode_t mode;
            bool givenAway, missing;
        };

        // A missing folder's mode is never applied.
        const Row rows[] = {
            { "everyone may write to it, but it is not sticky", 0777, false, false },
            { "its group may write to it, but it is not sticky", 0770, false, false },
            { "it belongs to another user", 0755, true, false },
            { "it is missing", 0, false, true },
        };

        for (const auto& row : rows)
        {
            if (row.givenAway && ! canGiveAway())
                continue;

            SCOPED_TRACE (row.what);
            ScratchFolder scratch;
            const auto temporary = scratch.folder.getChildFile ("tmp");

            if (! row.missing)
            {
                ASSERT_EQ (mkdir (pathOf (temporary), 0700), 0);
                ASSERT_EQ (chmod (pathOf (temporary), row.mode), 0);
            }

            if (row.givenAway)
            {
                ASSERT_EQ (chown (pathOf (temporary), someoneElse, someoneElse), 0);
            }

            // With XDG_RUNTIME_DIR unset only TMPDIR is tried, and each row must give no folder
            // and no font.
            const auto process = runInNewProcess ("crash", { { "XDG_RUNTIME_DIR", nullptr }, { "TMPDIR", pathOf (temporary) } });

            ASSERT_TRUE (process.endedWell) << process.output;
            EXPECT_FALSE (process.added);
            EXPECT_EQ (process.folder.getFullPathName(), "");
            // The scratch folder holds only "tmp" unless the row left it missing.
            EXPECT_EQ (namesIn (scratch.folder).size(), row.missing ? 0 : 1);
            EXPECT_EQ (namesIn (temporary).size(), 0);
        }
    }

    TEST (FontLinkFolder, RemovesWhatEndedProcessesLeftBehindAndNothingElse)
    {
        if (playedNewProcessPart())
            return;

        ScratchFolder runtime, outside;
        const auto kept = outside.folder.getChildFile ("kept");
        ASSERT_TRUE (kept.replaceWithText ("kept"));

        const std::map<std::string, const char*> environment { { "XDG_RUNTIME_DIR", pathOf (runtime.folder) } };
        const auto ended = runInNewProcess ("crash", environment);
        expectNewPrivateFolder (ended, runtime.folder);

        const auto endedPid = juce::String (ended.pid);
        int lock = -1;

        // Mode 0700, the one mode the cleanup treats as a private leftover.
        const auto privateFolder = [] (const juce::File& folder) { ASSERT_EQ (mkdir (pathOf (folder), 0700), 0); };

        struct Planted
        {
            juce::String name;
            std::function<void (const juce::File&)> make;
            bool stays;
        };

        std::vector<Planted> planted {
            // As a crashed process leaves it, with links out of it to a file and a folder.
            { "VorlithFonts-" + endedPid + "-links0", [&] (const juce::File& folder) {
                 privateFolder (folder);
                 privateFolder (folder.getChildFile ("0"));
                 ASSERT_EQ (symlink (pathOf (kept), pathOf (folder.getChildFile ("0/kept.otf"))), 0);
                 ASSERT_EQ (symlink (pathOf (outside.folder), pathOf (folder.getChildFile ("0/outside"))), 0);
                 ASSERT_EQ (symlink (pathOf (outside.folder), pathOf (folder.getChildFile ("outside"))), 0); },
              false },
            { "VorlithFonts-" + juce::String (getpid()) + "-alive0", privateFolder, true },
            { "VorlithFonts-" + endedPid + "-open00", [] (const juce::File& folder) { ASSERT_EQ (mkdir (pathOf (folder), 0755), 0); }, true },
            { "VorlithFonts-" + endedPid + "-link00", [&] (const juce::File& folder) { ASSERT_EQ (symlink (pathOf (outside.folder), pathOf (folder)), 0); }, true },
            { "VorlithFonts-" + endedPid + "-file00", [] (const juce::File& file) { ASSERT_TRUE (file.replaceWithText ("file")); }, true },
            { "VorlithFonts-" + endedPid + "x-odd00", privateFolder, true },
            { "VorlithFonts-" + endedPid, privateFolder, true },
            // In use by a process that has another pid here, as in another pid namespace.
            { "VorlithFonts-" + endedPid + "-locked", [&] (const juce::File& folder) {
                 privateFolder (folder);
                 // The shared flock stays held until close below, after the next process has run
                 // its cleanup.
                 lock = open (pathOf (folder), O_RDONLY | O_DIRECTORY);
                 ASSERT_EQ (flock (lock, LOCK_SH), 0); },
              true },
        };

        if (canGiveAway())
            planted.push_back ({ "VorlithFonts-" + endedPid + "-other0", [] (const juce::File& folder) {
                                    ASSERT_EQ (mkdir (pathOf (folder), 0700), 0);
                                    ASSERT_EQ (chown (pathOf (folder), someoneElse, someoneElse), 0); },
                                 true });

        juce::StringArray staying;

        for (const auto& p : planted)
        {
            p.make (runtime.folder.getChildFile (p.name));

            if (p.stays)
                staying.add (p.name);
        }

        // This copy clears leftovers when it makes its folder; only the links0 folder and the
        // first copy's folder may go.
        const auto next = runInNewProcess ("crash", environment);
        close (lock);

        expectNewPrivateFolder (next, runtime.folder);
        EXPECT_FALSE (isThere (ended.folder));

        staying.add (next.folder.getFileName());
        // Both lists are sorted the same way so directory order does not matter.
        staying.sort (false);
        auto left = namesIn (runtime.folder);
        left.sort (false);
        EXPECT_EQ (left.joinIntoString (" "), staying.joinIntoString (" "));
        EXPECT_EQ (kept.loadFileAsString(), "kept");
        // Targets of the removed links are untouched.
        EXPECT_EQ (namesIn (outside.folder).joinIntoString (" "), "kept");
    }

    TEST (FontLinkFolder, IsGoneOnceJuceHasShutDown)
    {
        if (playedNewProcessPart())
            return;

        ScratchFolder runtime;
        // "shutdown" lets the copy end normally, so JUCE's shutdown runs.
        const auto process = runInNewProcess ("shutdown", { { "XDG_RUNTIME_DIR", pathOf (runtime.folder) } });

        ASSERT_TRUE (process.endedWell && process.added) << process.output;
        EXPECT_EQ (process.folder.getParentDirectory().getFullPathName(), runtime.folder.getFullPathName());
        EXPECT_FALSE (isThere (process.folder));
        // Nothing else under the runtime folder survives either.
        EXPECT_EQ (namesIn (runtime.folder).size(), 0);
    }
}
