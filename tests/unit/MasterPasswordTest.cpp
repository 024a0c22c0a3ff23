/*
 * Checks how the master password is hashed, written as a line of text, kept in a file that others
 * may read but not write, and loaded again. The tests climb from single lines through plain saves
 * and loads to the install and clear of a whole folder, and end with the command line program run
 * through the shell. The small helpers supply the current user as the expected owner and look at
 * modes and folder contents. Umask, working folder and environment belong to the process, so tests
 * that change them put them back. The command tests are built only when their paths are defined at
 * compile time.
 */
#include "login/MasterPassword.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives the same empty result as an empty one, so tests that care
// about the difference ask for existence separately.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file as the tests' reader takes it: owned by whoever runs the tests.
std::optional<MasterPassword> loadOwn(const std::string& path)
{
    // The default source expects the owner 0, and would refuse files made by tests that run as an
    // ordinary user.
    return MasterPassword::load({.path = path, .owner = ::geteuid()});
}

// Readable by all, writable by the owner only, and a regular file.
bool installedMode(const QString& path)
{
    // lstat does not follow links, so a link to a file with the right mode does not pass. The mode
    // must be exactly 0644, neither wider nor narrower.
    struct stat st {};
    return ::lstat(path.toLocal8Bit().constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0777) == 0644;
}

} // namespace

TEST(MasterPassword, MatchesOnlyItsNumberAndSurvivesItsLine)
{
    // The second argument is the iteration count stored in the line. A low one keeps the many
    // hashes of these tests quick; matching takes the count from the password itself, so it does
    // not matter to the result.
    const MasterPassword m = MasterPassword::fromNumber(4711, 50);
    EXPECT_TRUE(m.matches(4711));
    EXPECT_FALSE(m.matches(4712));
    EXPECT_FALSE(m.matches(0));
    // The line alone must carry what matching needs: the parsed copy knows nothing of the object
    // it came from.
    const auto back = MasterPassword::parse(m.toLine());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->matches(4711));
    EXPECT_FALSE(back->matches(471));
    EXPECT_EQ(m.toLine().find("4711"), std::string::npos);
    // A fresh salt each time: the same number never gives the same line.
    EXPECT_NE(MasterPassword::fromNumber(4711, 50).toLine(), m.toLine());
}

TEST(MasterPassword, MalformedLinesGiveNoMasterPassword)
{
    // scheme$iterations$salt$hash
    const QList<QByteArray> f = QByteArray::fromStdString(MasterPassword::fromNumber(12, 50).toLine()).split('$');
    // The fields are used by index below, so the split must have given exactly four.
    ASSERT_EQ(f.size(), 4);
    // Puts a line together from four fields. The cases below replace one field of a good line at a
    // time, so the refusal comes from that field and not from the rest.
    const auto line = [](const QByteArray& a, const QByteArray& b, const QByteArray& c, const QByteArray& d) {
        return (a + '$' + b + '$' + c + '$' + d).toStdString();
    };
    // clang-format off
    const std::string lines[] = {
        "",
        "1234",
        line("pbkdf2-sha1", f[1], f[2], f[3]),
        line(f[0], "0", f[2], f[3]),
        line(f[0], "x", f[2], f[3]),
        line(f[0], f[1], "", f[3]),
        line(f[0], f[1], f[2], "AAAA"),            // hash too short
        line(f[0], f[1], f[2], "!!!notbase64!!!"), // no base64
        line(f[0], f[1], f[2], f[3]) + "$extra",
        line(f[0], "1000001", f[2], f[3]), // a login would stand still for seconds
        (f[0] + '$' + f[1] + '$' + f[2]).toStdString(),
    };
    // clang-format on
    for (const std::string& l : lines)
        EXPECT_FALSE(MasterPassword::parse(l)) << l;
    // A single line end after the hash is accepted, as a line read from a file may have one. This
    // also shows that the rebuilt line is good when no field is changed.
    const auto good = MasterPassword::parse(line(f[0], f[1], f[2], f[3]) + "\n");
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->matches(12));
    EXPECT_TRUE(MasterPassword::parse(line(f[0], "1000000", f[2], f[3])));
}

