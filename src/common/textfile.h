// The program's text files: 8-bit Windows-1252 text, lines ended by carriage
// return and line feed. Reading accepts a bare line feed and drops a trailing
// carriage return. Writing replaces the file atomically: the old file stays
// whole until the new one is complete.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace mx {

QByteArray toCp1252(const QString& text);
QString fromCp1252(const QByteArray& bytes);

// The file's lines; nullopt when it cannot be opened or read, with the reason in *error.
std::optional<QStringList> readTextLines(const QString& path, QString* error = nullptr);

// Writes each line followed by CR LF, replacing the file atomically. False on
// failure, with the reason in *error.
bool writeTextLines(const QString& path, const QStringList& lines, QString* error = nullptr);

// Creates the file empty when it is missing (as opening it for appending would).
bool touchFile(const QString& path, QString* error = nullptr);

}  // namespace mx
