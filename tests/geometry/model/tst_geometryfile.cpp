// Tests of geometry files: what Open accepts and refuses (read whole before
// anything changes) and the bytes Save As writes.
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

#include "geometry/model/geometryfile.h"
#include "goldenfiles.h"
#include "support/testfiles.h"

using namespace mx::geometry;
using mx::LengthUnit;
using mx::test::writeBytes;

namespace {

using golden::placed;

const PictureOffset kInchView = PictureOffset::fromScale(4.475f, -2.391667f);

// Golden records made with placed, which sets each text at the column given: circle number 1,
// diameter 1.5, centre (2, -3). The text after the number holds the values a kind uses, and the
// kind word follows them.
const QString kCircle = placed({{1, " 1"}, {15, " 1.5"}, {43, "2"}, {71, "-3"}, {99, "Circle"}});
// Line number 2, running from (0, 0) to (1, 1); a line uses four values, so its kind word comes
// one field later than a circle's.
const QString kLine = placed({{1, " 2"}, {15, " 0"}, {43, " 0"}, {71, " 1"}, {99, " 1"}, {127, "Line"}});
// Point number 3 at (2.6, .3); a point uses two values, so its kind word stands at 71.
const QString kPoint = placed({{1, " 3"}, {15, " 2.6"}, {43, " .3"}, {71, "Point"}});
// A circle for millimetre drawings, numbered 4: diameter 25.4, centre (50.8, -76.2). The open
// tests later find its radius 12.7 and its centre X 50.8 in the arrays.
const QString kMmCircle = placed({{1, " 4"}, {15, " 25.4"}, {43, " 50.8"}, {71, "-76.2"}, {99, "Circle"}});

// Records that differ only in their number (a unit circle at the origin, the line (0,0)-(1,1), the
// point (1,1)), so that long runs of distinct entities can be built to reach or pass the capacity
// limits.
QString circleNumbered(int n) { return placed({{1, QStringLiteral(" %1").arg(n)}, {15, " 1"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}}); }
QString lineNumbered(int n) { return placed({{1, QStringLiteral(" %1").arg(n)}, {15, " 0"}, {43, " 0"}, {71, " 1"}, {99, " 1"}, {127, "Line"}}); }
QString pointNumbered(int n) { return placed({{1, QStringLiteral(" %1").arg(n)}, {15, " 1"}, {43, " 1"}, {71, "Point"}}); }

// count records numbered on from first.
QStringList repeated(QString (*make)(int), int count, int first = 1)
{
    // For example, repeated(lineNumbered, 14, 13) gives lines numbered 13 to 26; a count of 0 or
    // less gives an empty list.
    QStringList out;
    for (int n = first; n < first + count; ++n)
        out << make(n);
    return out;
}

}  // namespace

// QTest data columns and QFETCH need these enum types registered with the meta-type system.
Q_DECLARE_METATYPE(GeometryFileFailure)
Q_DECLARE_METATYPE(LengthUnit)

class GeometryFileTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs each slot with the _data slot of the same name and runs it once for each row
    // that slot adds.
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void goldenFilesRead_data();
    void goldenFilesRead();
    void lineEndsGiveTheSameDrawing_data();
    void lineEndsGiveTheSameDrawing();
    void unreadableFiles();
    void otherEncodings_data();
    void otherEncodings();
    void saveWritesUnitLineAndRecords_data();
    void saveWritesUnitLineAndRecords();
    void failedSaveLeavesTheFile();
    void saveRemovesAKilledSavesLeftover_data();
    void saveRemovesAKilledSavesLeftover();
    void savedAfterDeletionsOpens_data();
    void savedAfterDeletionsOpens();
    void openReplacesTheDrawing();
    void failedOpenChangesNothing();
    void openInOneCall();
    void openLoadsEachRecordInItsUnitsView();
    void messages();
};

