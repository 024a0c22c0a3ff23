// The fuzz target's checks over its seeds and a few made-up files, so that
// every run of the suite holds the reader to them.
#include "tests/fuzz/ListFileCheck.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(ListFileSeeds, EverySeedPassesTheChecks)
{
    const QDir dir(QStringLiteral(ZUL_FUZZ_CORPUS_DIR "/list_file"));
    const QStringList names = dir.entryList(QDir::Files);
    ASSERT_GE(names.size(), 9);
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        checkListFileInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    }
}

TEST(ListFileSeeds, MadeUpFilesPassTheChecks)
{
    const QByteArray cases[] = {
        QByteArray(), QByteArray("\n"), QByteArray("\r"), QByteArray("\r\r\n"), QByteArray("=\r\n=="),
        QByteArray("A=\xFF\xFE\x00\x01", 6), QByteArray("\x81"), QByteArray("\xC3\xA9\xED\xA0\x80"),
        QByteArray(int(MaxListFileBytes) + 1, 'x'), QByteArray(int(MaxListFileBytes), '\n'),
    };
    for (const QByteArray& bytes : cases)
        checkListFileInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
}
