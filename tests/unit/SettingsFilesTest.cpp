// The settings files: reads that never block, saves that never lose the old
// file and never write through a link.
#include "platform/SettingsFiles.h"
#include "tests/support/FullDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Each test works on real files, pipes, links and device nodes in a temporary directory of its own
// and passes their paths to readSettingsFile and saveSettingsFile. Setup and checks go through
// plain Qt and system calls, so the functions under test never vouch for themselves. A test first
// builds what stands at a path, then reads or saves there, and last looks at the contents, the
// file type and the directory listing. The directory goes away with the fixture, so no file passes
// from one test to the next.
class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::string path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
    void write(const char* name, const QByteArray& bytes) const
    {
        QFile f(QString::fromStdString(path(name)));
        // A failed ASSERT_TRUE returns from this helper alone, which has to be void for it; the
        // calling test is marked failed but runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray contents(const char* name) const
    {
        QFile f(QString::fromStdString(path(name)));
        // The marker keeps a file that can't be opened apart from an empty one, which gives "".
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList entries() const
    {
        // QDir::System is needed for pipes and broken links to be listed. The default sort is by
        // name, so the expected lists have to be in that order.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(SettingsFiles, RegularFileIsReadUpToItsLimit)
{
    write("comcnf.dat", "03001\n");
    const auto all = readSettingsFile(path("comcnf.dat"));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->bytes, "03001\n");
    EXPECT_TRUE(S_ISREG(all->mode));
    EXPECT_EQ(all->owner, ::geteuid());
    // A file over the limit is cut, not refused: of the six bytes of "03001\n" a limit of 1 leaves
    // "0".
    EXPECT_EQ(readSettingsFile(path("comcnf.dat"), {.maxBytes = 1})->bytes, "0");
    write("empty", "");
    // An empty file still gives a result, with no bytes in it; only a missing one gives none.
    ASSERT_TRUE(readSettingsFile(path("empty")));
    EXPECT_EQ(readSettingsFile(path("empty"))->bytes, "");
}

TEST_F(SettingsFiles, AnythingButARegularFileCountsAsMissing)
{
    // No writer ever opens the pipe: a blocking open or read would wait for ever.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0666), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // The device never reaches an end of file, so a read that went on until the end would not
    // return.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), QString::fromStdString(path("device"))));
    ASSERT_TRUE(QFile::link(QString::fromStdString(path("pipe")), QString::fromStdString(path("link-to-pipe"))));
    for (const char* name : {"missing", "pipe", "folder", "device", "link-to-pipe"})
        for (const auto access : {SettingsFileRead::ReadWrite, SettingsFileRead::ReadOnlyNoLink})
            EXPECT_FALSE(readSettingsFile(path(name), {.access = access})) << name << " " << access;
}

TEST_F(SettingsFiles, ReadOnlyReadRefusesALinkAndNeedsNoWriteAccess)
{
    write("master.dat", "line");
    ASSERT_TRUE(QFile::link(QString::fromStdString(path("master.dat")), QString::fromStdString(path("link"))));
    // One link gets both answers, so the access mode alone decides: ReadWrite follows it to
    // master.dat, ReadOnlyNoLink gives no result.
    EXPECT_TRUE(readSettingsFile(path("link"), {.access = SettingsFileRead::ReadWrite}));
    EXPECT_FALSE(readSettingsFile(path("link"), {.access = SettingsFileRead::ReadOnlyNoLink}));
    EXPECT_EQ(readSettingsFile(path("master.dat"), {.access = SettingsFileRead::ReadOnlyNoLink})->bytes, "line");
}

TEST_F(SettingsFiles, SaveReplacesTheFileWhole)
{
    EXPECT_TRUE(saveSettingsFile(path("lang.dat"), "2"));
    EXPECT_EQ(contents("lang.dat"), "2");
    // The old text is one byte longer than the new one: written over in place without truncation,
    // it would end up as "030012".
    write("comcnf.dat", "241112");
    EXPECT_TRUE(saveSettingsFile(path("comcnf.dat"), "03001"));
    EXPECT_EQ(contents("comcnf.dat"), "03001");
    // A pipe in its place is replaced, not written into (which would wait for a reader).
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0666), 0);
    EXPECT_TRUE(saveSettingsFile(path("pipe"), "1"));
    EXPECT_EQ(contents("pipe"), "1");
    EXPECT_EQ(entries(), QStringList({"comcnf.dat", "lang.dat", "pipe"})) << "no temporary file is left";
}

