// Reading and writing the program's Windows-1252 text files.
#include "common/textfile.h"

#include <QFile>
#include <QSaveFile>

namespace mx {

namespace {
// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes it leaves undefined,
// which are kept as the control character of the same number.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

QByteArray toCp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            // An undefined slot matches only its own control character: U+0081 gives 0x81, while
            // U+0085 gives "?" because slot 0x85 is taken.
            if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}

// Inverse of toCp1252 for every byte: the undefined slots come back as the same control
// characters.
QString fromCp1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b < 0xA0)
            out.append(QChar(kHigh[b - 0x80] ? kHigh[b - 0x80] : char16_t(b)));
        else
            out.append(QChar(char16_t(b)));
    }
    return out;
}

std::optional<QStringList> readTextLines(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return std::nullopt;
    }
    const QByteArray data = f.readAll();
    // Opening can succeed while reading fails, so the read gets its own check.
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = f.errorString();
        return std::nullopt;
    }
    QStringList lines;
    // An empty file gives no lines, not a failure.
    if (data.isEmpty()) return lines;
    // "a\r\nb\r\n" splits into "a\r", "b\r" and "", giving the lines a and b. "a\n\nb" keeps its
    // empty middle line, and a carriage return inside a line stays.
    const QList<QByteArray> parts = data.split('\n');
    for (int i = 0; i < parts.size(); ++i) {
        QByteArray line = parts[i];
        // A final line feed ends the last line; it does not start an empty one.
        if (i == parts.size() - 1 && line.isEmpty()) break;
        if (line.endsWith('\r')) line.chop(1);
        lines << fromCp1252(line);
    }
    return lines;
}

// Every line, the last included, ends with CR LF, which readTextLines reads back without an extra
// empty line. An empty list writes an empty file.
bool writeTextLines(const QString& path, const QStringList& lines, QString* error) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    QByteArray data;
    for (const QString& line : lines) {
        data += toCp1252(line);
        data += "\r\n";
    }
    // A short write also counts as failure. The file is not committed then, and QSaveFile discards
    // its temporary file, so the old file stays untouched.
    if (f.write(data) != data.size() || !f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

bool touchFile(const QString& path, QString* error) {
    QFile f(path);
    // Append mode creates a missing file and leaves an existing one's contents as they are.
    if (!f.open(QIODevice::Append)) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

}  // namespace mx
