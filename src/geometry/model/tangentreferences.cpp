// The tangency rewrite: reduced tails for references to deleted entities.
#include "geometry/model/tangentreferences.h"

#include <QSet>

#include "geometry/model/geometryrecord.h"

namespace mx::geometry {

namespace {

const QString kTangent = QStringLiteral("Tangent");
const QString kReferenceGone = QStringLiteral(" ,");

// A referenced number read from a tail; a text that is no 16-bit number names nothing.
int referencedNumber(QStringView text) { return wholeNumber(numericValue(text)).value_or(0); }

// The text from one marker up to the next one (or to the end when there is none).
QString markedPart(const QString& line, qsizetype from, QChar marker, QChar nextMarker, bool toEnd)
{
    const qsizetype start = line.indexOf(marker, from);
    if (start < 0)
        return QString();
    if (toEnd)
        return line.mid(start);
    const qsizetype end = line.indexOf(nextMarker, from);
    return end < start ? line.mid(start) : line.mid(start, end - start);
}

}  // namespace

QStringList checkTangents(const QStringList& records)
{
    // Every number present, whatever the line (an empty line counts as 0).
    QSet<int> present;
    for (const QString& line : records)
        if (auto n = recordNumber(line))
            present.insert(*n);

    // The references and tangent-point parts carry over from one tangent
    // record to the next when a record does not set them.
    int a = 0, b = 0;
    QString p1, p2, p3, p4;
    QStringList out;
    for (const QString& line : records) {
        const qsizetype tangentAt = line.indexOf(kTangent);
        if (tangentAt < 0) {
            out << line;
            continue;
        }
        const qsizetype kindEnd = tangentAt + kTangent.size();
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        auto readAroundComma = [&] {
            const qsizetype p = comma < 0 ? line.size() : comma;
            a = referencedNumber(QStringView(line).mid(kindEnd, std::max<qsizetype>(0, p - kindEnd)));
            b = comma < 0 ? 0 : referencedNumber(QStringView(line).mid(comma + 1));
        };

        // The base word is the record's kind word, searched where the loader
        // looks for it: a word in the number field would cut the record down
        // to a line that holds no kind word, which no drawing may hold.
        QString base;
        bool circle = false;
        if (kindColumn(line, kCircleWord) > 0) {
            circle = true;
            base = kCircleWord;
            readAroundComma();
            const qsizetype from = std::max<qsizetype>(comma, 0);
            const bool first = line.indexOf(QLatin1Char('#'), from) >= 0;
            const bool second = line.indexOf(QLatin1Char('^'), from) >= 0;
            if (first && second) {
                p1 = markedPart(line, from, u'#', u'$', false);
                p2 = markedPart(line, from, u'$', u'^', false);
                p3 = markedPart(line, from, u'^', u'&', false);
                p4 = markedPart(line, from, u'&', u'&', true);
            } else if (first) {
                p1 = markedPart(line, from, u'#', u'$', false);
                p2 = markedPart(line, from, u'$', u'$', true);
            } else if (second) {
                p3 = markedPart(line, from, u'^', u'&', false);
                p4 = markedPart(line, from, u'&', u'&', true);
            }
        } else if (kindColumn(line, kLineWord) > 0) {
            base = kLineWord;
            if (comma < 0) {
                // The first number stands 14 columns after the start of "Line Tangent".
                a = referencedNumber(QStringView(line).mid(tangentAt + 9, 6));
                b = referencedNumber(QStringView(line).right(6));
            } else {
                readAroundComma();
            }
        }

        const bool aExists = present.contains(a);
        const bool bExists = present.contains(b);
        if (aExists && bExists) {
            out << line;
            continue;
        }
        if (base.isEmpty())  // no entity: it goes with the previous references
            continue;
        PrintList kept(line.left(kindColumn(line, base) - 1 + base.size()));
        if (!aExists && !bExists) {
            out << kept.text();
            continue;
        }
        kept.item(QStringLiteral(" Tangent")).zone();
        if (bExists) {
            kept.item(kReferenceGone).numberItem(b);
            if (circle)
                kept.zone().zone().item(p3).item(p4);
        } else {
            kept.numberItem(a).item(kReferenceGone);
            if (circle)
                kept.zone().zone().item(p1).item(p2);
        }
        out << kept.text();
    }
    return out;
}

}  // namespace mx::geometry