// Columns: the lines given to the parser; the records expected back, which are every line except
// unit lines; the unit in force for each of those records; and the unit the file ends in.
void GeometryFileTest::accepted_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QList<LengthUnit>>("recordUnits");
    QTest::addColumn<LengthUnit>("unit");
    using U = LengthUnit;
    // With no unit line, the file reads in inches from its first line.
    QTest::newRow("no unit line reads in inches") << QStringList{kCircle} << QStringList{kCircle}
                                                  << QList<U>{U::Inches} << U::Inches;
    // An empty drawing as Save As writes it: the unit line alone.
    QTest::newRow("unit line only") << QStringList{"M"} << QStringList{} << QList<U>{} << U::Millimeters;
    // A lone "I" gives an empty drawing in inches, as "M" gives one in millimetres.
    QTest::newRow("unit line I only") << QStringList{"I"} << QStringList{} << QList<U>{} << U::Inches;
    // A unit line changes the unit only for the records after it. The millimetre circle keeps
    // Millimeters, while the line and the point read as Inches, and the last unit line sets the
    // final unit.
    QTest::newRow("M, records, I, records ends in inches")
        << QStringList{"M", kMmCircle, "I", kLine, kPoint} << QStringList{kMmCircle, kLine, kPoint}
        << QList<U>{U::Millimeters, U::Inches, U::Inches} << U::Inches;
    // A unit line after every record changes the file's unit but not the unit of the records
    // before it.
    QTest::newRow("unit line at the end") << QStringList{kCircle, "M"} << QStringList{kCircle}
                                          << QList<U>{U::Inches} << U::Millimeters;
    // Empty lines are records in their own right: each one is kept in place and gets a unit in
    // recordUnits, so three units here for two empty lines and a circle.
    QTest::newRow("empty lines are kept")
        << QStringList{"I", "", kCircle, ""} << QStringList{"", kCircle, ""}
        << QList<U>{U::Inches, U::Inches, U::Inches} << U::Inches;
    // Even one empty line after the unit line makes a record list of one.
    QTest::newRow("an empty line after the unit line") << QStringList{"M", ""} << QStringList{""}
                                                       << QList<U>{U::Millimeters} << U::Millimeters;
    // Exactly at capacity: 12 circles numbered 1 to 12, 14 lines numbered 13 to 26 and 14 points
    // numbered 27 to 40, so 40 records in all, all in inches.
    QTest::newRow("the full drawing fits")
        << repeated(circleNumbered, 12) + repeated(lineNumbered, 14, 13) + repeated(pointNumbered, 14, 27)
        << repeated(circleNumbered, 12) + repeated(lineNumbered, 14, 13) + repeated(pointNumbered, 14, 27)
        << QList<U>(40, U::Inches) << U::Inches;
    // Only the values the drawing uses are checked: a bad text after a point's
    // two values, or after a circle's three, is no concern.
    QTest::newRow("unused fields are not checked")
        << QStringList{placed({{1, " 5"}, {15, " 1"}, {43, " 2"}, {71, "Point"}, {99, "1E999"}}),
                       placed({{1, " 6"}, {15, " 1"}, {43, " 2"}, {71, "-1E^+300"}, {99, "Point"}}),
                       placed({{1, " 7"}, {15, " 1"}, {43, " 2"}, {71, " 3"}, {99, "1E999"}, {127, "Circle"}})}
        << QStringList{placed({{1, " 5"}, {15, " 1"}, {43, " 2"}, {71, "Point"}, {99, "1E999"}}),
                       placed({{1, " 6"}, {15, " 1"}, {43, " 2"}, {71, "-1E^+300"}, {99, "Point"}}),
                       placed({{1, " 7"}, {15, " 1"}, {43, " 2"}, {71, " 3"}, {99, "1E999"}, {127, "Circle"}})}
        << QList<U>{U::Inches, U::Inches, U::Inches} << U::Inches;
    // The smallest diameter Place It takes, and the largest whose area is in range.
    QTest::newRow("diameter .002 and 1E+150")
        << QStringList{placed({{1, " 1"}, {15, " .002"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}}),
                       placed({{1, " 2"}, {15, " 1E+150"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}})}
        << QStringList{placed({{1, " 1"}, {15, " .002"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}}),
                       placed({{1, " 2"}, {15, " 1E+150"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}})}
        << QList<U>{U::Inches, U::Inches} << U::Inches;
    // Deletions leave gaps, and a file from elsewhere may hold its records
    // in any order: each number once is all a drawing needs.
    QTest::newRow("numbers with gaps, in any order")
        << QStringList{"I", lineNumbered(9), kCircle, pointNumbered(4), pointNumbered(32767)}
        << QStringList{lineNumbered(9), kCircle, pointNumbered(4), pointNumbered(32767)}
        << QList<U>{U::Inches, U::Inches, U::Inches, U::Inches} << U::Inches;
    // A value field may hold blanks around a signed number with an exponent (+2.5E+01 reads as
    // 25). The record is kept exactly as written, not reformatted.
    QTest::newRow("a typed diameter with blanks around it")
        << QStringList{placed({{1, " 6"}, {15, "  +2.5E+01  "}, {43, "1"}, {71, "1"}, {99, "Circle"}})}
        << QStringList{placed({{1, " 6"}, {15, "  +2.5E+01  "}, {43, "1"}, {71, "1"}, {99, "Circle"}})}
        << QList<U>{U::Inches} << U::Inches;
}

// parseGeometryFile works on lines already split, so line ends play no part here. QVERIFY2 stops
// the row before content is dereferenced if the read failed, and it prints the reason.
void GeometryFileTest::accepted()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, records);
    QFETCH(QList<LengthUnit>, recordUnits);
    QFETCH(LengthUnit, unit);
    const GeometryFileRead read = parseGeometryFile(lines);
    QVERIFY2(read, qPrintable(read.reason));
    QCOMPARE(read.failure, GeometryFileFailure::None);
    QCOMPARE(read.content->records, records);
    QCOMPARE(read.content->recordUnits, recordUnits);
    QCOMPARE(read.content->unit, unit);
}

