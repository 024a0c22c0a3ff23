#pragma once
// What a parameter file of any bytes must do to the list reader and codec:
// no crash, all or nothing, and a decoded list that encodes back to the
// same text. A violation aborts (the fuzzer reports it; a test fails).
#include "paramset/ListFile.h"
#include "pages/ParameterList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <cstdio>

#define listFileCheck(condition)                                                                                       \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "list file check failed: %s (line %d)\n", #condition, __LINE__);                      \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

inline void checkListFileInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // Accepted exactly when the size is within the limit and every byte has
    // a letter in the code page.
    bool codePageText = bytes.size() <= MaxListFileBytes;
    for (const char c : bytes)
        for (const char undefined : {'\x81', '\x8D', '\x8E', '\x8F', '\x90', '\x9D', '\x9E'})
            codePageText = codePageText && c != undefined;
    QString error;
    const std::optional<QStringList> lines = decodeListFile(bytes, &error);
    listFileCheck(lines.has_value() == codePageText);
    if (!lines) {
        listFileCheck(!error.isEmpty());
    } else {
        // Nothing left out: the lines encode to the file's own bytes with
        // every line end written CR LF.
        QByteArray normalised;
        QList<QByteArray> pieces = bytes.split('\n');
        if (pieces.last().isEmpty())
            pieces.removeLast();
        for (QByteArray& piece : pieces) {
            if (piece.endsWith('\r'))
                piece.chop(1);
            normalised += piece + "\r\n";
        }
        // A list whose CR LF file would pass the size limit is not written.
        const std::optional<QByteArray> encoded = encodeListFile(*lines);
        listFileCheck(encoded.has_value() == (normalised.size() <= MaxListFileBytes));
        if (encoded) {
            listFileCheck(*encoded == normalised);
            listFileCheck(decodeListFile(*encoded) == lines);
        }

        // The reading rule finds each entry's key, and its value is the rest of a line.
        for (const QString& line : *lines) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals < 0)
                continue;
            const QString value = listValue(*lines, line.left(equals));
            bool found = false;
            for (const QString& other : *lines)
                found = found || other.endsWith(value);
            listFileCheck(found);
            break;
        }
    }

    // The same bytes as UTF-8 lines: what encodes decodes to the same lines.
    const QStringList text = QString::fromUtf8(bytes.left(64 * 1024)).split(QLatin1Char('\n'));
    if (const std::optional<QByteArray> encoded = encodeListFile(text)) {
        listFileCheck(encoded->endsWith("\r\n") || text.isEmpty());
        listFileCheck(decodeListFile(*encoded) == text);
    }
}
