// Windows-1252 text: the program's characters as bytes and back.
#include "base/cp1252text.h"

#include <string_view>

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
            if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}

bool holdsInCp1252(const QString& text) { return fromCp1252(toCp1252(text)) == text; }

namespace {
// Every byte is one character: the string is sized once and filled in place.
QString decodeCp1252(const char* bytes, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    QChar* to = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const char16_t high = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(0);
        to[i] = QChar(high ? high : char16_t(b));
    }
    return out;
}
}  // namespace

QString fromCp1252(const QByteArray& bytes) { return decodeCp1252(bytes.constData(), bytes.size()); }

QString fromCp1252(const char* bytes, qsizetype size) { return decodeCp1252(bytes, size); }

std::optional<QString> otherEncoding(const QStringList& lines, const QString& ownEncoding, bool takesUtf8Mark) {
    const QString saveAs = QStringLiteral("save it as %1 text.").arg(ownEncoding);
    if (!lines.isEmpty()) {
        // Each mark as its bytes read one character each; the UTF-32 marks
        // first, since the little-endian one begins with UTF-16's.
        using namespace std::string_view_literals;
        static constexpr struct {
            std::u16string_view mark;
            const char* encoding;
        } marks[] = {
            {u"\xFF\xFE\0\0"sv, "UTF-32"}, {u"\0\0\xFE\xFF"sv, "UTF-32"}, {u"\xEF\xBB\xBF"sv, "UTF-8"},
            {u"\xFF\xFE"sv, "UTF-16"},     {u"\xFE\xFF"sv, "UTF-16"},
        };
        for (const auto& m : marks) {
            if (!lines.front().startsWith(QStringView(m.mark.data(), qsizetype(m.mark.size())))) continue;
            if (takesUtf8Mark && std::string_view(m.encoding) == "UTF-8") break;
            return QStringLiteral("It was saved as %1 (it begins with a byte-order mark); ")
                       .arg(QLatin1String(m.encoding)) +
                   saveAs;
        }
    }
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(QChar(u'\0')))
            return QStringLiteral("Line %1 holds a NUL byte, which no text file holds; ").arg(i + 1) + saveAs;
    return std::nullopt;
}

QByteArray textFileBytes(const QStringList& lines) {
    QByteArray data;
    for (const QString& line : lines) {
        data += toCp1252(line);
        data += "\r\n";
    }
    return data;
}

}  // namespace mx
