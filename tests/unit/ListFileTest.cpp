/*
 * Exercises the reading and writing of parameter lists as code page 1254 text, first on bytes in
 * memory with encodeListFile and decodeListFile, then on real files with readListFile,
 * listFileSaveTarget and writeListFile. The file tests compare what lands on disk with what
 * encodeListFile gives for the same lines, so they rest on the encoder tests above them. Each
 * works in a temporary folder of its own and shares no state with the others. A refusal shows as
 * an empty optional or false, and many of the checks also want an error text from it.
 */
#include "paramset/ListFile.h"

#include "tests/support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Failure messages are streamed as std::string; toStdString gives UTF-8, so letters outside ASCII
// stay readable in them.
std::string show(const QString& s)
{
    return s.toStdString();
}

} // namespace

// The expected bytes are spelled out by hand instead of being read back through the decoder, so a
// mistake made alike in both directions would still show here. Inner and trailing blanks must pass
// unchanged, and the last line gets its CR LF too.
TEST(ListFile, EncodesCodePage1254WithCrLfAfterEveryLine)
{
    const QStringList lines = {QString::fromUtf8("Operatör Parametreleri"), QString(),
                               QString::fromUtf8("İıŞşĞğÇçÜüÖö€ß"), QStringLiteral("Display Page   "),
                               QStringLiteral("PSET=  25")};
    const std::optional<QByteArray> bytes = encodeListFile(lines);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, QByteArray("Operat\xF6r Parametreleri\r\n"
                                 "\r\n"
                                 "\xDD\xFD\xDE\xFE\xD0\xF0\xC7\xE7\xDC\xFC\xD6\xF6\x80\xDF\r\n"
                                 "Display Page   \r\n"
                                 "PSET=  25\r\n"));
    // No lines and one empty line are different lists: the first gives no bytes, the second a
    // single CR LF. The decoder keeps the same distinction.
    EXPECT_EQ(encodeListFile({}), QByteArray());
    EXPECT_EQ(encodeListFile({QString()}), QByteArray("\r\n"));
}