// Each row names the one failure kind the parse must report for its lines.
void GeometryFileTest::refused_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<GeometryFileFailure>("failure");
    using F = GeometryFileFailure;
    // One circle over the 12 allowed; the unit line before them does not change the count.
    QTest::newRow("13 circles") << QStringList{"I"} + repeated(circleNumbered, 13) << F::OverCapacity;
    // One line over the 14 allowed, with no unit line at all.
    QTest::newRow("15 lines") << repeated(lineNumbered, 15) << F::OverCapacity;
    // Empty lines before the records do not count toward any kind's limit.
    QTest::newRow("15 points after empty lines") << QStringList{"", ""} + repeated(pointNumbered, 15)
                                                 << F::OverCapacity;
    // A record with two kind words counts for both kinds.
    QTest::newRow("a circle-and-line record counts as both")
        << repeated(lineNumbered, 14) +
               QStringList{placed({{1, " 99"}, {15, " 1"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}, {113, "Line"}})}
        << F::OverCapacity;
    // A trailing letter makes the diameter text no number at all.
    QTest::newRow("diameter no number")
        << QStringList{placed({{1, " 1"}, {15, " 1.5x"}, {43, "0"}, {71, "0"}, {99, "Circle"}})} << F::BadValue;
    // The diameter field is left empty but the kind word is present, so this is a bad value, not a
    // record cut short.
    QTest::newRow("diameter empty")
        << QStringList{placed({{1, " 1"}, {43, "0"}, {71, "0"}, {99, "Circle"}})} << F::BadValue;
    // A blank inside the number, unlike blanks around it, makes it unreadable.
    QTest::newRow("diameter with a blank inside")
        << QStringList{placed({{1, " 1"}, {15, " 1 5"}, {43, "0"}, {71, "0"}, {99, "Circle"}})} << F::BadValue;
    // 1E400 is past the largest double, so the centre X cannot be held.
    QTest::newRow("circle centre out of range")
        << QStringList{placed({{1, " 1"}, {15, " 1"}, {43, "1E400"}, {71, "0"}, {99, "Circle"}})} << F::BadValue;
    QTest::newRow("line end out of range")
        << QStringList{placed({{1, " 2"}, {15, " 0"}, {43, " 0"}, {71, " 1"}, {99, "-1D999"}, {127, "Line"}})}
        << F::BadValue;
    // One bad record refuses the whole file, even when the record before it is good.
    QTest::newRow("point out of range")
        << QStringList{kCircle, placed({{1, " 2"}, {15, " 1E999"}, {43, " 0"}, {71, "Point"}})} << F::BadValue;
    // 32768 is one past the 16-bit range, and that counts as BadValue. A number inside the range
    // but not positive, such as 0 or -2, counts as BadNumber instead.
    QTest::newRow("entity number beyond 32767")
        << QStringList{placed({{1, " 32768"}, {15, " 1"}, {43, " 0"}, {71, "Point"}})} << F::BadValue;
    // What Place It refuses, Open refuses too.
    QTest::newRow("negative diameter")
        << QStringList{placed({{1, " 3"}, {15, "-3"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}})} << F::BadValue;
    // .0019 falls just below the smallest diameter, .002, which the accepted rows take.
    QTest::newRow("diameter just under .002")
        << QStringList{placed({{1, " 3"}, {15, " .0019"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}})} << F::BadValue;
    // A diameter of zero is refused like a negative one.
    QTest::newRow("diameter 0")
        << QStringList{placed({{1, " 3"}, {15, " 0"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}})} << F::BadValue;
    // Finite values whose area, circumference or length are not.
    QTest::newRow("circle area beyond range")
        << QStringList{placed({{1, " 3"}, {15, " 1E+160"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}})} << F::BadValue;
    // Worked numbers: a diameter of 1E+160 squares to about 1E+320, past the largest double (near
    // 1.8E+308), while the accepted 1E+150 gives 1E+300. Here X runs from -1E+308 to 1E+308, so
    // the length is 2E+308 and overflows even though each end is finite.
    QTest::newRow("line length beyond range")
        << QStringList{placed({{1, " 2"}, {15, "-1E+308"}, {43, " 0"}, {71, " 1E+308"}, {99, " 0"}, {127, "Line"}})}
        << F::BadValue;
    // Each value a kind uses, beyond the range of numbers.
    QTest::newRow("circle diameter out of range")
        << QStringList{placed({{1, " 1"}, {15, " 1E400"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}})} << F::BadValue;
    // The circle's centre Y is the value at column 71.
    QTest::newRow("circle centre Y out of range")
        << QStringList{placed({{1, " 1"}, {15, " 1"}, {43, " 0"}, {71, " 1E400"}, {99, "Circle"}})} << F::BadValue;
    QTest::newRow("circle centre X below range")
        << QStringList{placed({{1, " 1"}, {15, " 1"}, {43, "-1E400"}, {71, " 0"}, {99, "Circle"}})} << F::BadValue;
    // A line's four values start at column 15 with the start X.
    QTest::newRow("line start X out of range")
        << QStringList{placed({{1, " 2"}, {15, " 1E400"}, {43, " 0"}, {71, " 1"}, {99, " 1"}, {127, "Line"}})}
        << F::BadValue;
    // The start Y sits at column 43, the second value a line uses.
    QTest::newRow("line start Y out of range")
        << QStringList{placed({{1, " 2"}, {15, " 0"}, {43, "-1E400"}, {71, " 1"}, {99, " 1"}, {127, "Line"}})}
        << F::BadValue;
    // The end X sits at column 71; a D exponent is refused here just as an E one is.
    QTest::newRow("line end X out of range")
        << QStringList{placed({{1, " 2"}, {15, " 0"}, {43, " 0"}, {71, " 1D400"}, {99, " 1"}, {127, "Line"}})}
        << F::BadValue;
    // A point's Y is its second value, at column 43.
    QTest::newRow("point Y out of range")
        << QStringList{placed({{1, " 3"}, {15, " 1"}, {43, " 1E400"}, {71, "Point"}})} << F::BadValue;
    // The low end of the number range behaves as the high end does: -32769 is a bad value, not a
    // bad number.
    QTest::newRow("entity number below -32768")
        << QStringList{placed({{1, "-32769"}, {15, " 1"}, {43, " 0"}, {71, "Point"}})} << F::BadValue;
    // Numbers the program never gives out: entities are told apart by them.
    QTest::newRow("two entities numbered 1") << QStringList{"I", kCircle, lineNumbered(1)} << F::BadNumber;
    QTest::newRow("the same number written two ways")
        << QStringList{lineNumbered(3), placed({{1, " 3E0"}, {15, " 1"}, {43, " 1"}, {71, "Point"}})} << F::BadNumber;
    // Zero is never a valid entity number, even when it is the only one of its kind.
    QTest::newRow("an entity numbered 0") << QStringList{kCircle, pointNumbered(0)} << F::BadNumber;
    // With the number field left blank there is nothing to tell this entity apart by.
    QTest::newRow("a record without a number")
        << QStringList{placed({{15, " 1"}, {43, " 1"}, {71, "Point"}})} << F::BadNumber;
    // A negative number inside the 16-bit range is a bad number, not a bad value.
    QTest::newRow("a negative number") << QStringList{"M", pointNumbered(-2)} << F::BadNumber;
    // A NUL byte before the number hides it: read as 0.
    QTest::newRow("a NUL byte before the number")
        << QStringList{placed({{1, QStringLiteral(" %1 1").arg(QChar(u'\0'))}, {15, " 1"}, {43, " 1"}, {71, "Point"}})}
        << F::BadNumber;
    // A drawing saved as UTF-8 with its mark is named by its encoding.
    QTest::newRow("a UTF-8 mark before the first record")
        << QStringList{QStringLiteral("\u00EF\u00BB\u00BF") + pointNumbered(1)} << F::OtherEncoding;
    // The lines come in as Latin-1 text, so the mark's three bytes show as three characters. They
    // are named as UTF-8 whether a record or a unit line follows them.
    QTest::newRow("a UTF-8 mark before the unit line")
        << QStringList{QStringLiteral("\u00EF\u00BB\u00BFI"), kCircle} << F::OtherEncoding;
    // One record, two entities: the unit switch would write them as two
    // records of one number.
    QTest::newRow("a record that is a line and a point")
        << QStringList{"I", placed({{1, " 2"}, {15, " 0"}, {43, " 0"}, {71, " 1"}, {99, " 1"}, {127, "Line Point"}})}
        << F::BadNumber;
    // An entity number must be whole; 2.5 is refused even though it is in range.
    QTest::newRow("a number with a fraction") << QStringList{pointNumbered(1), placed({{1, " 2.5"}, {15, " 1"}, {43, " 1"}, {71, "Point"}})}
                                              << F::BadNumber;
    // A file cut short: the front of its last record, before the kind word.
    QTest::newRow("last record cut inside its values")
        << QStringList{"I", kCircle, kLine.left(50)} << F::CutShort;
    // Dropping the last two characters leaves "Poi", which is not a kind word, on the last record.
    QTest::newRow("last record cut inside its kind word")
        << QStringList{"I", kCircle, kPoint.left(kPoint.size() - 2)} << F::CutShort;
    // A last line holding only a number counts as cut short.
    QTest::newRow("last record cut after its number") << QStringList{kCircle, " 2"} << F::CutShort;
    // Empty lines after the cut record still leave it the last record, so the file is cut short
    // rather than not a drawing.
    QTest::newRow("cut short, then an empty line") << QStringList{"M", kMmCircle, kLine.left(20), ""}
                                                   << F::CutShort;
    // Lines that belong to no drawing. Unit lines compare exactly.
    QTest::newRow("a line of text between records") << QStringList{"I", kCircle, "hello", kPoint} << F::NotADrawing;
    // Unit lines match exactly: a lower-case "m" is not one.
    QTest::newRow("a lower-case unit line") << QStringList{"m", kCircle} << F::NotADrawing;
    // A leading blank stops " M" from being a unit line.
    QTest::newRow("a unit line after a blank") << QStringList{" M", kCircle} << F::NotADrawing;
    // A trailing blank stops "I " from being a unit line, even as the last line.
    QTest::newRow("a unit line and a blank, last") << QStringList{kCircle, "I "} << F::NotADrawing;
    // Blanks alone make a line that is neither empty nor a record.
    QTest::newRow("a line of blanks") << QStringList{"I", "   ", kCircle} << F::NotADrawing;
    // Text with no kind word counts as cut short only as the last record; here a point follows it,
    // so the file is no drawing at all.
    QTest::newRow("a number with no kind word") << QStringList{"I", kCircle, "1E999 junk", kPoint} << F::NotADrawing;
    // A kind word found inside the number field does not make a record.
    QTest::newRow("a kind word inside the number field") << QStringList{"I", "  Line"} << F::NotADrawing;
    // Control bytes and high Latin-1 bytes form no record and no unit line.
    QTest::newRow("bytes with no record") << QStringList{QString::fromLatin1("\x7f\x01\x89\xff\xfe"), "\x1a"}
                                          << F::NotADrawing;
    // A file with no lines at all is refused, not taken as an empty drawing.
    QTest::newRow("an empty file") << QStringList{} << F::NotADrawing;
    // Empty lines alone hold no record and no unit line, so they are refused too.
    QTest::newRow("only empty lines") << QStringList{"", ""} << F::NotADrawing;
}