TEST_F(SettingsFiles, FailedSaveKeepsTheOldFile)
{
    write("comcnf.dat", "241112");
    {
        // The inner block ends the life of this object before the old file is read back, so the
        // failures further down have causes of their own.
        const FullDisk full;
        EXPECT_FALSE(saveSettingsFile(path("comcnf.dat"), "03001"));
    }
    EXPECT_EQ(contents("comcnf.dat"), "241112");

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    EXPECT_FALSE(saveSettingsFile(path("folder"), "1"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path("folder"))).isDir());
    // A missing parent folder fails the save and is not made on the way; the listing below would
    // show it.
    EXPECT_FALSE(saveSettingsFile(path("no-folder/lang.dat"), "1"));
    EXPECT_EQ(entries(), QStringList({"comcnf.dat", "folder"})) << "no temporary file is left";
}

TEST_F(SettingsFiles, SaveReplacesALinkAndNeverWritesItsTarget)
{
    // What a link in the place of a settings file can lead to.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("elsewhere/folder")));
    write("elsewhere/file", "keep");
    ASSERT_EQ(::mkfifo(path("elsewhere/pipe").c_str(), 0666), 0);
    // Making a device node usually needs privileges, so the result is kept instead of asserted and
    // the device case is left out where it fails.
    const bool device = ::mknod(path("elsewhere/zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
    struct Case {
        const char* target;
        mode_t type; // of the target afterwards; 0: still missing
    };
    // clang-format off
    const Case cases[] = {
        {"elsewhere/file", S_IFREG},
        {"elsewhere/missing", 0},
        {"elsewhere/pipe", S_IFIFO},
        {"elsewhere/folder", S_IFDIR},
        {"elsewhere/zero", S_IFCHR},
    };
    // clang-format on
    for (const Case& c : cases) {
        if (c.type == S_IFCHR && !device)
            continue;
        // Both names are linked to every target in turn. The unlink clears what the case before
        // left there, since symlink fails on a name that exists; on the first round it has nothing
        // to remove.
        for (const char* name : {"comcnf.dat", "lang.dat"}) {
            ::unlink(path(name).c_str());
            ASSERT_EQ(::symlink(path(c.target).c_str(), path(name).c_str()), 0) << c.target;
            EXPECT_TRUE(saveSettingsFile(path(name), "03001")) << name << " -> " << c.target;
            struct stat st {};
            // It has to be lstat: stat would follow a link that was left in place and report the
            // regular file behind it.
            ASSERT_EQ(::lstat(path(name).c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode)) << name << " -> " << c.target;
            EXPECT_EQ(contents(name), "03001") << name << " -> " << c.target;
            struct stat target {};
            if (c.type == 0) {
                EXPECT_NE(::lstat(path(c.target).c_str(), &target), 0) << "the link's target is not made";
                continue;
            }
            ASSERT_EQ(::lstat(path(c.target).c_str(), &target), 0) << c.target;
            EXPECT_EQ(target.st_mode & S_IFMT, c.type) << c.target;
            // Only the regular file is read back. Opening the pipe would wait for a writer, and
            // the device has no end.
            if (c.type == S_IFREG) {
                EXPECT_EQ(contents(c.target), "keep");
            }
            if (c.type == S_IFCHR) {
                EXPECT_EQ(target.st_rdev, makedev(1, 5));
            }
        }
    }
    EXPECT_EQ(entries(), QStringList({"comcnf.dat", "elsewhere", "lang.dat"})) << "no temporary file is left";
    // The skip returns from the test, so it comes last, when the other targets have been checked.
    if (!device)
        GTEST_SKIP() << "mknod is not allowed here: the link to a device node was not tried";
}

TEST_F(SettingsFiles, SavedFileTakesTheUmaskOrKeepsTheOldFilesMode)
{
    // With a mask of 022 a new file of mode 0666 comes out as 0644, whatever mask the tests were
    // started with. The mask belongs to the whole process, so it is put back before any ASSERT can
    // leave the test.
    const mode_t oldMask = ::umask(022);
    EXPECT_TRUE(saveSettingsFile(path("lang.dat"), "2"));
    ::umask(oldMask);
    struct stat st {};
    ASSERT_EQ(::stat(path("lang.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    // The next save must carry 0600 over from the file it replaces and not go back to the 0644 of
    // a new one.
    ASSERT_EQ(::chmod(path("lang.dat").c_str(), 0600), 0);
    EXPECT_TRUE(saveSettingsFile(path("lang.dat"), "0"));
    ASSERT_EQ(::stat(path("lang.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}
