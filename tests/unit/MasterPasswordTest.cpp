#include "login/MasterPassword.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(MasterPassword, MatchesOnlyItsNumberAndSurvivesItsLine)
{
    const MasterPassword m = MasterPassword::fromNumber(4711, 50);
    EXPECT_TRUE(m.matches(4711));
    EXPECT_FALSE(m.matches(4712));
    EXPECT_FALSE(m.matches(0));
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
    ASSERT_EQ(f.size(), 4);
    const auto line = [](const QByteArray& a, const QByteArray& b, const QByteArray& c, const QByteArray& d) {
        return (a + '$' + b + '$' + c + '$' + d).toStdString();
    };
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
    for (const std::string& l : lines)
        EXPECT_FALSE(MasterPassword::parse(l)) << l;
    const auto good = MasterPassword::parse(line(f[0], f[1], f[2], f[3]) + "\n");
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->matches(12));
    EXPECT_TRUE(MasterPassword::parse(line(f[0], "1000000", f[2], f[3])));
}

TEST(MasterPassword, FileIsPrivateAndClearRemovesIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("master.dat")).toStdString();
    EXPECT_FALSE(MasterPassword::load(path));
    EXPECT_TRUE(MasterPassword::clear(path)); // nothing to remove

    ASSERT_TRUE(MasterPassword::fromNumber(815, 50).save(path));
    const QString qpath = QString::fromStdString(path);
    EXPECT_EQ(QFile::permissions(qpath) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                           QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_FALSE(contents(qpath).contains("815"));
    const auto loaded = MasterPassword::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->matches(815));

    ASSERT_TRUE(MasterPassword::fromNumber(9999, 50).save(path)); // replaces the old one
    EXPECT_FALSE(MasterPassword::load(path)->matches(815));

    EXPECT_TRUE(MasterPassword::clear(path));
    EXPECT_FALSE(QFile::exists(qpath));
    EXPECT_FALSE(MasterPassword::load(path));
}

TEST(MasterPassword, SaveNeverWritesThroughALinkNorKeepsOpenPermissions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("master.dat"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    const auto privateOnly = [](const QString& p) {
        struct stat st {};
        return ::lstat(p.toLocal8Bit().constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0777) == 0600;
    };
    const mode_t oldMask = ::umask(0);

    // A file of someone else's making in the place of master.dat.
    struct Case {
        const char* what;
        bool link;
    };
    for (const Case c : {Case{"open file", false}, Case{"link", true}}) {
        QFile::remove(path);
        {
            QFile f(other);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("keep");
        }
        ASSERT_TRUE(QFile::setPermissions(other, QFileDevice::Permissions(0x6666)));
        if (c.link)
            ASSERT_TRUE(QFile::link(other, path));
        else
            ASSERT_TRUE(QFile::copy(other, path) && QFile::setPermissions(path, QFileDevice::Permissions(0x6666)));

        ASSERT_TRUE(MasterPassword::fromNumber(4711, 50).save(path.toStdString())) << c.what;
        EXPECT_TRUE(privateOnly(path)) << c.what;
        EXPECT_EQ(contents(other), "keep") << c.what;
        ASSERT_TRUE(MasterPassword::load(path.toStdString())) << c.what;
        EXPECT_TRUE(MasterPassword::load(path.toStdString())->matches(4711)) << c.what;
    }
    ::umask(oldMask);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file is left";

    EXPECT_FALSE(MasterPassword::fromNumber(1, 50).save(dir.filePath(QStringLiteral("none/master.dat")).toStdString()));
}

TEST(MasterPassword, CommandTakesOneToFourDigitsButNotZero)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> number;
    };
    const Case cases[] = {
        {"1", 1}, {"9999", 9999}, {"0042", 42}, {"0", std::nullopt}, {"0000", std::nullopt},
        {"", std::nullopt}, {"12345", std::nullopt}, {"-12", std::nullopt}, {"12a", std::nullopt},
        {" 12", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseMasterNumber(c.text), c.number) << c.text;
}

#ifdef ZUL_PASSWD_COMMAND
namespace {

// Runs the command in the folder with the text on its standard input; its exit status.
int runPasswd(const QString& folder, const char* input, const char* arguments = "")
{
    const std::string command = "cd '" + folder.toStdString() + "' && printf '" + input + "' | '" +
                                std::string(ZUL_PASSWD_COMMAND) + "' " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(MasterPasswordCommand, SetsReplacesAndClearsTheHash)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("master.dat"));

    EXPECT_EQ(runPasswd(dir.path(), "4711\\n4711\\n"), 0);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(contents(file).contains("4711"));
    ASSERT_TRUE(MasterPassword::load(file.toStdString()));
    EXPECT_TRUE(MasterPassword::load(file.toStdString())->matches(4711));

    const QByteArray before = contents(file);
    EXPECT_EQ(runPasswd(dir.path(), "1234\\n1243\\n"), 1); // entries differ
    EXPECT_EQ(runPasswd(dir.path(), "12345\\n12345\\n"), 1);
    EXPECT_EQ(runPasswd(dir.path(), "0\\n0\\n"), 1);
    EXPECT_EQ(runPasswd(dir.path(), ""), 1);
    EXPECT_EQ(contents(file), before);

    EXPECT_EQ(runPasswd(dir.path(), "", "extra"), 2);
    EXPECT_EQ(runPasswd(dir.path(), "", "--clear"), 0);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(runPasswd(dir.path(), "", "--clear"), 0);
}
#endif