// Every refusal must also carry a reason that is not empty, for the message shown on Open.
void GeometryFileTest::refused()
{
    QFETCH(QStringList, lines);
    QFETCH(GeometryFileFailure, failure);
    const GeometryFileRead read = parseGeometryFile(lines);
    QVERIFY(!read);
    QCOMPARE(read.failure, failure);
    QVERIFY(!read.reason.isEmpty());
}

// The records and unit columns matter only in the rows with failure None; the other rows fill them
// but the test does not compare them.
void GeometryFileTest::goldenFilesRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<LengthUnit>("unit");
    QTest::addColumn<GeometryFileFailure>("failure");
    using F = GeometryFileFailure;
    QTest::newRow("inches") << "drawing_inches.geo" << QStringList{kCircle, kLine, kPoint} << LengthUnit::Inches
                            << F::None;
    QTest::newRow("millimetres") << "drawing_mm.geo" << QStringList{kMmCircle, kPoint} << LengthUnit::Millimeters
                                 << F::None;
    // This file uses bare line feeds and switches units partway through. Its empty line comes back
    // as a record, and it ends in inches.
    QTest::newRow("bare line feeds, units anywhere")
        << "mixed_units_lf.geo" << QStringList{kMmCircle, "", kLine, kPoint} << LengthUnit::Inches << F::None;
    QTest::newRow("13 circles") << "thirteen_circles.geo" << QStringList{} << LengthUnit::Inches << F::OverCapacity;
    QTest::newRow("bad diameter") << "bad_diameter.geo" << QStringList{} << LengthUnit::Inches << F::BadValue;
    QTest::newRow("out of range") << "out_of_range.geo" << QStringList{} << LengthUnit::Inches << F::BadValue;
    QTest::newRow("cut short") << "cut_short.geo" << QStringList{} << LengthUnit::Inches << F::CutShort;
    QTest::newRow("not a drawing") << "not_a_drawing.geo" << QStringList{} << LengthUnit::Inches << F::NotADrawing;
}

// readGeometryFile reads from disk and then parses. The content is looked at only when no failure
// is expected.
void GeometryFileTest::goldenFilesRead()
{
    QFETCH(QString, file);
    QFETCH(QStringList, records);
    QFETCH(LengthUnit, unit);
    QFETCH(GeometryFileFailure, failure);
    const GeometryFileRead read = readGeometryFile(golden::path(file));
    QCOMPARE(read.failure, failure);
    if (failure == GeometryFileFailure::None) {
        QCOMPARE(read.content->records, records);
        QCOMPARE(read.content->unit, unit);
    }
}

// Each row replaces every "from" sequence in the golden millimetre file with "to" before the file
// is written.
void GeometryFileTest::lineEndsGiveTheSameDrawing_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::newRow("CR LF") << QByteArray("\r\n") << QByteArray("\r\n");
    QTest::newRow("LF alone") << QByteArray("\r\n") << QByteArray("\n");
    // A lone CR also ends a line, so old Mac line ends split the same way.
    QTest::newRow("CR alone") << QByteArray("\r\n") << QByteArray("\r");
    // A last record without its line end is whole all the same.
    QTest::newRow("no line end after the last record") << QByteArray("Point\r\n") << QByteArray("Point");
}