TEST(ListFile, RefusesWhatTheCodePageCannotHold)
{
    QString error;
    EXPECT_FALSE(encodeListFile({QStringLiteral("ok"), QString::fromUtf8("Łódź")}, &error));
    EXPECT_NE(error.indexOf(QStringLiteral("Line 2")), -1) << show(error);
    EXPECT_FALSE(encodeListFile({QString::fromUtf8("日本")}));
    EXPECT_FALSE(encodeListFile({QString(QChar(0xD800))})); // a lone surrogate
    // A line end inside a line would make two lines of one.
    error.clear();
    // The error was emptied just before, so text left by the first refusal cannot satisfy the
    // check that follows.
    EXPECT_FALSE(encodeListFile({QStringLiteral("A=1\nB=2")}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ListFile, DecodesCrLfLfAndALastLineWithoutItsEnd)
{
    // Bytes of a file and the lines they must give. LF ends a line and one CR right before it is
    // dropped, so "a\nb\r\nc" gives a, b and c. A line end closes a line and opens none: "\r\n" is
    // one empty line, not two, and "a\r\n\r\n" is "a" and one empty line.
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    // clang-format off
    const Case cases[] = {
        {QByteArray("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QByteArray("a\nb\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QByteArray("a\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QByteArray("a\nb\r\nc"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QByteArray("a\r\n\r\n"), {QStringLiteral("a"), QString()}},
        {QByteArray("\r\n"), {QString()}},
        {QByteArray(""), {}},
        {QByteArray("x  \r\n"), {QStringLiteral("x  ")}}, // trailing blanks stay
        {QByteArray("a\rb\r\n"), {QStringLiteral("a\rb")}}, // a lone CR is no line end
        {QByteArray("Operat\xF6r\r\n\xDD\xFD\x80"), {QString::fromUtf8("Operatör"), QString::fromUtf8("İı€")}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::optional<QStringList> lines = decodeListFile(c.bytes);
        ASSERT_TRUE(lines) << c.bytes.toStdString();
        EXPECT_EQ(*lines, c.lines) << c.bytes.toStdString();
    }
}

TEST(ListFile, RefusesBytesOutsideTheCodePage)
{
    // The bytes code page 1254 leaves undefined.
    for (const char byte : {'\x81', '\x8D', '\x8E', '\x8F', '\x90', '\x9D', '\x9E'}) {
        // The bad byte comes after 21 letters and blanks, 2 bytes of line end and the 6 bytes of
        // "PSET=1", which puts it at offset 29 counted from zero. More text follows it, so the
        // reader must name that place and not the end of the data.
        QByteArray bytes("Technician Parameters\r\nPSET=1");
        bytes.append(byte);
        bytes.append("\r\nTUNN=2\r\n");
        QString error;
        // The cast through unsigned char prints the byte as 129 to 158, where a signed char would
        // print as a negative number.
        EXPECT_FALSE(decodeListFile(bytes, &error)) << int(static_cast<unsigned char>(byte));
        EXPECT_NE(error.indexOf(QStringLiteral("offset 29")), -1) << show(error);
    }
    // UTF-8 text is code page text of other letters, not a refusal; the
    // header check of the open refuses it.
    EXPECT_EQ(decodeListFile(QByteArray("\xC3\xB6")), QStringList{QString::fromUtf8("Ã¶")});
}

TEST(ListFile, RefusesFilesOverOneMebibyteWhole)
{
    // Exactly at the limit, line end included, the file is still read, as one long line. The
    // single byte appended below takes it over, so both sides of the boundary are tried.
    QByteArray bytes(MaxListFileBytes, 'a');
    bytes[MaxListFileBytes - 2] = '\r';
    bytes[MaxListFileBytes - 1] = '\n';
    const std::optional<QStringList> atLimit = decodeListFile(bytes);
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->size(), 1);
    bytes.append('b');
    QString error;
    // An oversized file is refused as a whole; it is not cut off at the limit and read as a
    // shorter list.
    EXPECT_FALSE(decodeListFile(bytes, &error));
    EXPECT_NE(error.indexOf(QStringLiteral("1 MiB")), -1) << show(error);
}

TEST(ListFile, EncodedListsDecodeToTheSameLines)
{
    // Every printable letter of the code page: Latin-1 but for its six Turkish letters.
    const std::pair<int, char16_t> turkish[] = {{0xD0, 0x011E}, {0xDD, 0x0130}, {0xDE, 0x015E},
                                                {0xF0, 0x011F}, {0xFD, 0x0131}, {0xFE, 0x015F}};
    // Each letter gets a line of its own with its byte value in the key, so a failure shows which
    // one went wrong: 0xDD gives "K221=İ".
    QStringList lines;
    for (int c = 0x20; c <= 0xFF; ++c) {
        // Leaves out 0x7F to 0x9F, where the byte value does not stand for a printable letter of
        // the same Unicode number.
        if (c >= 0x7F && c <= 0x9F)
            continue;
        char16_t letter = char16_t(c);
        for (const auto& [byte, code] : turkish)
            if (byte == c)
                letter = code;
        lines.append(QStringLiteral("K%1=").arg(c) + QChar(letter));
    }
    lines.append(QString());
    // Encoded, this line is "x" followed by CR CR LF. The decoder may take only one CR with the
    // LF, or the line would come back as "x".
    lines.append(QStringLiteral("x\r"));
    // An empty line at the very end is easily lost by a decoder that splits on line ends; it has
    // to come back as a line.
    lines.append(QString());
    const std::optional<QByteArray> bytes = encodeListFile(lines);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(decodeListFile(*bytes), lines);
}

TEST(ListFile, ReadsOnlyRegularFilesWithoutBlocking)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("good.txt"));
    {
        // The inner block closes the file before it is read, so its bytes have left the write
        // buffer by then.
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Servicetechniker\r\n\r\nPSET=1");
    }
    EXPECT_EQ(readListFile(good),
              (QStringList{QStringLiteral("Servicetechniker"), QString(), QStringLiteral("PSET=1")}));

    QString error;
    EXPECT_FALSE(readListFile(dir.filePath(QStringLiteral("missing.txt")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(readListFile(dir.path(), &error));

    // A named pipe with no writer: a plain open would wait for ever.
    const QString fifo = dir.filePath(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The read runs on a thread of its own, so the test can look after five seconds whether it has
    // returned. The async policy matters: a deferred call would never be reported as ready. Being
    // ready only means that the read came back; the next check wants it to be a refusal.
    auto result = std::async(std::launch::async, [&] { return readListFile(fifo); });
    ASSERT_EQ(result.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_FALSE(result.get());

    const QString big = dir.filePath(QStringLiteral("big.txt"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(MaxListFileBytes + 10, 'a'));
    }
    EXPECT_FALSE(readListFile(big, &error));
    EXPECT_NE(error.indexOf(QStringLiteral("1 MiB")), -1) << show(error);
}

TEST(ListFile, WritesNoFileItWouldRefuseToRead)
{
    // A mebibyte of LF line ends reads as a list whose CR LF file is twice as large.
    const std::optional<QStringList> lines = decodeListFile(QByteArray(MaxListFileBytes, '\n'));
    // The lines are all empty, one for each byte read. Written with CR LF they take two bytes
    // each, so a list that was read without trouble can still be too large to write.
    ASSERT_TRUE(lines);
    QString error;
    EXPECT_FALSE(encodeListFile(*lines, &error));
    EXPECT_NE(error.indexOf(QStringLiteral("1 MiB")), -1) << show(error);
    // Half as many empty lines as the limit has bytes, at two bytes each, fill it exactly. A
    // refusal would show as size 0 through value_or.
    const QStringList justFits(MaxListFileBytes / 2, QString());
    EXPECT_EQ(encodeListFile(justFits).value_or(QByteArray()).size(), MaxListFileBytes);
}

TEST(ListFile, WriteReplacesTheFileWholeOrLeavesItAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    // The marker for a missing file keeps it apart from one that is there but empty.
    auto contents = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
    auto files = [&dir] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old\r\n");
    }
    const QStringList lines = {QStringLiteral("Technician Parameters"), QString(), QString::fromUtf8("ISSL=1 ğ")};
    EXPECT_TRUE(writeListFile(path, lines));
    EXPECT_EQ(contents(), encodeListFile(lines).value());

    // A disk that takes no byte: the small list sits in the write buffer
    // until the commit, and the old file must not be replaced by an empty one.
    QString error;
    {
        // The guard lives only as long as this one write; the file is looked at after it is gone.
        const FullDisk full;
        EXPECT_FALSE(writeListFile(path, {QStringLiteral("new")}, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contents(), encodeListFile(lines).value());
    EXPECT_EQ(files(), QStringList{QStringLiteral("list.txt")});

    // A line the code page cannot hold: nothing is written.
    error.clear();
    // The euro sign is in the code page and the check mark is not, so one letter is enough to
    // refuse the list before the file is touched.
    EXPECT_FALSE(writeListFile(path, {QString::fromUtf8("€ ✓")}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contents(), encodeListFile(lines).value());

    // No folder of that name.
    EXPECT_FALSE(writeListFile(dir.filePath(QStringLiteral("none/list.txt")), lines));
    EXPECT_EQ(files(), QStringList{QStringLiteral("list.txt")});
}

TEST(ListFile, WriteFollowsALinkToARegularFileAndRefusesAnythingElse)
{
    const QStringList lines = {QStringLiteral("Technician Parameters")};
    const QByteArray bytes = encodeListFile(lines).value();
    // What stands at the chosen name, made in a fresh folder.
    enum Kind {
        Nothing,
        Regular,
        LinkToRegular,
        LinkToLink,
        Device,
        LinkToDevice,
        Pipe,
        LinkToPipe,
        Socket,
        Folder,
        LinkToFolder,
        Dangling
    };
    // The text names the case in failure messages; `written` is the answer expected from both the
    // target check and the write.
    struct Case {
        const char* what;
        Kind kind;
        bool written;
    };
    // clang-format off
    const Case cases[] = {
        {"nothing", Nothing, true},
        {"a regular file", Regular, true},
        {"a link to a regular file", LinkToRegular, true},
        {"a link to a link to a regular file", LinkToLink, true},
        {"a device node", Device, false},
        {"a link to a device node", LinkToDevice, false},
        {"a pipe", Pipe, false},
        {"a link to a pipe", LinkToPipe, false},
        {"a socket", Socket, false},
        {"a folder", Folder, false},
        {"a link to a folder", LinkToFolder, false},
        {"a dangling link", Dangling, false},
    };
    // clang-format on
    bool skippedDevice = false;
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const auto at = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)).toStdString(); };
        const std::string name = at("list.txt");
        const std::string target = at("target");
        // Takes its arguments in the order of symlink: where the link leads, then the link's own
        // name.
        const auto link = [&](const std::string& to, const std::string& from) {
            ASSERT_EQ(::symlink(to.c_str(), from.c_str()), 0);
        };
        const auto regular = [](const std::string& path) {
            QFile f(QString::fromStdString(path));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old\r\n");
        };
        switch (c.kind) {
        case Nothing: break;
        case Regular: regular(name); break;
        case LinkToRegular:
            regular(target);
            link(target, name);
            break;
        case LinkToLink:
            regular(target);
            link(target, at("middle"));
            link(at("middle"), name);
            break;
        case Device:
        case LinkToDevice:
            // Making a device node needs a privilege the tests may not have. The case is then
            // passed over and remembered, so the remaining kinds are still tried and the skip is
            // reported once after the loop.
            if (::mknod((c.kind == Device ? name : target).c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) {
                skippedDevice = true;
                continue;
            }
            if (c.kind == LinkToDevice)
                link(target, name);
            break;
        case Pipe: ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0); break;
        case LinkToPipe:
            ASSERT_EQ(::mkfifo(target.c_str(), 0666), 0);
            link(target, name);
            break;
        case Socket: {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The strict comparison leaves room for the ending zero that strcpy adds.
            ASSERT_LT(name.size(), sizeof address.sun_path);
            std::strcpy(address.sun_path, name.c_str());
            // Binding is what creates the socket's name in the folder, and closing the descriptor
            // does not remove it.
            ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
            break;
        }
        case Folder: ASSERT_TRUE(QDir().mkdir(QString::fromStdString(name))); break;
        case LinkToFolder:
            ASSERT_TRUE(QDir().mkdir(QString::fromStdString(target)));
            link(target, name);
            break;
        // Only the link is made; nothing ever stands at its target.
        case Dangling: link(target, name); break;
        }
        struct stat before {};
        // lstat describes the name itself and not what a link leads to, so a link replaced by a
        // regular file would be seen below.
        const bool existed = ::lstat(name.c_str(), &before) == 0;
        // The System flag is needed for pipes, sockets, device nodes and dangling links to be
        // listed at all.
        const auto entries = [&dir] {
            return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        };
        const QStringList entriesBefore = entries();

        QString error;
        EXPECT_EQ(bool(listFileSaveTarget(QString::fromStdString(name), &error)), c.written) << c.what;
        EXPECT_EQ(writeListFile(QString::fromStdString(name), lines, &error), c.written) << c.what;
        QFile written(QString::fromStdString(name));
        if (c.written) {
            ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.what;
            EXPECT_EQ(written.readAll(), bytes) << c.what;
            struct stat after {};
            // A name that was free must now be a regular file. A link must still be a link, while
            // the read above went through it and found the new bytes in its target.
            ASSERT_EQ(::lstat(name.c_str(), &after), 0);
            // A link stays a link: the file it leads to takes the list.
            EXPECT_EQ(after.st_mode & S_IFMT, existed ? before.st_mode & S_IFMT : S_IFREG) << c.what;
            continue;
        }
        EXPECT_FALSE(error.isEmpty()) << c.what;
        struct stat after {};
        ASSERT_EQ(::lstat(name.c_str(), &after), 0) << c.what;
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << c.what;
        // The same kind is not enough: a pipe removed and made again would pass that check, but
        // would not normally keep its inode number.
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(entries(), entriesBefore) << c.what << ": no temporary file is left";
        if (c.kind == Dangling) {
            EXPECT_FALSE(QFile::exists(QString::fromStdString(target))) << "the link's target is not made";
        }
    }
    if (skippedDevice)
        GTEST_SKIP() << "mknod is not allowed here: the device node cases were not tried";
}
