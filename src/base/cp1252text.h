// Windows-1252 text, the program's own: each character one byte, lines
// ended by carriage return and line feed. What the program's text files
// hold (base/boundedread.h reads them, base/atomicreplace.h writes them).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace mx {

QByteArray toCp1252(const QString& text);
QString fromCp1252(const QByteArray& bytes);
// The same for size bytes read elsewhere, each one character.
QString fromCp1252(const char* bytes, qsizetype size);
// Whether every character of the text has a byte in Windows-1252; toCp1252
// writes "?" for any other.
bool holdsInCp1252(const QString& text);

// Why lines read from a file cannot be read as its text: a file saved in
// another encoding begins with that encoding's byte-order mark (UTF-8, UTF-16,
// UTF-32) or holds NUL bytes (UTF-16 holds one beside every plain letter).
// Read as it is, it would show mangled text, and a rewrite from what was read
// would leave it unreadable in any encoding. The reason names the encoding
// the file is to be saved in; a reader that takes UTF-8 itself (Qt's settings
// files) accepts its mark. nullopt for a file that can be read.
std::optional<QString> otherEncoding(const QStringList& lines,
                                     const QString& ownEncoding = QStringLiteral("Windows-1252"),
                                     bool takesUtf8Mark = false);

// Each line followed by CR LF, in Windows-1252: what writeTextLines writes.
QByteArray textFileBytes(const QStringList& lines);

}  // namespace mx