// Whatever the line ends, the same two records and the same millimetre units must come back.
void GeometryFileTest::lineEndsGiveTheSameDrawing()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("ends.geo");
    // "M", a circle in millimetres, a point.
    QVERIFY(writeBytes(file, golden::bytes("drawing_mm.geo").replace(from, to)));
    // The modified bytes go through the reading from disk, where line ends are split.
    const GeometryFileRead read = readGeometryFile(file);
    QVERIFY2(read, qPrintable(read.reason));
    QCOMPARE(read.content->records, (QStringList{kMmCircle, kPoint}));
    QCOMPARE(read.content->recordUnits, (QList<LengthUnit>{LengthUnit::Millimeters, LengthUnit::Millimeters}));
    QCOMPARE(read.content->unit, LengthUnit::Millimeters);
}

// Each way a file cannot be read gives Unreadable rather than a parse failure.
void GeometryFileTest::unreadableFiles()
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    // A path that does not exist is Unreadable.
    QCOMPARE(readGeometryFile(d.filePath("missing.geo")).failure, GeometryFileFailure::Unreadable);
    // A folder path cannot be read as a file and is Unreadable.
    QCOMPARE(readGeometryFile(dir.path()).failure, GeometryFileFailure::Unreadable);

    // Too large to be a drawing: refused before it is read.
    const QString big = d.filePath("big.geo");
    // One byte over kMaxGeometryFileBytes is refused from its size alone.
    QVERIFY(writeBytes(big, QByteArray(kMaxGeometryFileBytes + 1, '\n')));
    const GeometryFileRead bigRead = readGeometryFile(big);
    QCOMPARE(bigRead.failure, GeometryFileFailure::Unreadable);
    // The reason states the byte limit, so the user can see why a large file is refused.
    QVERIFY(bigRead.reason.contains(QString::number(kMaxGeometryFileBytes)));
    // At the limit it is read (a unit line, then empty lines: accepted, kept).
    QVERIFY(writeBytes(big, "I\n" + QByteArray(kMaxGeometryFileBytes - 2, '\n')));
    const GeometryFileRead atLimit = readGeometryFile(big);
    QVERIFY2(atLimit, qPrintable(atLimit.reason));
    // "I\n" takes 2 bytes, so the file is exactly at the limit. Each of the limit-2 newlines after
    // it ends one empty line, so for a 10-byte limit the result would be 8 empty records.
    QCOMPARE(atLimit.content->records.size(), kMaxGeometryFileBytes - 2);

    const QString locked = d.filePath("locked.geo");
    QVERIFY(writeBytes(locked, "I\r\n"));
    // Clearing every permission should make the file unreadable. A run that can still open it,
    // such as one as root, skips the rest of this test.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    if (QFile(locked).open(QIODevice::ReadOnly))
        QSKIP("running with rights that read any file");
    QCOMPARE(readGeometryFile(locked).failure, GeometryFileFailure::Unreadable);
}

// For each row, the message column holds what openFailureMessage returns with %1 for the path, or
// stays empty when the file is accepted.
void GeometryFileTest::otherEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");  // what Open shows, %1 the file; empty when the file is taken
    // A unit line and one circle with CR LF ends, all ASCII, so widening each byte below gives
    // valid UTF-16 and UTF-32.
    const QByteArray drawing = "I\r\n" + kCircle.toLatin1() + "\r\n";
    const QString utf8 = QStringLiteral("The file \"%1\" could not be opened:\r\nIt was saved as UTF-8 (it begins "
                                        "with a byte-order mark); save it as Windows-1252 text.");
    QTest::newRow("drawing") << drawing << QString();
    // The three UTF-8 mark bytes before the unit line draw the encoding message instead of a parse
    // reason.
    QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + drawing << utf8;
    // The mark is detected in front of a first record as well as in front of a unit line.
    QTest::newRow("UTF-8 with its mark, no unit line")
        << "\xEF\xBB\xBF" + kCircle.toLatin1() + "\r\n" << utf8;
    // Other encodings keep the reasons the lines' checks give them: UTF-16
    // and UTF-32 hold a NUL beside every letter, so no line is a record.
    QByteArray utf16("\xFF\xFE");
    // Builds little-endian UTF-16 by putting a NUL after each ASCII byte, behind the FF FE mark.
    for (const char c : drawing)
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    // The length 4 keeps the literal's embedded NULs, which the const char* constructor would
    // otherwise stop at; each byte then gets three NULs for UTF-32.
    QByteArray utf32("\xFF\xFE\0\0", 4);
    for (const char c : drawing)
        utf32 += QByteArray(1, c) + QByteArray(3, '\0');
    const QString notADrawing = QStringLiteral("The file \"%1\" holds values this window cannot use.\r\nLine 1 is "
                                               "neither an entity record nor a unit line.\r\nNothing was changed.");
    QTest::newRow("UTF-16 with its mark") << utf16 << notADrawing;
    QTest::newRow("UTF-32 with its mark") << utf32 << notADrawing;
    // The explicit length 4 keeps the NUL inside the byte array. The message reports the number as
    // 0, not as an unreadable line.
    QTest::newRow("a NUL byte before the first number")
        << QByteArray(" \0 1", 4) + kCircle.mid(2).toLatin1() + "\r\n"
        << QStringLiteral("The file \"%1\" holds values this window cannot use.\r\nLine 1 is numbered 0: an "
                          "entity's number is a whole number from 1 to 32767.\r\nNothing was changed.");
}

// openFailureMessage returns an empty string for a read that succeeded, so the accepted row
// compares against an empty QString and then checks its one record.
void GeometryFileTest::otherEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("drawing.geo");
    QVERIFY(writeBytes(file, bytes));
    const GeometryFileRead read = readGeometryFile(file);
    QCOMPARE(openFailureMessage(file, read), message.isEmpty() ? QString() : message.arg(file));
    if (message.isEmpty())
        QCOMPARE(read.content->records, QStringList{kCircle});
}

// Each row gives the drawing to load into the work file, the unit to save in, and the exact bytes
// Save As must write.
void GeometryFileTest::saveWritesUnitLineAndRecords_data()
{
    QTest::addColumn<QString>("work");  // golden geometry.dat, or empty for an empty drawing
    QTest::addColumn<LengthUnit>("unit");
    QTest::addColumn<QByteArray>("bytes");
    // An empty drawing saves as just its unit line, ended with CR LF.
    QTest::newRow("empty drawing, inches") << QString() << LengthUnit::Inches << QByteArray("I\r\n");
    QTest::newRow("empty drawing, millimetres") << QString() << LengthUnit::Millimeters << QByteArray("M\r\n");
    // Saving the golden drawing's records in its own unit must rebuild the golden file byte for
    // byte.
    QTest::newRow("drawing in inches") << "drawing_inches.geo" << LengthUnit::Inches
                                       << golden::bytes("drawing_inches.geo");
    QTest::newRow("drawing in millimetres") << "drawing_mm.geo" << LengthUnit::Millimeters
                                            << golden::bytes("drawing_mm.geo");
}