TEST(MasterPassword, FileIsReadableByAllWritableByItsOwnerAndClearRemovesIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("master.dat")).toStdString();
    EXPECT_FALSE(loadOwn(path));
    EXPECT_TRUE(MasterPassword::clear(path)); // nothing to remove

    // Under this umask a file created with mode 0644 would end up as 0600, and the program run by
    // another user could not read it. The save has to set the mode itself.
    const mode_t oldMask = ::umask(0077); // the mode does not depend on the umask
    ASSERT_TRUE(MasterPassword::fromNumber(815, 50).save(path));
    ::umask(oldMask);
    const QString qpath = QString::fromStdString(path);
    // The program runs as any user and must read it; it holds a salted hash only.
    EXPECT_TRUE(installedMode(qpath));
    EXPECT_FALSE(contents(qpath).contains("815"));
    const auto loaded = loadOwn(path);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->matches(815));

    // Saving over an existing file must succeed, and the old number must stop matching.
    ASSERT_TRUE(MasterPassword::fromNumber(9999, 50).save(path)); // replaces the old one
    EXPECT_FALSE(loadOwn(path)->matches(815));

    EXPECT_TRUE(MasterPassword::clear(path));
    EXPECT_FALSE(QFile::exists(qpath));
    EXPECT_FALSE(loadOwn(path));
}

TEST(MasterPassword, InstalledFileIsTheOnlyDefaultSource)
{
    // Built without arguments, this is the source that load() uses when it is given none.
    const MasterPasswordSource installed;
    EXPECT_EQ(installed.path, "/etc/zulkp30/master.dat");
    EXPECT_EQ(installed.owner, 0u);

    // A master.dat of the working folder, with the environment pointing at it, counts for nothing.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The working folder and the variables below are shared by the whole process; they are noted
    // here and put back at the end for the tests that follow.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // A relative path, so the file lands in the temporary folder that is now the working folder.
    ASSERT_TRUE(MasterPassword::fromNumber(4711, 50).save("master.dat"));
    const char* const names[] = {"HOME", "XDG_CONFIG_HOME", "PWD"};
    QByteArray before[3];
    for (int i = 0; i < 3; ++i) {
        before[i] = qgetenv(names[i]);
        qputenv(names[i], dir.path().toLocal8Bit());
    }
    const auto found = MasterPassword::load();
    // The machine may have an installed file of its own, so finding a password is allowed; it just
    // must not be the number saved here.
    EXPECT_FALSE(found && found->matches(4711));
    for (int i = 0; i < 3; ++i)
        qputenv(names[i], before[i]);
    QDir::setCurrent(saved);
}

