#pragma once
// The parameter file: the list's lines as Windows code page 1254, every line
// ending CR LF (the last one too), no byte-order mark. The errors are given in
// the language passed last (0 Turkish, 1 English, 2 German); the system's own
// reasons as the system words them.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Larger files are refused whole.
inline constexpr qint64 MaxListFileBytes = 1024 * 1024;

// The file's bytes for the lines, or nothing (with `error` set) when a line
// holds a character the code page lacks or a line end of its own, or when
// the file would be larger than the reader takes.
std::optional<QByteArray> encodeListFile(const QStringList& lines, QString* error = nullptr, int language = 1);

// The lines of a file's bytes: CR LF or LF ends a line, a last line without
// its end counts. Nothing (with `error` set) when the bytes are more than
// MaxListFileBytes or not text in the code page: no part of such a file is
// taken. `cut`, when given, tells whether the last line lacks its line end,
// as a file cut short does (an empty file has no line to lack it).
std::optional<QStringList> decodeListFile(const QByteArray& bytes, QString* error = nullptr, bool* cut = nullptr,
                                          int language = 1);

// Reads and decodes a parameter file. Only a regular file is read (a pipe or
// a device would block or never end), and no more than the limit.
std::optional<QStringList> readListFile(const QString& path, QString* error = nullptr, bool* cut = nullptr,
                                        int language = 1);

// The file that a save of the path replaces: the path itself, or the regular
// file that a link leads to, as editors do. Nothing (with `error` set) when
// the path is or leads to anything else: a device, a pipe, a socket, a
// folder, or a link that leads nowhere.
std::optional<QString> listFileSaveTarget(const QString& path, QString* error = nullptr, int language = 1);

// Encodes the lines and replaces the file with them, whole or not at all:
// on failure (with `error` set) a file of that name stays as it was. A path
// that listFileSaveTarget refuses is not written.
bool writeListFile(const QString& path, const QStringList& lines, QString* error = nullptr, int language = 1);