// The golden files begin with a 3-byte unit line such as "I\r\n", so mid(3) drops exactly that and
// leaves the records the store keeps in geometry.dat.
void GeometryFileTest::saveWritesUnitLineAndRecords()
{
    QFETCH(QString, work);
    QFETCH(LengthUnit, unit);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    // The store keeps its work file, geometry.dat, in the given folder; the folder listing at the
    // end depends on that.
    GeometryStore store(dir.path());
    if (work.isEmpty()) {
        // startEmpty sets up an empty work file, as the empty-drawing rows need.
        QVERIFY(store.startEmpty());
    } else {
        // geometry.dat: the golden file without its unit line.
        QVERIFY(writeBytes(store.workFilePath(), golden::bytes(work).mid(3)));
    }
    // The work file's bytes are kept so the test can show that Save As only reads it.
    const QByteArray before = golden::workFile(dir);
    const QString target = QDir(dir.path()).filePath("out.geo");
    // The target starts out longer than what will be written. An exact byte match afterwards shows
    // that no tail of the old file survives.
    QVERIFY(writeBytes(target, "an older file, longer than the new one\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
    const StoreResult saved = saveGeometryFile(store, unit, target);
    QVERIFY2(saved, qPrintable(saved.error));
    QCOMPARE(golden::bytesOf(target), bytes);
    QCOMPARE(golden::workFile(dir), before);
    // Only the work file and the saved file are left, with no temporary file beside them.
    QCOMPARE(golden::filesIn(dir), QStringList({"geometry.dat", "out.geo"}));
}

// A failed save must report its reason and leave an existing target as it was.
void GeometryFileTest::failedSaveLeavesTheFile()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(writeBytes(store.workFilePath(), golden::bytes("drawing_inches.geo").mid(3)));
    const QString target = QDir(dir.path()).filePath("keep.geo");
    QVERIFY(writeBytes(target, "M\r\n"));

    // A writer that fails (the disk is full): the reason comes back.
    const StoreResult failed = saveGeometryFile(
        store, LengthUnit::Inches, target, [](const QString&, const QStringList&) {
            // The injected writer takes the path and the lines and always refuses with this text
            // and ENOSPC. The text must come back unchanged as the error.
            return mx::SaveOutcome::notSaved(QStringLiteral("No space left on device"), ENOSPC);
        });
    QVERIFY(!failed);
    QCOMPARE(failed.error, QStringLiteral("No space left on device"));
    // The target still holds its old "M\r\n" after the failed save.
    QCOMPARE(golden::bytesOf(target), QByteArray("M\r\n"));

    // A folder that does not exist: the real writer reports it.
    const StoreResult noFolder =
        saveGeometryFile(store, LengthUnit::Inches, QDir(dir.path()).filePath("nowhere/x.geo"));
    // A save into a folder that does not exist fails with some error text, not silently.
    QVERIFY(!noFolder);
    QVERIFY(!noFolder.error.isEmpty());

    // An unreadable geometry.dat writes nothing.
    QFile::setPermissions(store.workFilePath(), QFileDevice::Permissions());
    // This part runs only when clearing the permissions really makes the work file unreadable.
    // Under rights that read any file it is passed over, while the checks above still count.
    if (!QFile(store.workFilePath()).open(QIODevice::ReadOnly)) {
        const StoreResult unread = saveGeometryFile(store, LengthUnit::Inches, target);
        QVERIFY(!unread);
        // The error names the work file, so the user learns which file failed.
        QVERIFY(unread.error.contains("geometry.dat"));
        QCOMPARE(golden::bytesOf(target), QByteArray("M\r\n"));
    }
}

// What a Save As killed before its rename left beside the drawing chosen,
// held by no run: the next Save As to that name removes it once it is a
// minute old by the file system's clock, and leaves a fresh one (a save
// that takes no lock may be another run's in progress).
void GeometryFileTest::saveRemovesAKilledSavesLeftover_data()
{
    // How many seconds the leftover's modification time is set back before the save.
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<QStringList>("files");  // afterwards
    // Two minutes is past the one-minute mark, so the save removes the leftover.
    QTest::newRow("two minutes old") << 120 << QStringList({"geometry.dat", "out.geo"});
    // A leftover under a minute old stays beside the new file.
    QTest::newRow("just made") << 0 << QStringList({"geometry.dat", "out.geo", "out.geo.saving-Ab3dE9"});
}

void GeometryFileTest::saveRemovesAKilledSavesLeftover()
{
    QFETCH(int, ageSeconds);
    QFETCH(QStringList, files);
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(writeBytes(store.workFilePath(), golden::bytes("drawing_inches.geo").mid(3)));
    const QString target = QDir(dir.path()).filePath("out.geo");
    // stat and utimensat take native paths, so the name goes through QFile's local 8-bit encoding.
    const QByteArray leftover = QFile::encodeName(target + ".saving-Ab3dE9");
    QVERIFY(writeBytes(QFile::decodeName(leftover), "I\r\n 1"));
    struct stat written {};
    QVERIFY(::stat(leftover.constData(), &written) == 0);
    // For utimensat, [0] is the access time and [1] the modification time. Both are set ageSeconds
    // before the leftover's own mtime, so its age is measured by the file system's clock, not the
    // test's.
    timespec then[2] = {written.st_mtim, written.st_mtim};
    then[0].tv_sec = then[1].tv_sec = written.st_mtim.tv_sec - ageSeconds;
    QVERIFY(::utimensat(AT_FDCWD, leftover.constData(), then, 0) == 0);
    // The save must succeed either way; the leftover only decides what else is left in the folder.
    const StoreResult saved = saveGeometryFile(store, LengthUnit::Inches, target);
    QVERIFY2(saved, qPrintable(saved.error));
    // The new file holds the full drawing, whatever the leftover held.
    QCOMPARE(golden::bytesOf(target), golden::bytes("drawing_inches.geo"));
    QCOMPARE(golden::filesIn(dir), files);
}

// Each row deletes these entity numbers from the golden tangents drawing before it is saved.
void GeometryFileTest::savedAfterDeletionsOpens_data()
{
    QTest::addColumn<QList<int>>("deleted");
    // Lines 1 and 2 are named by the tangent line 5 and the circle 6, whose
    // tails the deletion rewrites.
    QTest::newRow("line 1") << QList<int>{1};
    // Deleting both lines that the tangent line and the circle name makes the deletion rewrite
    // more than one tail.
    QTest::newRow("lines 1 and 2") << QList<int>{1, 2};
    QTest::newRow("the point and the circle in the middle") << QList<int>{3, 4};
    // Deleting the highest-numbered entity checks that its number is not handed out again.
    QTest::newRow("the last entity") << QList<int>{6};
}

// Deletion rewrites records of the drawing; the test proves the saved result still passes every
// check Open makes.
void GeometryFileTest::savedAfterDeletionsOpens()
{
    QFETCH(QList<int>, deleted);
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(golden::install(dir, "tangents.dat"));
    // reload loads the installed geometry.dat into the store's arrays under the given view.
    QVERIFY(store.reload(kInchView));
    QVERIFY(store.deleteEntities(QSet<int>(deleted.begin(), deleted.end()), kInchView));
    // A new entity after the deletion takes the next number, past any gap.
    QVERIFY(store.append({placedPoint(store.lastNumber() + 1, "1", "1", kInchView)}));
    // 7 in every row, even after entity 6 is deleted, so lastNumber does not step back when the
    // highest entity goes.
    QCOMPARE(store.lastNumber(), 7);
    const QString saved = QDir(dir.path()).filePath("saved.geo");
    QVERIFY(saveGeometryFile(store, LengthUnit::Inches, saved));
    const GeometryFileRead read = readGeometryFile(saved);
    QVERIFY2(read, qPrintable(read.reason));
    // The unit line the save writes is not a record, so the file reads back as exactly the store's
    // records.
    QCOMPARE(read.content->records, *store.readRecords());
}

// Opening a file replaces both the work file and the arrays, and numbering starts again from the
// new records.
void GeometryFileTest::openReplacesTheDrawing()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(golden::install(dir, "tangents.dat"));
    QVERIFY(store.reload(kInchView));
    // The old drawing numbers past 3, so a lastNumber of 4 afterwards shows the old numbers were
    // dropped.
    QVERIFY(store.lastNumber() > 3);

    const GeometryFileRead read = readGeometryFile(golden::path("mixed_units_lf.geo"));
    QVERIFY(read);
    const StoreResult opened = openGeometryFile(store, *read.content, kInchView);
    QVERIFY2(opened, qPrintable(opened.error));
    // The records replace the old drawing, empty lines included, in CR LF.
    QCOMPARE(golden::workFile(dir), (QStringList{kMmCircle, "", kLine, kPoint}.join("\r\n") + "\r\n").toLatin1());
    const EntityArrays& a = store.arrays();
    QCOMPARE(a.circleCount, 4);
    QCOMPARE(a.lineCount, 5);
    QCOMPARE(a.pointCount, 3);
    // The millimetre circle's diameter 25.4 gives 12.7.
    QCOMPARE(a.circleData[2], 12.7);  // half the diameter
    // Slot 3 holds 4.0, the millimetre circle's entity number.
    QCOMPARE(a.circleData[3], 4.0);
    // A single view is given to this overload, so the inch view's half sizes are added here.
    QCOMPARE(a.pointData[0], 2.6 + kInchView.halfWidth);
    QCOMPARE(a.pointData[1], 0.3 + kInchView.halfHeight);
    // 4 is the highest number among the opened records.
    QCOMPARE(store.lastNumber(), 4);  // from 0: the old drawing's numbers are gone
}