TEST(MasterPassword, ReaderRefusesFilesOthersCouldHaveWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto path = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)).toStdString(); };
    const std::string good = path("master.dat");
    ASSERT_TRUE(MasterPassword::fromNumber(4711, 50).save(good));
    // The file must load before anything is changed, so that each refusal below is owed to the one
    // change made for it.
    ASSERT_TRUE(loadOwn(good));

    // Owned by someone else than the expected owner.
    EXPECT_FALSE(MasterPassword::load({.path = good, .owner = ::geteuid() + 1}));
    // Writable by the group or by others.
    for (const mode_t mode : {0664, 0646, 0666, 0622}) {
        // Between them the modes give write permission to the group alone, to others alone and to
        // both. chmod sets them exactly, without regard to the umask.
        ASSERT_EQ(::chmod(good.c_str(), mode), 0);
        EXPECT_FALSE(loadOwn(good)) << std::oct << mode;
    }
    ASSERT_EQ(::chmod(good.c_str(), 0600), 0);
    EXPECT_TRUE(loadOwn(good)) << "the owner alone may read it too";
    // Back to the good mode, so the link below leads to a file that would load by its own name and
    // only the link can be the reason for the refusal.
    ASSERT_EQ(::chmod(good.c_str(), 0644), 0);

    // A link to a good file, a named pipe (nothing writes into it: a blocking
    // read would wait for ever), a folder.
    ASSERT_TRUE(QFile::link(QString::fromStdString(good), QString::fromStdString(path("link"))));
    EXPECT_FALSE(loadOwn(path("link")));
    // The pipe has the permissions of a good file and the right owner, which leaves its kind as
    // the reason to refuse it.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0644), 0);
    EXPECT_FALSE(loadOwn(path("pipe")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    EXPECT_FALSE(loadOwn(path("folder")));
}

TEST(MasterPassword, IterationCountAboveAMillionIsRefused)
{
    const QList<QByteArray> f = QByteArray::fromStdString(MasterPassword::fromNumber(12, 50).toLine()).split('$');
    ASSERT_EQ(f.size(), 4);
    // Only the count differs between the lines; scheme, salt and hash stay those of a good one.
    const auto line = [&f](const char* iterations) {
        return (f[0] + '$' + iterations + '$' + f[2] + '$' + f[3]).toStdString();
    };
    EXPECT_TRUE(MasterPassword::parse(line("1000000")));
    EXPECT_FALSE(MasterPassword::parse(line("1000001")));
    EXPECT_FALSE(MasterPassword::parse(line("10000000")));
    // One more than a signed 32-bit integer can hold: the count must be refused and not wrap round
    // to a value that passes the limit.
    EXPECT_FALSE(MasterPassword::parse(line("2147483648")));
}

TEST(MasterPassword, SaveNeverWritesThroughALinkNorKeepsOpenPermissions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("master.dat"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    // With no umask in the way, a file keeps whatever mode it is created with, so a 0644 file
    // afterwards shows that the save asked for that mode.
    const mode_t oldMask = ::umask(0);

    // A file of someone else's making in the place of master.dat.
    struct Case {
        // Says what stands in the place of master.dat before the save: a link to the other file,
        // or a copy of it with open permissions.
        const char* what;
        bool link;
    };
    for (const Case c : {Case{"open file", false}, Case{"link", true}}) {
        // Removing the path takes away what the last round left there. If that is a link, only the
        // link goes and the file it leads to stays.
        QFile::remove(path);
        {
            QFile f(other);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("keep");
        }
        // Each digit is one class in Qt's flags (owner, user, group, others), and 6 is read plus
        // write, so the file is open to everybody.
        ASSERT_TRUE(QFile::setPermissions(other, QFileDevice::Permissions(0x6666)));
        if (c.link)
            ASSERT_TRUE(QFile::link(other, path));
        else
            ASSERT_TRUE(QFile::copy(other, path) && QFile::setPermissions(path, QFileDevice::Permissions(0x6666)));

        ASSERT_TRUE(MasterPassword::fromNumber(4711, 50).save(path.toStdString())) << c.what;
        EXPECT_TRUE(installedMode(path)) << c.what;
        // A save that wrote through the link would have put the hash here. The link itself must be
        // replaced by a new regular file.
        EXPECT_EQ(contents(other), "keep") << c.what;
        ASSERT_TRUE(loadOwn(path.toStdString())) << c.what;
        EXPECT_TRUE(loadOwn(path.toStdString())->matches(4711)) << c.what;
    }
    ::umask(oldMask);
    // The two are master.dat and other.txt.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file is left";

    // The save does not make missing folders; that is left to the install.
    EXPECT_FALSE(MasterPassword::fromNumber(1, 50).save(dir.filePath(QStringLiteral("none/master.dat")).toStdString()));
}

namespace {

// Gives the mode with its setuid, setgid and sticky bits, or 0 for a missing name. A link is not
// followed, so for a link this is not the mode of its target.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

namespace {

// The install and the clear as the tests run them: the folder must be the
// tests' own, as the command's must be root's.
std::string install(std::int32_t number, const QString& folder)
{
    // The result is empty on success and otherwise a message for the user, which is why the tests
    // compare it with the empty string.
    return installMasterPassword(MasterPassword::fromNumber(number, 50), folder.toStdString(), ::geteuid());
}

// Lists names of any kind, hidden ones and dangling links included, so leftovers of a failed
// install are seen. A folder that does not exist gives an empty list as well.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

TEST(MasterPassword, InstallSetsTheModesWhateverTheUmaskAndChecksOthersCanRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // QTemporaryDir makes its folder for the owner alone. Others must be able to pass it, or the
    // install would refuse before reaching what is tested here.
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    const QString folder = dir.filePath(QStringLiteral("zulkp30"));
    const QString file = folder + QStringLiteral("/master.dat");
    // A new folder would come out as 0700 and a new file as 0600 under this umask, so the modes
    // checked below cannot come from creation alone.
    const mode_t oldMask = ::umask(0077);

    // A new folder, then the folder as it was left.
    EXPECT_EQ(install(4711, folder), "");
    EXPECT_EQ(modeOf(folder), 0755u);
    EXPECT_EQ(modeOf(file), 0644u);
    // The second install meets a folder and a file that are already there; it must accept them,
    // replace the hash and leave the modes as they were.
    EXPECT_EQ(install(815, folder), "");
    EXPECT_EQ(modeOf(folder), 0755u);
    EXPECT_EQ(modeOf(file), 0644u);
    ASSERT_TRUE(loadOwn(file.toStdString()));
    EXPECT_TRUE(loadOwn(file.toStdString())->matches(815));
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("master.dat")}) << "no temporary file is left";

    // A folder closed to others by hand keeps its mode; nothing is written.
    const QByteArray before = contents(file);
    ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), 0700), 0);
    std::string said = install(4711, folder);
    // The message names the file by the path that was given but the closed folder by its canonical
    // path, so the two can differ where the temporary folder lies behind a link.
    EXPECT_EQ(said, "Other users cannot read " + file.toStdString() + ": " +
                        QDir(folder).canonicalPath().toStdString() + " is closed to them");
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(contents(file), before);
    ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), 0755), 0);

    // A folder above it that others cannot pass: no user of the program could
    // read the file, so none is written, and the install says why.
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0750), 0);
    said = install(4711, folder);
    EXPECT_NE(said.find("Other users cannot read " + file.toStdString()), std::string::npos) << said;
    // The folder named is the one that blocks the way, here the parent, and not the folder of the
    // file, which is open.
    EXPECT_NE(said.find(QDir(dir.path()).canonicalPath().toStdString() + " is closed to them"), std::string::npos)
        << said;
    EXPECT_EQ(contents(file), before);
    EXPECT_EQ(modeOf(dir.path()), 0750u);
    // Nor is a missing folder made there.
    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    // The folder is missing at first, and the closed parent is reason enough to refuse. Nothing
    // may remain of the attempt, neither file nor folder.
    EXPECT_NE(install(4711, fresh), "");
    EXPECT_FALSE(QFileInfo::exists(fresh)) << "the folder made for the file is removed again";
    ::umask(oldMask);
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0755), 0);

    // Something else than a folder in its place.
    const QString plain = dir.filePath(QStringLiteral("plain"));
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The parent is open again by now, so the plain file is the only thing left to object to.
    EXPECT_EQ(install(4711, plain), plain.toStdString() + " is not a folder");
}

