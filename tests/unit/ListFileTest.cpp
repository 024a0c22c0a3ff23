/*
 * Checks the conversion between a list of text lines and the bytes of a code page 1254 file, first
 * in memory and then through files in a temporary folder. Encoding and decoding return an empty
 * optional when they refuse their input, and writing returns false; the optional error text is
 * searched just for the part that locates the fault. The same size limit binds both directions, so
 * a list that encodes can also be read back. The write tests compare the file with a fresh
 * encoding of the same lines, so they rest on the encoding tests.
 */
#include "paramset/ListFile.h"

#include "tests/support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <sys/stat.h>

namespace {

// Turns a QString into a std::string, which gtest prints as readable text in a failure message.
std::string show(const QString& s)
{
    return s.toStdString();
}

} // namespace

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
    // An empty list gives no bytes, while a list of one empty line gives one line end. Decoding
    // can therefore tell the two apart.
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
    EXPECT_FALSE(encodeListFile({QStringLiteral("A=1\nB=2")}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ListFile, DecodesCrLfLfAndALastLineWithoutItsEnd)
{
    // A line end closes its line and does not separate two, so "a\r\n\r\n" is two lines and not
    // three. Bytes after the last line end still make a line, and no bytes at all make none.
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
        // The heading takes 21 bytes, its line end 2 and "PSET=1" 6, so the appended byte sits at
        // offset 29, counted from zero over the whole file and not within its line.
        QByteArray bytes("Technician Parameters\r\nPSET=1");
        bytes.append(byte);
        bytes.append("\r\nTUNN=2\r\n");
        QString error;
        EXPECT_FALSE(decodeListFile(bytes, &error)) << int(static_cast<unsigned char>(byte));
        EXPECT_NE(error.indexOf(QStringLiteral("offset 29")), -1) << show(error);
    }
    // UTF-8 text is code page text of other letters, not a refusal; the
    // header check of the open refuses it.
    EXPECT_EQ(decodeListFile(QByteArray("\xC3\xB6")), QStringList{QString::fromUtf8("Ã¶")});
}

TEST(ListFile, RefusesFilesOverOneMebibyteWhole)
{
    // The limit counts the raw bytes, line end included: a file of exactly MaxListFileBytes is
    // still read, here as one long line.
    QByteArray bytes(MaxListFileBytes, 'a');
    bytes[MaxListFileBytes - 2] = '\r';
    bytes[MaxListFileBytes - 1] = '\n';
    const std::optional<QStringList> atLimit = decodeListFile(bytes);
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->size(), 1);
    // One byte more tips the file over the limit. It is refused as a whole and not cut down to the
    // part that would fit.
    bytes.append('b');
    QString error;
    EXPECT_FALSE(decodeListFile(bytes, &error));
    EXPECT_NE(error.indexOf(QStringLiteral("1 MiB")), -1) << show(error);
}

TEST(ListFile, EncodedListsDecodeToTheSameLines)
{
    // Every printable letter of the code page: Latin-1 but for its six Turkish letters.
    const std::pair<int, char16_t> turkish[] = {{0xD0, 0x011E}, {0xDD, 0x0130}, {0xDE, 0x015E},
                                                {0xF0, 0x011F}, {0xFD, 0x0131}, {0xFE, 0x015F}};
    QStringList lines;
    // Skips 0x7F to 0x9F and gives the other bytes a line with their own number in it, so a
    // mismatch names its letter: 65 gives "K65=A", and 208 (0xD0) gives "K208=Ğ" through the
    // table.
    for (int c = 0x20; c <= 0xFF; ++c) {
        if (c >= 0x7F && c <= 0x9F)
            continue;
        char16_t letter = char16_t(c);
        for (const auto& [byte, code] : turkish)
            if (byte == c)
                letter = code;
        lines.append(QStringLiteral("K%1=").arg(c) + QChar(letter));
    }
    lines.append(QString());
    // Encodes as x, CR, CR, LF. The decoder must take off a single CR before the LF, or the line
    // would come back as "x". The empty line after it checks that a last empty line survives too.
    lines.append(QStringLiteral("x\r"));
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
    // The read runs on a thread of its own, so this one can measure the wait. An answer within
    // five seconds counts as not blocking, and it must be a refusal.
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
    // Each LF closes an empty line, so the list has MaxListFileBytes lines, and at two bytes per
    // CR LF its encoding needs twice the limit.
    ASSERT_TRUE(lines);
    QString error;
    EXPECT_FALSE(encodeListFile(*lines, &error));
    EXPECT_NE(error.indexOf(QStringLiteral("1 MiB")), -1) << show(error);
    // Half the limit in empty lines, at two bytes each, encodes to exactly the limit and must
    // pass. On a refusal value_or gives size 0, which fails the comparison without reading an
    // empty optional.
    const QStringList justFits(MaxListFileBytes / 2, QString());
    EXPECT_EQ(encodeListFile(justFits).value_or(QByteArray()).size(), MaxListFileBytes);
}

TEST(ListFile, WriteReplacesTheFileWholeOrLeavesItAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    // Gives a text of its own for a file that cannot be opened, so a deleted file is not mistaken
    // for an emptied one.
    auto contents = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    // Hidden files are listed as well, so a temporary file left behind under a dotted name would
    // show up.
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
        // Lives just for the failing write; the checks of the old contents come after its scope
        // has ended.
        const FullDisk full;
        EXPECT_FALSE(writeListFile(path, {QStringLiteral("new")}, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contents(), encodeListFile(lines).value());
    EXPECT_EQ(files(), QStringList{QStringLiteral("list.txt")});

    // A line the code page cannot hold: nothing is written.
    error.clear();
    // The € has a byte in the code page and the ✓ has none, so a line that starts well must still
    // stop the write before the old file is touched.
    EXPECT_FALSE(writeListFile(path, {QString::fromUtf8("€ ✓")}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contents(), encodeListFile(lines).value());

    // No folder of that name.
    EXPECT_FALSE(writeListFile(dir.filePath(QStringLiteral("none/list.txt")), lines));
    EXPECT_EQ(files(), QStringList{QStringLiteral("list.txt")});
}
