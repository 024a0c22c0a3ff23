#include "paramset/ListFile.h"

#include "paramset/ListTexts.h"
#include "platform/Language.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One conversion through glibc's iconv, all or nothing. `failedAt` is the
// offset in `in` of the first byte that has no conversion.
bool convert(const char* to, const char* from, const QByteArray& in, QByteArray& out, qsizetype& failedAt)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) {
        failedAt = -1;
        return false;
    }
    out.clear();
    // UTF-8 takes at most three bytes per code-page byte; a code-page byte
    // per UTF-8 character at most.
    out.resize(in.size() * 3 + 4);
    char* inPtr = const_cast<char*>(in.constData());
    std::size_t inLeft = std::size_t(in.size());
    char* outPtr = out.data();
    std::size_t outLeft = std::size_t(out.size());
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == std::size_t(-1)) {
            ok = false;
            failedAt = qsizetype(inPtr - in.constData());
            break;
        }
    }
    if (ok && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == std::size_t(-1)) {
        ok = false;
        failedAt = in.size();
    }
    iconv_close(cd);
    if (!ok) {
        out.clear();
        return false;
    }
    out.resize(qsizetype(outPtr - out.data()));
    return true;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString errorText(int language, int entry)
{
    return QString::fromUtf8(tableText(ListFileErrorTexts, language, entry));
}

} // namespace

std::optional<QByteArray> encodeListFile(const QStringList& lines, QString* error, int language)
{
    QByteArray text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QLatin1Char('\n'))) {
            setError(error, errorText(language, LineHoldsLineEnd).arg(i + 1));
            return std::nullopt;
        }
        // Nothing beyond the BMP is in the code page; a lone surrogate would
        // come out of toUtf8 as some other character.
        for (const QChar c : lines[i])
            if (c.isSurrogate()) {
                setError(error, errorText(language, LineHoldsForeignChar).arg(i + 1));
                return std::nullopt;
            }
        text += lines[i].toUtf8();
        text += "\r\n";
    }
    QByteArray bytes;
    qsizetype failedAt = 0;
    if (!convert("CP1254", "UTF-8", text, bytes, failedAt)) {
        const int line = failedAt < 0 ? 0 : int(text.left(failedAt).count('\n')) + 1;
        setError(error, failedAt < 0 ? errorText(language, NoCodePageConversion)
                                     : errorText(language, LineHoldsForeignChar).arg(line));
        return std::nullopt;
    }
    // A file the reader would refuse is not written.
    if (bytes.size() > MaxListFileBytes) {
        setError(error, errorText(language, ListTooLarge));
        return std::nullopt;
    }
    return bytes;
}

std::optional<QStringList> decodeListFile(const QByteArray& bytes, QString* error, bool* cut, int language)
{
    if (cut)
        *cut = !bytes.isEmpty() && !bytes.endsWith('\n');
    if (bytes.size() > MaxListFileBytes) {
        setError(error, errorText(language, FileTooLarge));
        return std::nullopt;
    }
    QByteArray utf8;
    qsizetype failedAt = 0;
    if (!convert("UTF-8", "CP1254", bytes, utf8, failedAt)) {
        setError(error, failedAt < 0
                            ? errorText(language, NoCodePageConversion)
                            : errorText(language, NotCodePageText)
                                  .arg(unsigned(static_cast<unsigned char>(bytes[failedAt])), 2, 16, QLatin1Char('0'))
                                  .arg(failedAt));
        return std::nullopt;
    }
    QStringList lines = QString::fromUtf8(utf8).split(QLatin1Char('\n'));
    // The end of the last line leaves an empty piece behind it.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

std::optional<QStringList> readListFile(const QString& path, QString* error, bool* cut, int language)
{
    // Opened without waiting (a pipe would block the open) and taken only
    // when the open file is a regular one: a name swapped after a check
    // cannot slip a pipe or a device in.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        setError(error, QString::fromLocal8Bit(std::strerror(errno)));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        setError(error, errorText(language, NotRegularFile));
        return std::nullopt;
    }
    // One byte past the limit tells a file that is too large, whatever its size said.
    QByteArray bytes;
    bytes.resize(MaxListFileBytes + 1);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int saved = errno;
            ::close(fd);
            setError(error, QString::fromLocal8Bit(std::strerror(saved)));
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    bytes.resize(got);
    return decodeListFile(bytes, error, cut, language);
}

std::optional<QString> listFileSaveTarget(const QString& path, QString* error, int language)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // Nothing of that name: a new file. A name that cannot be looked at is
    // left to the write, which reports why.
    if (::lstat(name.constData(), &st) != 0 || S_ISREG(st.st_mode))
        return path;
    if (S_ISLNK(st.st_mode)) {
        if (::stat(name.constData(), &st) != 0) {
            setError(error, errno == ENOENT ? errorText(language, LinkLeadsNowhere)
                                            : QString::fromLocal8Bit(std::strerror(errno)));
            return std::nullopt;
        }
        if (S_ISREG(st.st_mode))
            return QFileInfo(path).canonicalFilePath();
    }
    setError(error, errorText(language, NotRegularFile));
    return std::nullopt;
}

bool writeListFile(const QString& path, const QStringList& lines, QString* error, int language)
{
    const std::optional<QByteArray> bytes = encodeListFile(lines, error, language);
    if (!bytes)
        return false;
    const std::optional<QString> target = listFileSaveTarget(path, error, language);
    if (!target)
        return false;
    QSaveFile file(*target);
    // The write only fills the buffer, and commit does not see a failure of
    // the buffer's own write: it would put an empty or cut file in the old
    // one's place. The flush is checked first.
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size() && file.flush() && file.commit();
    if (!written)
        setError(error, file.errorString());
    return written;
}