TEST(MasterPassword, FolderMustBeNoLinkAndTheOwnersAloneBeforeAnythingIsWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    const QString folder = dir.filePath(QStringLiteral("zulkp30"));
    const std::string path = folder.toStdString();

    // A link to a private folder (of root's, say), and to an open one.
    for (const mode_t targetMode : {0700, 0755}) {
        // The mode is written in base 8, which names the folders target700 and target755.
        const QString target = dir.filePath(QStringLiteral("target%1").arg(targetMode, 0, 8));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QFileInfo(target).fileName()));
        ASSERT_EQ(::chmod(target.toLocal8Bit().constData(), targetMode), 0);
        ASSERT_EQ(::symlink(target.toLocal8Bit().constData(), folder.toLocal8Bit().constData()), 0);
        EXPECT_EQ(install(4711, folder), path + " is a link, not a folder");
        EXPECT_EQ(modeOf(target), targetMode) << "the link's target keeps its mode";
        EXPECT_TRUE(entries(target).isEmpty()) << "nothing written into the link's target";
        // A file there is not removed through the link either.
        ASSERT_TRUE(MasterPassword::fromNumber(1, 50).save((target + QStringLiteral("/master.dat")).toStdString()));
        // The file was saved through the target's real path, so it exists; the clear must stop at
        // the link and leave it there.
        EXPECT_EQ(clearMasterPassword(path, ::geteuid()), path + " is a link, not a folder");
        EXPECT_EQ(entries(target), QStringList{QStringLiteral("master.dat")});
        // Frees the name for the next round, and takes away the link only.
        ASSERT_EQ(::unlink(folder.toLocal8Bit().constData()), 0);
    }

    // A link to nothing: no folder is made at its target.
    const QString nowhere = dir.filePath(QStringLiteral("nowhere"));
    ASSERT_EQ(::symlink(nowhere.toLocal8Bit().constData(), folder.toLocal8Bit().constData()), 0);
    EXPECT_EQ(install(4711, folder), path + " is a link, not a folder");
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    ASSERT_EQ(::unlink(folder.toLocal8Bit().constData()), 0);

    // A folder of someone else's, and one that others may write.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("zulkp30")));
    ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), 0755), 0);
    // Expects an owner that is not the real one, so the refusal can be tried without changing any
    // ownership. Run by user 1000 the message ends in "user 1001", run by root in "user 1". The id
    // 0 is written as "root", which the sum reaches only if it wraps round.
    EXPECT_EQ(installMasterPassword(MasterPassword::fromNumber(4711, 50), path, ::geteuid() + 1),
              path + " is not owned by " +
                  (::geteuid() + 1 == 0 ? std::string("root") : "user " + std::to_string(::geteuid() + 1)));
    // With root as the expected owner the install works exactly when the tests run as root, so
    // both sides of the comparison change together.
    EXPECT_EQ(installMasterPassword(MasterPassword::fromNumber(4711, 50), path, 0) == "", ::geteuid() == 0);
    // Only a run as root has left a file here. The clear also succeeds when there is none, and the
    // checks for an empty folder below need it gone.
    ASSERT_TRUE(MasterPassword::clear(path + "/master.dat"));
    // Writable by the group, by others and by both. The sticky bit of 01777 does not help: it
    // limits who may delete or rename files, but others could still put new ones there.
    for (const mode_t mode : {0775, 0757, 0777, 01777}) {
        ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), mode), 0);
        EXPECT_EQ(install(4711, folder), path + " can be written by others than its owner") << std::oct << mode;
        // The folder is refused as it stands; its mode is not put right on the way.
        EXPECT_EQ(modeOf(folder), mode) << std::oct << mode;
        EXPECT_TRUE(entries(folder).isEmpty()) << std::oct << mode;
    }

    // The clear: a missing folder holds no file; a good one loses it.
    ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), 0755), 0);
    ASSERT_EQ(install(4711, folder), "");
    EXPECT_EQ(clearMasterPassword(path, ::geteuid()), "");
    EXPECT_TRUE(entries(folder).isEmpty());
    // Clearing twice is no error: the folder is there, but the file is already gone.
    EXPECT_EQ(clearMasterPassword(path, ::geteuid()), "");
    EXPECT_EQ(clearMasterPassword(dir.filePath(QStringLiteral("missing")).toStdString(), ::geteuid()), "");
}

