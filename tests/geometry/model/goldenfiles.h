// Golden geometry.dat files of the model tests, and the bytes of files written.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>
#include <utility>

namespace golden {

inline QString path(const QString& name) { return QStringLiteral(MENSUREX_TEST_DATA "/") + name; }

inline QByteArray bytesOf(const QString& filePath)
{
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing ") + filePath.toUtf8() + ">";
    return f.readAll();
}

inline QByteArray bytes(const QString& name) { return bytesOf(path(name)); }

// The golden file's lines (they are plain ASCII).
inline QStringList lines(const QString& name)
{
    QStringList out;
    for (const QByteArray& line : bytes(name).split('\n'))
        if (!line.isEmpty())
            out << QString::fromLatin1(line.endsWith('\r') ? line.chopped(1) : line);
    return out;
}

// Puts a golden file into dir as geometry.dat.
inline bool install(const QTemporaryDir& dir, const QString& name)
{
    const QString target = QDir(dir.path()).filePath("geometry.dat");
    QFile::remove(target);
    return QFile::copy(path(name), target) && QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

inline QByteArray workFile(const QTemporaryDir& dir) { return bytesOf(QDir(dir.path()).filePath("geometry.dat")); }

// A line with each text placed at its column (counted from 1), written out by
// hand the way the examples give records.
inline QString placed(std::initializer_list<std::pair<int, QString>> fields)
{
    QString text;
    for (const auto& [column, field] : fields)
        text = text.leftJustified(column - 1, ' ') + field;
    return text;
}

inline QStringList filesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace golden
