// The settings files: reads that never block, saves that never lose the old file.
#include "platform/SettingsFiles.h"
#include "tests/support/FullDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives each test its own temporary folder, which QTemporaryDir removes with its contents when the
// fixture is destroyed, so leftovers of one test cannot show up in the entries() of another.
class SettingsFiles : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::string path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
    void write(const char* name, const QByteArray& bytes) const
    {
        QFile f(QString::fromStdString(path(name)));
        // ASSERT_TRUE needs a void function, and on failure it leaves only this helper; the
        // calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray contents(const char* name) const
    {
        QFile f(QString::fromStdString(path(name)));
        // The placeholder tells a file that cannot be opened from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList entries() const
    {
        // QDir::System is needed for pipes to be listed. The default order is by name, so the
        // expected lists are alphabetical.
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
    // A file longer than maxBytes is cut, not refused. An empty file in turn gives a result with
    // no bytes, which is not the same as the empty optional for a missing file.
    EXPECT_EQ(readSettingsFile(path("comcnf.dat"), {.maxBytes = 1})->bytes, "0");
    write("empty", "");
    ASSERT_TRUE(readSettingsFile(path("empty")));
    EXPECT_EQ(readSettingsFile(path("empty"))->bytes, "");
}

TEST_F(SettingsFiles, AnythingButARegularFileCountsAsMissing)
{
    // No writer ever opens the pipe: a blocking open or read would wait for ever.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0666), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // /dev/zero has no end of file. ReadWrite access follows links, so in that mode the refusal
    // has to come from the type of the link's target.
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
    EXPECT_TRUE(readSettingsFile(path("link"), {.access = SettingsFileRead::ReadWrite}));
    EXPECT_FALSE(readSettingsFile(path("link"), {.access = SettingsFileRead::ReadOnlyNoLink}));
    EXPECT_EQ(readSettingsFile(path("master.dat"), {.access = SettingsFileRead::ReadOnlyNoLink})->bytes, "line");
}

TEST_F(SettingsFiles, SaveReplacesTheFileWhole)
{
    EXPECT_TRUE(saveSettingsFile(path("lang.dat"), "2"));
    EXPECT_EQ(contents("lang.dat"), "2");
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
        // Lives only to the end of this block, so the checks and saves below run after it is gone.
        const FullDisk full;
        EXPECT_FALSE(saveSettingsFile(path("comcnf.dat"), "03001"));
    }
    EXPECT_EQ(contents("comcnf.dat"), "241112");

    // A folder is not replaced by a file and a missing parent folder is not created: both saves
    // fail and leave the listing as it was.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    EXPECT_FALSE(saveSettingsFile(path("folder"), "1"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path("folder"))).isDir());
    EXPECT_FALSE(saveSettingsFile(path("no-folder/lang.dat"), "1"));
    EXPECT_EQ(entries(), QStringList({"comcnf.dat", "folder"})) << "no temporary file is left";
}