TEST(MasterPassword, SaveReplacesALinkToADeviceOrToNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto at = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)).toStdString(); };
    // The result is kept instead of being asserted, since making a device node needs a privilege.
    // Without it the link to nothing is still tried.
    const bool device = ::mknod(at("zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
    for (const char* target : {"zero", "nowhere"}) {
        if (!device && std::string(target) == "zero")
            continue;
        ::unlink(at("master.dat").c_str());
        // The old link or file was removed just before, so each round starts from a fresh link to
        // its target.
        ASSERT_EQ(::symlink(at(target).c_str(), at("master.dat").c_str()), 0);
        ASSERT_TRUE(MasterPassword::fromNumber(4711, 50).save(at("master.dat"))) << target;
        // The check does not follow links, so it passes only when the link has given way to a
        // regular file.
        EXPECT_TRUE(installedMode(QString::fromStdString(at("master.dat")))) << target;
        ASSERT_TRUE(loadOwn(at("master.dat"))) << target;
    }
    struct stat st {};
    EXPECT_NE(::lstat(at("nowhere").c_str(), &st), 0) << "the link's target is not made";
    if (!device)
        GTEST_SKIP() << "mknod is not allowed here: the link to a device node was not tried";
    // The node must still be a character device with the same device number: the save neither
    // replaced it nor wrote the file in its place.
    ASSERT_EQ(::lstat(at("zero").c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(st.st_rdev, makedev(1, 5));
}

TEST(MasterPassword, CommandTakesOneToFourDigitsButNotZero)
{
    // The text typed and the number it stands for, or nothing where it is refused. Leading zeros
    // count as digits but not for the value, so "0042" is 42. "0000" has an allowed length and is
    // still refused, because its value is zero.
    struct Case {
        const char* text;
        std::optional<std::int32_t> number;
    };
    // clang-format off
    const Case cases[] = {
        {"1", 1}, {"9999", 9999}, {"0042", 42}, {"0", std::nullopt}, {"0000", std::nullopt},
        {"", std::nullopt}, {"12345", std::nullopt}, {"-12", std::nullopt}, {"12a", std::nullopt},
        {" 12", std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(parseMasterNumber(c.text), c.number) << c.text;
}

#ifdef ZUL_PASSWD_COMMAND
namespace {

// Runs the command in the folder, under umask 077, with the text on its
// standard input; its exit status. What it says goes to the file `said`.
int runPasswd(const QString& folder, const char* input, const char* arguments = "", const char* said = "/dev/null",
              const char* out = "/dev/null")
{
    // The shell's printf turns the backslash and n of the input into line ends. Both redirections
    // belong to the command at the end of the pipe, whose exit status is also that of the whole
    // line. The arguments stand without quotes so that the shell splits them into words; the
    // folder stands in single quotes and must not contain one.
    const std::string command = "cd '" + folder.toStdString() + "' && umask 077 && printf '" + input + "' | '" +
                                std::string(ZUL_PASSWD_COMMAND) + "' " + arguments + " 2>" + said + " >" + out;
    const int status = std::system(command.c_str());
    // A shell ended by a signal has no exit status; -1 keeps that apart from the codes the command
    // gives.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(MasterPasswordCommand, SetsReplacesAndClearsTheHash)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    // The command is started in the temporary folder and works on a folder zulkp30 below it.
    const QString file = dir.filePath(QStringLiteral("zulkp30/master.dat"));

    EXPECT_EQ(runPasswd(dir.path(), "4711\\n4711\\n"), 0);
    ASSERT_TRUE(QFile::exists(file));
    // Readable by every user of the program, whatever the umask.
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("zulkp30"))), 0755u);
    EXPECT_FALSE(contents(file).contains("4711"));
    ASSERT_TRUE(loadOwn(file.toStdString()));
    EXPECT_TRUE(loadOwn(file.toStdString())->matches(4711));
    EXPECT_TRUE(installedMode(file));

    const QByteArray before = contents(file);
    // The number is entered twice and both entries must agree. This and the three refusals after
    // it end with 1 and must leave the old file untouched.
    EXPECT_EQ(runPasswd(dir.path(), "1234\\n1243\\n"), 1); // entries differ
    EXPECT_EQ(runPasswd(dir.path(), "12345\\n12345\\n"), 1);
    EXPECT_EQ(runPasswd(dir.path(), "0\\n0\\n"), 1);
    EXPECT_EQ(runPasswd(dir.path(), ""), 1);
    EXPECT_EQ(contents(file), before);

    // A folder above that others cannot pass: the command fails and says why.
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0700), 0);
    const QString said = dir.filePath(QStringLiteral("said"));
    // The error output goes to a file in the closed folder, which the user running the tests can
    // still write.
    EXPECT_EQ(runPasswd(dir.path(), "4711\\n4711\\n", "", said.toLocal8Bit().constData()), 1);
    EXPECT_TRUE(contents(said).contains("Other users cannot read")) << contents(said).toStdString();
    EXPECT_FALSE(contents(said).contains("Master password set.")) << contents(said).toStdString();
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0755), 0);

    // A wrong option ends with 2, where a refused change ends with 1, so a script can tell the two
    // apart.
    EXPECT_EQ(runPasswd(dir.path(), "", "extra"), 2);
    EXPECT_EQ(runPasswd(dir.path(), "", "--clear"), 0);
    EXPECT_FALSE(QFile::exists(file));
    // There is no file left to remove, and that still counts as success.
    EXPECT_EQ(runPasswd(dir.path(), "", "--clear"), 0);
}

