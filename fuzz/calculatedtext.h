// The fuzz targets' own statement of which box texts a window calculates
// with, written out a character at a time (the code under test gathers the
// number with the number text's reader and checks the rest by category):
// no control character but a tab or a line feed, which the number is read
// past as a blank is, a number at the start of the text as the calculation
// reads one, and that number, or for a text with a degree sign in a box
// that reads degrees, minutes and seconds their sum, within a double's
// range.
//
// And the promise an inputs file keeps, asked of the calculation itself:
// whatever box text the window calculates with, what Save As writes, Open
// takes back, the same text read as the same number.
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/numbertext.h"
#include "base/cp1252text.h"
#include "base/boundedread.h"
#include "shownchecks.h"

namespace fuzzcheck {

inline bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
inline bool isSkipped(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

// The number at the start of s: blanks, tabs and line feeds skipped
// anywhere, one sign, digits with at most one point, then an exponent
// (E, e, D or d, a sign, digits) when it has digits. nullopt without a digit.
inline std::optional<double> numberAtStart(const QString& s) {
    qsizetype i = 0;
    const auto skip = [&] {
        while (i < s.size() && isSkipped(s[i])) ++i;
    };
    skip();
    std::string clean;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        if (s[i] == QLatin1Char('-')) clean += '-';
        ++i;
    }
    bool digit = false, point = false;
    for (skip(); i < s.size(); ++i, skip()) {
        if (isDigit(s[i])) {
            clean += char(s[i].unicode());
            digit = true;
        } else if (s[i] == QLatin1Char('.') && !point) {
            clean += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digit) return std::nullopt;
    if (i < s.size() && QStringLiteral("EeDd").contains(s[i])) {
        ++i;
        skip();
        std::string exponent = "e";
        if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
            exponent += char(s[i].unicode());
            ++i;
            skip();
        }
        bool exponentDigit = false;
        for (; i < s.size() && isDigit(s[i]); ++i, skip()) {
            exponent += char(s[i].unicode());
            exponentDigit = true;
        }
        if (exponentDigit) clean += exponent;
    }
    return std::strtod(clean.c_str(), nullptr);
}

inline double numberOr0(const QString& s) { return numberAtStart(s).value_or(0); }

// The degrees a text with a degree sign stands for: the number before the
// sign, the minutes before the next "'", the seconds before the next '"'.
inline std::optional<double> degreesText(const QString& s) {
    const qsizetype degreeMark = s.indexOf(QChar(0x00B0));
    if (degreeMark < 0) return std::nullopt;
    qsizetype rest = degreeMark + 1;
    QString minutes, seconds;
    const qsizetype minuteMark = s.indexOf(QLatin1Char('\''), rest);
    if (minuteMark >= 0) {
        minutes = s.mid(rest, minuteMark - rest);
        rest = minuteMark + 1;
    }
    const qsizetype secondMark = s.indexOf(QLatin1Char('"'), rest);
    if (secondMark >= 0) seconds = s.mid(rest, secondMark - rest);
    return numberOr0(s.left(degreeMark)) + numberOr0(minutes) / 60 + numberOr0(seconds) / 3600;
}

inline bool calculatedText(const QString& s, bool readsDegrees) {
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if ((u < 0x20 || (u >= 0x7F && u <= 0x9F)) && !isSkipped(c)) return false;
    }
    const auto number = numberAtStart(s);
    if (!number) return false;
    if (readsDegrees)
        if (const auto degrees = degreesText(s)) return std::isfinite(*degrees);
    return std::isfinite(*number);
}

// --- The promise, asked of the calculation's own reader ---

// Whether the calculation reads past c inside a number as past a blank:
// "1", c, "2" reads as 12.
inline bool calculationReadsPast(QChar c) {
    return mx::leadingNumber((QStringLiteral("1") + c + QStringLiteral("2")).toStdString()) == 12;
}

// The value the window calculates with from a box's text: the number its
// reader finds at the start (after a degrees text is rewritten as decimal
// degrees, where the box reads one), within a double's range. nullopt when
// it calculates with none, and for a text holding a control character the
// reader stops at, which no key types and no file of the program holds.
inline std::optional<double> calculatedValue(const QString& s, bool readsDegrees) {
    for (QChar c : s)
        if (c.category() == QChar::Other_Control && !calculationReadsPast(c)) return std::nullopt;
    const std::string text = s.toStdString();
    if (!mx::startsWithNumber(text)) return std::nullopt;
    double value = mx::leadingNumber(text);
    if (readsDegrees) {
        if (const auto decimal = mx::dmsToDecimal(text)) {
            if (!mx::startsWithNumber(*decimal)) return std::nullopt;
            value = mx::leadingNumber(*decimal);
        }
    }
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// A group with text in box k, written as Save As writes its lines and read
// as Open reads them: the same lines come back, Open takes them (accepts),
// and box k reads as the same number.
template <typename Accepts>
void requireTakenBack(QStringList group, qsizetype k, const QString& text, bool readsDegrees, Accepts accepts) {
    const auto value = calculatedValue(text, readsDegrees);
    if (!value) return;
    group[k] = text;
    const auto opened = mx::textLinesFromBytes(mx::textFileBytes(group));
    require(opened.has_value() && *opened == group);
    require(accepts(*opened));
    const auto again = calculatedValue((*opened)[k], readsDegrees);
    require(again.has_value() && *again == *value);
}

}  // namespace fuzzcheck