// When the work file cannot be written, Open leaves both the file on disk and the arrays as they
// were.
void GeometryFileTest::failedOpenChangesNothing()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(golden::install(dir, "tangents.dat"));
    QVERIFY(store.reload(kInchView));
    const EntityArrays before = store.arrays();
    // setWriter swaps in a writer that always refuses, so the open fails at the writing step after
    // a good read.
    store.setWriter([](const QString&, const QStringList&) {
        return mx::SaveOutcome::notSaved(QStringLiteral("disk full"));
    });
    const GeometryFileRead read = readGeometryFile(golden::path("drawing_inches.geo"));
    QVERIFY(read);
    const StoreResult opened = openGeometryFile(store, *read.content, kInchView);
    QVERIFY(!opened);
    QVERIFY(opened.error.contains("disk full"));
    QCOMPARE(golden::workFile(dir), golden::bytes("tangents.dat"));
    // The arrays compare equal to the copy taken before, so nothing was loaded.
    QCOMPARE(store.arrays(), before);
}

// This overload reads, checks and stores in one call. It asks viewFor for the view that matches
// each unit.
void GeometryFileTest::openInOneCall()
{
    const PictureOffset millimetreView = PictureOffset::fromScale(113.665f, -60.7483418f);
    // Millimetre records get the millimetre view and everything else the inch view.
    const auto viewFor = [&](LengthUnit unit) { return unit == LengthUnit::Millimeters ? millimetreView : kInchView; };
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(golden::install(dir, "tangents.dat"));
    QVERIFY(store.reload(kInchView));
    const EntityArrays before = store.arrays();

    // Refused files leave the drawing as it was.
    for (const char* name : {"thirteen_circles.geo", "bad_diameter.geo", "missing.geo"}) {
        // The result carries the read, so a caller can build the message from it.
        const GeometryFileOpening refused = openGeometryFile(store, golden::path(name), viewFor);
        QVERIFY(!refused);
        QVERIFY(refused.read.failure != GeometryFileFailure::None);
        QCOMPARE(golden::workFile(dir), golden::bytes("tangents.dat"));
        QCOMPARE(store.arrays(), before);
    }

    // A millimetre drawing is loaded in the millimetre view.
    const GeometryFileOpening opened = openGeometryFile(store, golden::path("drawing_mm.geo"), viewFor);
    QVERIFY2(opened, qPrintable(opened.stored.error));
    QCOMPARE(opened.read.content->unit, LengthUnit::Millimeters);
    // The work file gets the golden file's records without its 3-byte "M\r\n" unit line.
    QCOMPARE(golden::workFile(dir), golden::bytes("drawing_mm.geo").mid(3));
    // The whole file is in millimetres, so the circle's centre X 50.8 is offset by the millimetre
    // view.
    QCOMPARE(store.arrays().circleData[0], 50.8 + millimetreView.halfWidth);
    // The point's X is offset by the millimetre view too, as it stands after the "M".
    QCOMPARE(store.arrays().pointData[0], 2.6 + millimetreView.halfWidth);
}