TEST(MasterPasswordCommand, HelpEndsWithCode0AndAnUnknownOptionIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString said = dir.filePath(QStringLiteral("said"));
    const QString out = dir.filePath(QStringLiteral("out"));
    for (const char* option : {"--help", "-h"}) {
        EXPECT_EQ(runPasswd(dir.path(), "", option, said.toLocal8Bit().constData(), out.toLocal8Bit().constData()), 0)
            << option;
        EXPECT_TRUE(contents(out).startsWith("Usage: zulkp30-passwd")) << option;
        EXPECT_TRUE(contents(out).contains("--clear")) << option;
        // Help that was asked for goes to standard output and leaves the error output empty. The
        // wrong options below do it the other way round.
        EXPECT_EQ(contents(said), "") << option;
    }
    for (const char* option : {"extra", "--clear --clear", "--help extra"}) {
        EXPECT_EQ(runPasswd(dir.path(), "", option, said.toLocal8Bit().constData(), out.toLocal8Bit().constData()), 2)
            << option;
        // The word after the last blank is the one to be named: "--clear --clear" gives "--clear"
        // and "--help extra" gives "extra". For "extra" alone rfind finds nothing, and adding one
        // to npos wraps to 0, which keeps the whole word.
        const std::string named = std::string(option).substr(std::string(option).rfind(' ') + 1);
        EXPECT_TRUE(contents(said).startsWith(
            QByteArray::fromStdString("zulkp30-passwd: unknown option: " + named + "\nUsage: zulkp30-passwd")))
            << contents(said).toStdString();
        EXPECT_EQ(contents(out), "") << option;
    }
    // Only the two output files are there: neither the help nor a wrong option has made the
    // zulkp30 folder.
    EXPECT_EQ(entries(dir.path()), QStringList({QStringLiteral("out"), QStringLiteral("said")}));
}

