// The parameter file codec and the reading rule on a file of any bytes: no
// crash, all or nothing, and a decoded list that encodes back to the file's
// own text and decodes to the same lines.
#include "tests/fuzz/FuzzSupport.h"

#include "paramset/ListFile.h"
#include "paramset/ParameterList.h"

namespace {

std::string show(const QString& text)
{
    return text.toStdString();
}

// The file's text with every line end written CR LF, a last line ended too.
QByteArray withCrLf(const QByteArray& bytes)
{
    QList<QByteArray> pieces = bytes.split('\n');
    if (pieces.last().isEmpty())
        pieces.removeLast();
    QByteArray out;
    for (QByteArray& piece : pieces) {
        if (piece.endsWith('\r'))
            piece.chop(1);
        out += piece + "\r\n";
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto what = [&] { return "file " + hexBytes({data, data + std::min<std::size_t>(size, 256)}); };

    // Taken exactly when within the size limit and every byte is a letter of the code page.
    bool codePageText = bytes.size() <= MaxListFileBytes;
    for (const char c : bytes)
        for (const char undefined : {'\x81', '\x8D', '\x8E', '\x8F', '\x90', '\x9D', '\x9E'})
            codePageText = codePageText && c != undefined;
    QString error;
    const std::optional<QStringList> lines = decodeListFile(bytes, &error);
    FUZZ_CHECK(lines.has_value() == codePageText, what() + ": " + show(error));
    if (!lines) {
        FUZZ_CHECK(!error.isEmpty(), what() + ": a refusal without a reason");
    } else {
        // Nothing of the file left out or changed; a list whose CR LF file
        // would pass the size limit is not encoded.
        const QByteArray normalised = withCrLf(bytes);
        const std::optional<QByteArray> encoded = encodeListFile(*lines, &error);
        FUZZ_CHECK(encoded.has_value() == (normalised.size() <= MaxListFileBytes), what() + ": " + show(error));
        if (encoded) {
            FUZZ_CHECK(*encoded == normalised, what() + ": encoded again");
            FUZZ_CHECK(decodeListFile(*encoded) == lines, what() + ": decoded again");
        }
        // Every entry's key finds an entry, whose value ends a line of the list.
        int checked = 0;
        for (const QString& line : *lines) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals < 0 || ++checked > 32)
                continue;
            const QString value = listValue(*lines, line.left(equals).toLower());
            bool found = false;
            for (const QString& other : *lines)
                found = found || (other.contains(QLatin1Char('=')) && other.endsWith(value));
            FUZZ_CHECK(found, what() + ": value " + show(value));
        }
    }

    // The bytes as UTF-8 lines: a list that encodes decodes to the same lines.
    const QStringList text = QString::fromUtf8(bytes.left(64 * 1024)).split(QLatin1Char('\n'));
    if (const std::optional<QByteArray> encoded = encodeListFile(text)) {
        FUZZ_CHECK(encoded->endsWith("\r\n"), what() + ": last line end");
        FUZZ_CHECK(decodeListFile(*encoded) == text, what() + ": UTF-8 lines round trip");
    }
    return 0;
}
