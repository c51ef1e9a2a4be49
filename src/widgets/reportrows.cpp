// Rows of a multi-line box broken only at blanks.
#include "widgets/reportrows.h"

#include <QFontMetricsF>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

namespace mx {

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// The characters a label ends with ("Y=", "Chordal Distance:") and those a
// number starts with (a sign, a point or a digit).
bool endsLabel(QChar c) { return c == QLatin1Char('=') || c == QLatin1Char(':'); }
bool startsNumber(QChar c) {
    return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+');
}

// Whether the blank before text[at] stands between a label and its number,
// which stay on one row.
bool holdsLabelToNumber(const QString& text, int at) {
    int before = at - 1;
    while (before >= 0 && isBlank(text[before])) --before;
    int after = at;
    while (after < text.size() && isBlank(text[after])) ++after;
    return before >= 0 && after < text.size() && endsLabel(text[before]) && startsNumber(text[after]);
}

// Whether a row may end before text[at] (0 < at < the text's size): after a
// blank that does not hold a label to its number.
bool mayEndBefore(const QString& text, int at) { return isBlank(text[at - 1]) && !holdsLabelToNumber(text, at); }

// Where a row that must end at a blank may end inside start..end: before a
// character that follows such a blank.
bool isRowEnd(const QString& text, int at) { return !isBlank(text[at]) && mayEndBefore(text, at); }

// Whether a row of this text from start to end (not the last) may end there.
bool rowMayEnd(const QString& text, int start, int end) {
    if (end >= text.size() || end <= start || mayEndBefore(text, end)) return true;
    // One run that may not end a row, too wide for a row, must break somewhere.
    for (int i = start + 1; i < end; ++i)
        if (isRowEnd(text, i)) return false;
    return true;
}

// The plain-text layout of the box with its rows ended at blanks. The box
// lays out a block whenever it asks for the block's place (painting, the
// caret, the scroll bar, the mouse); a block Qt laid out with a break inside a
// number is laid out again here before that place is given.
class BlankBreakLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    QRectF blockBoundingRect(const QTextBlock& block) const override {
        QRectF place = QPlainTextDocumentLayout::blockBoundingRect(block);
        if (block.isValid() && !rowsEndAtBlanks(block)) {
            const_cast<BlankBreakLayout*>(this)->layOut(block);
            place = QPlainTextDocumentLayout::blockBoundingRect(block);
        }
        return place;
    }

private:
    // The block's rows, each as full as it can be up to a blank: Qt fills the
    // row with as many characters as fit (breaking anywhere), and a row that
    // ends inside a run gives that run back to the next row.
    void layOut(const QTextBlock& block) {
        QTextDocument* doc = document();
        const QString text = block.text();
        const qreal margin = doc->documentMargin();
        QTextLayout* rows = block.layout();
        if (rows->lineCount() == 0) return;
        // The room Qt gave each row of the block (the box's width less the
        // margins); a row given back to a blank is narrower.
        qreal room = 0;
        for (int i = 0; i < rows->lineCount(); ++i) room = std::max(room, rows->lineAt(i).width());
        QTextOption option = rows->textOption();
        option.setWrapMode(QTextOption::WrapAnywhere);

        rows->setTextOption(option);
        rows->beginLayout();
        qreal height = 0;
        for (;;) {
            QTextLine row = rows->createLine();
            if (!row.isValid()) break;
            row.setLeadingIncluded(true);
            row.setLineWidth(room);
            const int start = row.textStart();
            const int end = start + row.textLength();
            if (!rowMayEnd(text, start, end)) {
                // Back to the last place a row may end; blanks hang at a row's
                // end, so the row is made as wide as the text before them.
                int cut = end - 1;
                while (cut > start && !isRowEnd(text, cut)) --cut;
                int inked = cut;
                while (inked > start && isBlank(text[inked - 1])) --inked;
                // A row of blanks alone (those that begin the block) has no
                // last character: it reaches no further than a blank would.
                const QChar last = inked > start ? text[inked - 1] : QLatin1Char(' ');
                row.setLineWidth(row.cursorToX(inked) - row.cursorToX(start) + slackAfter(rows->font(), last));
            }
            row.setPosition(QPointF(margin, height));
            height += row.height();
            if (row.leading() < 0) height += qCeil(row.leading());
        }
        rows->endLayout();

        const int linesBefore = doc->lineCount();
        const_cast<QTextBlock&>(block).setLineCount(block.isVisible() ? rows->lineCount() : 0);
        // The box's scroll bar counts rows.
        if (doc->lineCount() != linesBefore) emit documentSizeChanged(documentSize());
    }

    // The room a row needs past the advance of its last character: what the
    // glyph reaches beyond its advance (the "f" of "Diameter Of" does), which
    // Qt counts when it fills a row, and a quarter of a pixel, less than any
    // character's width, more than the rounding of a width.
    qreal slackAfter(const QFont& font, QChar last) const {
        const qreal overhang = std::max<qreal>(0, -QFontMetricsF(font, paintDevice()).rightBearing(last));
        return overhang + 0.25;
    }
};

}  // namespace

bool rowsEndAtBlanks(const QTextBlock& block) {
    const QTextLayout* rows = block.layout();
    if (!rows) return true;
    const QString text = block.text();
    for (int i = 0; i + 1 < rows->lineCount(); ++i) {
        const QTextLine row = rows->lineAt(i);
        if (!rowMayEnd(text, row.textStart(), row.textStart() + row.textLength())) return false;
    }
    return true;
}

void breakRowsOnlyAtBlanks(QPlainTextEdit* box) {
    if (!box || dynamic_cast<BlankBreakLayout*>(box->document()->documentLayout())) return;
    auto* doc = new QTextDocument(box);
    auto* layout = new BlankBreakLayout(doc);
    doc->setDocumentLayout(layout);
    doc->setDefaultFont(box->font());
    layout->setPaintDevice(box->viewport());
    box->setDocument(doc);
}

}  // namespace mx