TEST(MasterPasswordCommand, RefusesALinkedOrForeignFolderAndLeavesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    const QString folder = dir.filePath(QStringLiteral("zulkp30"));
    const QString said = dir.filePath(QStringLiteral("said"));
    const QString target = dir.filePath(QStringLiteral("private"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("private")));
    ASSERT_EQ(::chmod(target.toLocal8Bit().constData(), 0700), 0);
    // The target is given relative to the folder that holds the link, so it leads to the folder
    // private beside it.
    ASSERT_EQ(::symlink("private", folder.toLocal8Bit().constData()), 0);

    // Set: refused, the target keeps its mode and gets no file.
    EXPECT_EQ(runPasswd(dir.path(), "4711\\n4711\\n", "", said.toLocal8Bit().constData()), 1);
    EXPECT_TRUE(contents(said).endsWith("zulkp30 is a link, not a folder; nothing changed.\n"))
        << contents(said).toStdString();
    EXPECT_EQ(modeOf(target), 0700u);
    EXPECT_TRUE(entries(target).isEmpty());
    // Clear: the target's file stays.
    ASSERT_TRUE(MasterPassword::fromNumber(1, 50).save((target + QStringLiteral("/master.dat")).toStdString()));
    EXPECT_EQ(runPasswd(dir.path(), "", "--clear", said.toLocal8Bit().constData()), 1);
    // Compared whole, where the set above checks only how the output ends: a clear says nothing
    // else before the refusal.
    EXPECT_EQ(contents(said), "zulkp30 is a link, not a folder; nothing changed.\n");
    EXPECT_EQ(entries(target), QStringList{QStringLiteral("master.dat")});
    ASSERT_EQ(::unlink(folder.toLocal8Bit().constData()), 0);

    // A folder of another user's: refused before anything is written.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("zulkp30")));
    ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), 0755), 0);
    ASSERT_EQ(::chown(folder.toLocal8Bit().constData(), 1000, 1000), 0);
    EXPECT_EQ(runPasswd(dir.path(), "4711\\n4711\\n", "", said.toLocal8Bit().constData()), 1);
    EXPECT_TRUE(contents(said).endsWith("zulkp30 is not owned by root; nothing changed.\n"))
        << contents(said).toStdString();
    EXPECT_TRUE(entries(folder).isEmpty());
}