// In a file that switches units, each record loads under the view for the unit in force at its
// line, not the file's final unit.
void GeometryFileTest::openLoadsEachRecordInItsUnitsView()
{
    const PictureOffset millimetreView = PictureOffset::fromScale(113.665f, -60.7483418f);
    const auto viewFor = [&](LengthUnit unit) { return unit == LengthUnit::Millimeters ? millimetreView : kInchView; };
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    // "M", the circle, an empty line, "I", the line, the point.
    const GeometryFileOpening opened = openGeometryFile(store, golden::path("mixed_units_lf.geo"), viewFor);
    QVERIFY2(opened, qPrintable(opened.stored.error));
    // The last unit line is "I", so the file reports inches even though its circle was read in
    // millimetres.
    QCOMPARE(opened.read.content->unit, LengthUnit::Inches);
    const EntityArrays& a = store.arrays();
    // The circle stands before the "I" line, so its centre uses the millimetre view: 50.8 and
    // -76.2 plus that view's half sizes.
    QCOMPARE(a.circleData[0], 50.8 + millimetreView.halfWidth);
    QCOMPARE(a.circleData[1], -76.2 + millimetreView.halfHeight);
    // The radius takes no view offset: half of 25.4.
    QCOMPARE(a.circleData[2], 12.7);
    // The line and the point follow the "I", so their values are offset by the inch view.
    QCOMPARE(a.lineData[0], 0 + kInchView.halfWidth);
    QCOMPARE(a.lineData[3], 1 + kInchView.halfHeight);
    QCOMPARE(a.pointData[0], 2.6 + kInchView.halfWidth);
    QCOMPARE(a.pointData[1], 0.3 + kInchView.halfHeight);
    // The empty line takes no number, and the highest record number is 4.
    QCOMPARE(store.lastNumber(), 4);
}

// The exact texts openFailureMessage builds for each failure kind, with CR LF between lines.
void GeometryFileTest::messages()
{
    // The Unreadable message comes from the read's reason alone, so the read is built by hand.
    GeometryFileRead unreadable;
    unreadable.failure = GeometryFileFailure::Unreadable;
    unreadable.reason = QStringLiteral("the file does not exist");
    QCOMPARE(openFailureMessage("/d/a.geo", unreadable),
             QStringLiteral("The file \"/d/a.geo\" could not be opened:\r\nthe file does not exist"));
    // A bad value gives only the general sentence and "Nothing was changed.", with no detail line.
    QCOMPARE(openFailureMessage("/d/a.geo", parseGeometryFile({placed({{1, " 1"}, {15, "x"}, {43, "0"}, {71, "0"}, {99, "Circle"}})})),
             QStringLiteral("The file \"/d/a.geo\" holds values this window cannot use.\r\nNothing was changed."));
    // Fifteen points is over the limit; the message states all three capacities.
    QCOMPARE(openFailureMessage("/d/a.geo", parseGeometryFile(repeated(pointNumbered, 15))),
             QStringLiteral("The file \"/d/a.geo\" holds values this window cannot use.\r\n"
                            "A drawing holds at most 12 circles, 14 lines and 14 points.\r\nNothing was changed."));
    // Cutting the line record at 30 characters leaves it cut short as the last record.
    QCOMPARE(openFailureMessage("/d/a.geo", parseGeometryFile({"I", kCircle, kLine.left(30)})),
             QStringLiteral("The file \"/d/a.geo\" holds values this window cannot use.\r\n"
                            "Its last record is cut short.\r\nNothing was changed."));
    QCOMPARE(openFailureMessage("/d/a.geo", parseGeometryFile({"I", kCircle, "", "x", kPoint})),
             QStringLiteral("The file \"/d/a.geo\" holds values this window cannot use.\r\n"
                            "Line 4 is neither an entity record nor a unit line.\r\nNothing was changed."));
    // One empty line holds neither a record nor a unit line.
    QCOMPARE(openFailureMessage("/d/a.geo", parseGeometryFile({""})),
             QStringLiteral("The file \"/d/a.geo\" holds values this window cannot use.\r\n"
                            "It holds no entity record and no unit line.\r\nNothing was changed."));
    QCOMPARE(openFailureMessage("/d/a.geo", parseGeometryFile({"I", kCircle, kLine, circleNumbered(1)})),
             QStringLiteral("The file \"/d/a.geo\" holds values this window cannot use.\r\n"
                            "Lines 2 and 4 are both numbered 1: each entity needs a number of its own.\r\n"
                            "Nothing was changed."));
    // -2 is inside the 16-bit range, so the message gives the valid range rather than calling it a
    // bad value.
    QCOMPARE(openFailureMessage("/d/a.geo", parseGeometryFile({kCircle, pointNumbered(-2)})),
             QStringLiteral("The file \"/d/a.geo\" holds values this window cannot use.\r\n"
                            "Line 2 is numbered -2: an entity's number is a whole number from 1 to 32767.\r\n"
                            "Nothing was changed."));
    // Three kind words on one record are named in the message, together with their shared number.
    QCOMPARE(openFailureMessage("/d/a.geo", parseGeometryFile({placed({{1, " 5"}, {15, " 1"}, {43, " 0"}, {71, " 0"},
                                                                       {99, "Circle Line Point"}})})),
             QStringLiteral("The file \"/d/a.geo\" holds values this window cannot use.\r\n"
                            "Line 1 is a circle, a line and a point under one number: each entity needs a number "
                            "of its own.\r\nNothing was changed."));
}

// No application object is created, so these tests run without an event loop or a GUI. The moc
// include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_APPLESS_MAIN(GeometryFileTest)
#include "tst_geometryfile.moc"