#ifdef ZUL_INSTALLED_PASSWD_COMMAND
TEST(MasterPasswordCommand, WithoutRootSaysSoAndChangesNothing)
{
    if (::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "setpriv is needed to run the command as another user";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString said = dir.filePath(QStringLiteral("said"));
    for (const char* arguments : {"", "--clear"}) {
        // setpriv drops the user, the group and the extra groups before it starts the command. The
        // error file is opened by the shell beforehand, so the other user needs no right to write
        // in the temporary folder.
        const std::string command =
            "printf '4711\\n4711\\n' | /usr/bin/setpriv --reuid=65534 --regid=65534 "
            "--clear-groups '" +
            std::string(ZUL_INSTALLED_PASSWD_COMMAND) + "' " + arguments + " 2>'" + said.toStdString() + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << arguments;
        EXPECT_EQ(WEXITSTATUS(status), 1) << arguments;
        // The same words for setting and clearing: the lack of root is reported before the two
        // part ways.
        EXPECT_EQ(contents(said),
                  "zulkp30-passwd needs root to change /etc/zulkp30/master.dat (try sudo); "
                  "nothing changed.\n")
            << arguments;
    }
}

namespace {

// Runs the installed command in a mount namespace of its own whose /etc is
// the folder `etc` (the machine's /etc is not touched), after the shell
// `prepare` has run there; its exit status, -2 when no such namespace can be made.
int runInstalledInOwnEtc(const QString& etc, const std::string& prepare, const char* input, const char* arguments,
                         const QString& said)
{
    // Tries the namespace with a command that does nothing, so that a machine that does not allow
    // one is told apart from a failure of the command under test.
    if (std::system("unshare --mount --propagation private true 2>/dev/null") != 0)
        return -2;
    // The bind mount comes first, so `prepare` and the command both see the folder as /etc.
    // `prepare` is pasted right before printf and must therefore be empty or end in "&&".
    const std::string inner = "mount --bind '" + etc.toStdString() + "' /etc && " + prepare + " printf '" + input +
                              "' | '" + std::string(ZUL_INSTALLED_PASSWD_COMMAND) + "' " + arguments + " 2>'" +
                              said.toStdString() + "'";
    // The inner line stands in double quotes, so it must not contain any itself, nor a dollar sign
    // that the outer shell would expand. Private propagation keeps the bind mount out of the
    // machine's own view, and it goes away with the last process of the namespace.
    const std::string command = "unshare --mount --propagation private sh -c \"" + inner + "\"";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(MasterPasswordCommand, InstalledCommandChecksTheEtcFolderInAMountNamespace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a mount namespace needs root";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("etc")));
    const QString etc = dir.filePath(QStringLiteral("etc"));
    const QString said = dir.filePath(QStringLiteral("said"));
    // Root's own folder, closed to everyone else.
    const QString rootOnly = dir.filePath(QStringLiteral("root"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("root")));
    ASSERT_EQ(::chmod(rootOnly.toLocal8Bit().constData(), 0700), 0);

    // Made inside the namespace, the link lands in the test's own etc folder and is still there
    // after the command has ended. It has to be removed below before the good install.
    const std::string link = "ln -s '" + rootOnly.toStdString() + "' /etc/zulkp30 &&";
    // The first run also tells whether a namespace can be had at all, so the skip is decided
    // before any result is checked.
    const int linked = runInstalledInOwnEtc(etc, link, "4711\\n4711\\n", "", said);
    if (linked == -2)
        GTEST_SKIP() << "no mount namespace can be made here";
    EXPECT_EQ(linked, 1);
    EXPECT_TRUE(contents(said).endsWith("/etc/zulkp30 is a link, not a folder; nothing changed.\n"))
        << contents(said).toStdString();
    EXPECT_EQ(modeOf(rootOnly), 0700u) << "the link's target is not opened to others";
    EXPECT_TRUE(entries(rootOnly).isEmpty()) << "nothing written into the link's target";
    ASSERT_TRUE(QFile::remove(etc + QStringLiteral("/zulkp30")));

    // The folder as the command makes it, then as it was left.
    EXPECT_EQ(runInstalledInOwnEtc(etc, "", "4711\\n4711\\n", "", said), 0) << contents(said).toStdString();
    EXPECT_EQ(modeOf(etc + QStringLiteral("/zulkp30")), 0755u);
    EXPECT_EQ(modeOf(etc + QStringLiteral("/zulkp30/master.dat")), 0644u);
    // No owner is given, so the default of root applies, as in the program itself. The file passes
    // because the command ran as root.
    const auto installed = MasterPassword::load({.path = (etc + QStringLiteral("/zulkp30/master.dat")).toStdString()});
    ASSERT_TRUE(installed);
    EXPECT_TRUE(installed->matches(4711));

    // Closed by hand: it stays so, and the old file stays as it was.
    const QByteArray before = contents(etc + QStringLiteral("/zulkp30/master.dat"));
    ASSERT_EQ(::chmod((etc + QStringLiteral("/zulkp30")).toLocal8Bit().constData(), 0700), 0);
    // Root could write into the closed folder, so only the command's own check can stop it. The
    // new number differs from the installed one, and the unchanged bytes below show that it was
    // not stored.
    EXPECT_EQ(runInstalledInOwnEtc(etc, "", "815\\n815\\n", "", said), 1);
    EXPECT_TRUE(contents(said).contains("is closed to them; nothing changed.")) << contents(said).toStdString();
    EXPECT_EQ(modeOf(etc + QStringLiteral("/zulkp30")), 0700u);
    EXPECT_EQ(contents(etc + QStringLiteral("/zulkp30/master.dat")), before);
    EXPECT_EQ(entries(etc + QStringLiteral("/zulkp30")), QStringList{QStringLiteral("master.dat")});
}
#endif
#endif
