// The cutting-data calculation against values worked out by hand.
#include <QtTest>

#include "feeds/cuttingdata.h"

using namespace mx::feeds;

namespace {

// Turns a table cell into the std::string the calculation functions take; an empty cell becomes an
// empty string, which the rows use for a box the user left blank.
std::string s(const QString& text) { return text.toStdString(); }

// "-" in a table cell: the box is left as it was.
QString cell(const std::optional<std::string>& box) {
    // An unset result becomes "-" so a row can tell a box left untouched from one set to an empty
    // string. For example, "diameter 0" expects "" for the spindle speed (cleared), while "only
    // the four inputs" expects "-" for the time (left as it was).
    return box ? QString::fromStdString(*box) : QStringLiteral("-");
}

}  // namespace

// Data-driven tests of the free calculation functions. Each *_data slot builds a table, and the
// slot of the same name checks its rows one at a time.
class TestCuttingData : public QObject {
    Q_OBJECT
private slots:
    void calculate_data();
    void calculate();
    void timeInCut_data();
    void timeInCut();
    void missingInput_data();
    void missingInput();
    void checkRanges_data();
    void checkRanges();
    void proposeFromRanges_data();
    void proposeFromRanges();
    void unitLetter();
};

// Results are rounded display strings with no zero before the point. For example, 763.94 rpm shows
// as "763.9", .3056 cubic inches as ".3", and the power constant is rewritten as "1.0000".
void TestCuttingData::calculate_data() {
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QStringList>("inputs");  // SFM FPT Dia Teeth Depth Width PC Length Cuts
    QTest::addColumn<QStringList>("results");  // RPM Feed MRR Time Power PC-rewritten

    // 12 x 100 / (pi x .5) = 763.94 rpm; x .004 x 2 = 6.1115 ipm;
    // .1 x .5 x 6.1115 = .3056 cubic inches; x 1 hp; 20 / 6.1115 = 3.2725 min.
    QTest::newRow("inch, all steps")
        << false << QStringList{"100", ".004", ".5", "2", ".1", ".5", "1", "10", "2"}
        << QStringList{"763.9", "6.1", ".3", "0:3:16", ".3", "1.0000"};
    // 1000 x 30 / (pi x 10) = 954.93 rpm; x .1 x 4 = 381.97 mm/min = .38 m/min;
    // 2 x 5 x 381.97 / 60000 = .0637 cm3/s; x 2.5 kW = .159; 300 / 381.97 = .785 min = 47.1 s.
    QTest::newRow("metric, all steps")
        << true << QStringList{"30", ".1", "10", "4", "2", "5", "2.5", "100", "3"}
        << QStringList{"954.9", ".4", ".1", "47 Sec.", ".2", "2.5000"};
    // 12 x 350 / (pi x .75) = 1782.54; x .003 x 4 = 21.39; .25 x .5 x 21.39 = 2.674;
    // x 1.25 = 3.342; 40 / 21.39 = 1.870 min.
    QTest::newRow("inch, second set")
        << false << QStringList{"350", ".003", ".75", "4", ".25", ".5", "1.25", "20", "2"}
        << QStringList{"1782.5", "21.4", "2.7", "0:1:52", "3.3", "1.2500"};
    // With only speed, feed, diameter and teeth filled, the spindle speed and feed are computed.
    // The rate and power come back as empty strings, and the time and power constant stay unset.
    QTest::newRow("only the four inputs")
        << false << QStringList{"100", ".004", ".5", "2", "", "", "", "", ""}
        << QStringList{"763.9", "6.1", "", "-", "", "-"};
    // A missing width blanks the rate and power, and leaves the typed constant "1" unset instead
    // of rewriting it as "1.0000".
    QTest::newRow("width missing: no rate, no power, constant as typed")
        << false << QStringList{"100", ".004", ".5", "2", ".1", "", "1", "", ""}
        << QStringList{"763.9", "6.1", "", "-", "", "-"};
    // Without a power constant the rate is still computed (.3), but the power box is left unset
    // rather than cleared.
    QTest::newRow("no power constant: the power box stays")
        << false << QStringList{"100", ".004", ".5", "2", ".1", ".5", "", "", ""}
        << QStringList{"763.9", "6.1", ".3", "-", "-", "-"};
    // A length with no number of cuts leaves the time unset; metric mode changes nothing here.
    QTest::newRow("cuts missing: the time stays")
        << true << QStringList{"30", ".1", "10", "4", "", "", "", "100", ""}
        << QStringList{"954.9", ".4", "", "-", "", "-"};
    // Diameter 0: no spindle speed, so the feed and the rate are 0 and the
    // time divides by zero.
    QTest::newRow("diameter 0")
        << false << QStringList{"100", ".004", "0", "2", ".1", ".5", "1", "10", "2"}
        << QStringList{"", ".0", ".0", "", ".0", "1.0000"};
    // Zero teeth makes the feed .0, so the rate and power are .0 and the time comes back empty,
    // while the spindle speed is still computed.
    QTest::newRow("teeth 0: no time")
        << true << QStringList{"30", ".1", "10", "0", "2", "5", "2", "100", "3"}
        << QStringList{"954.9", ".0", ".0", "", ".0", "2.0000"};
    // A 400-digit speed is expected to give the same results as a zero diameter: an empty spindle
    // speed, .0 feed, rate and power, and an empty time.
    QTest::newRow("speed beyond a double")
        << false << QStringList{QString(400, QLatin1Char('9')), ".004", ".5", "2", ".1", ".5", "1", "10", "2"}
        << QStringList{"", ".0", ".0", "", ".0", "1.0000"};
    // 12 x 1 / (pi x 1) = 3.8197 rpm, x .001 x 1 = .0038 ipm; 1 / .0038 = 261.8 min.
    QTest::newRow("slow feed, hours")
        << false << QStringList{"1", ".001", "1", "1", "", "", "", "1", "1"}
        << QStringList{"3.8", ".0", "", "4:21:48", "", "-"};
    // The constant is rewritten to four places, 1.23456 as "1.2346", and power uses it: .3056 x
    // 1.23456 = .377, shown as ".4". The time stays unset because there is no length or number of
    // cuts.
    QTest::newRow("power constant rounded to four places")
        << false << QStringList{"100", ".004", ".5", "2", ".1", ".5", "1.23456", "", ""}
        << QStringList{"763.9", "6.1", ".3", "-", ".4", "1.2346"};
}

// Builds CuttingInputs from the nine cells in order, runs calculate in the row's unit, and passes
// each optional result through cell, so an unset result must match a "-" cell.
void TestCuttingData::calculate() {
    QFETCH(bool, metric);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, results);
    CuttingInputs in{s(inputs[0]), s(inputs[1]), s(inputs[2]), s(inputs[3]), s(inputs[4]),
                     s(inputs[5]), s(inputs[6]), s(inputs[7]), s(inputs[8])};
    const CuttingResults out = mx::feeds::calculate(in, metric ? mx::LengthUnit::Millimeters : mx::LengthUnit::Inches);
    QCOMPARE(cell(out.spindleSpeed), results[0]);
    QCOMPARE(cell(out.feedRate), results[1]);
    QCOMPARE(cell(out.removalRate), results[2]);
    QCOMPARE(cell(out.timeInCut), results[3]);
    QCOMPARE(cell(out.power), results[4]);
    QCOMPARE(cell(out.powerConstant), results[5]);
}

// Under one minute the text is two-digit seconds plus " Sec.", so 0.75 gives "45" and 0.1 gives
// "06", and 0.9999 still gives "60 Sec.". From one minute on it is h:m:ss, with the minute
// unpadded when the hour is 0 ("0:5:30") and padded otherwise ("1:01:15"). The rows where rounded
// seconds carry expect exactly the spacing shown, e.g. "0: 6:00" and " 2:00:00".
void TestCuttingData::timeInCut_data() {
    QTest::addColumn<double>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("no time") << 0.0 << "00 Sec.";
    QTest::newRow("seconds") << 0.75 << "45 Sec.";
    QTest::newRow("a few seconds") << 0.1 << "06 Sec.";
    QTest::newRow("just under a minute") << 0.9999 << "60 Sec.";
    QTest::newRow("one minute") << 1.0 << "0:1:00";
    QTest::newRow("minutes") << 5.5 << "0:5:30";
    QTest::newRow("seconds carry") << 5.999 << "0: 6:00";
    QTest::newRow("last minute") << 59.5 << "0:59:30";
    QTest::newRow("seconds carry into the hour") << 59.999 << "1:00:00";
    QTest::newRow("rounds up to the hour") << 59.9999 << "1:00:00";
    QTest::newRow("one hour") << 60.0 << "1:00:00";
    QTest::newRow("hour and a bit") << 61.25 << "1:01:15";
    QTest::newRow("hour and a half") << 90.0 << "1:30:00";
    QTest::newRow("hours") << 125.5 << "2:05:30";
    QTest::newRow("minutes carry into the hour") << 119.999 << " 2:00:00";
    QTest::newRow("two-digit hours") << 600.0 << "10:00:00";
    QTest::newRow("two-digit carry") << 659.999 << " 11:00:00";
}

// The returned text is compared exactly, so spaces and padding count.
void TestCuttingData::timeInCut() {
    QFETCH(double, minutes);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(mx::feeds::timeInCutText(minutes)), text);
}

// Only the first four boxes are read. The first empty one is reported in the order speed, feed,
// diameter, teeth, so "feed" names feed even though teeth is filled. Zeros count as filled, so
// "complete" expects nothing missing.
void TestCuttingData::missingInput_data() {
    QTest::addColumn<QStringList>("inputs");  // SFM FPT Dia Teeth
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    QTest::newRow("all empty") << QStringList{"", "", "", ""} << "How Many Surface Feet?"
                               << int(CuttingBox::SurfaceSpeed);
    QTest::newRow("feed") << QStringList{"1", "", "", "4"} << "What is Feed Per Tooth?"
                          << int(CuttingBox::FeedPerTooth);
    QTest::newRow("diameter") << QStringList{"1", ".1", "", ""} << "What is the Tool Diameter?"
                              << int(CuttingBox::ToolDiameter);
    QTest::newRow("teeth") << QStringList{"1", ".1", "1", ""} << "How Many Teeth?" << int(CuttingBox::Teeth);
    QTest::newRow("complete") << QStringList{"0", "0", "0", "0"} << "" << int(CuttingBox::None);
}

// An empty message means no result is expected; otherwise the text, the style code 32 and the box
// to focus must all match.
void TestCuttingData::missingInput() {
    QFETCH(QStringList, inputs);
    QFETCH(QString, message);
    QFETCH(int, focus);
    CuttingInputs in;
    in.surfaceSpeed = s(inputs[0]);
    in.feedPerTooth = s(inputs[1]);
    in.toolDiameter = s(inputs[2]);
    in.teeth = s(inputs[3]);
    const auto missing = mx::feeds::missingInput(in);
    QCOMPARE(missing.has_value(), !message.isEmpty());
    if (!missing) return;
    QCOMPARE(QString::fromStdString(missing->text), message);
    QCOMPARE(missing->style, 32);
    QCOMPARE(int(missing->focus), focus);
}

void TestCuttingData::checkRanges_data() {
    QTest::addColumn<QString>("speedRange");
    QTest::addColumn<QString>("feedRange");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("feed");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<int>("focus");

    // Messages are one of these prefixes plus the range and " Specified.", with the two lines
    // split by "\r\n".
    const QString speedOut = QStringLiteral("Chosen SFM/SMM Is Not Within The\r\nRange of ");
    const QString feedOut = QStringLiteral("Chosen Feed Per Tooth Is Not Within The\r\nRange of ");
    const QString speedZero = QStringLiteral(
        "SFM/SMM Range Contains an Illegal Value.\r\nSFM/SMM Range Can't Contain a Value of 0.");
    const QString feedZero = QStringLiteral(
        "Feed Per Tooth Range Contains an Illegal Value.\r\nFeed Per Tooth Range Can't Contain a Value of 0.");
    // Accepted rows expect focus None.
    const int none = int(CuttingBox::None);

    // Empty ranges accept any values.
    QTest::newRow("no ranges") << "" << "" << "5" << "9" << "" << none;
    QTest::newRow("inside") << "100-200" << ".002-.005" << "150" << ".003" << "" << none;
    QTest::newRow("low bound") << "100-200" << ".002-.005" << "100" << ".002" << "" << none;
    QTest::newRow("high bound") << "100-200" << ".002-.005" << "200" << ".005" << "" << none;
    // Swapped ends are ordered by number, so "200-100" is quoted as "100-200", and both bounds
    // stay inclusive.
    QTest::newRow("swapped, above") << "200-100" << "" << "250" << "" << speedOut + "100-200 Specified."
                                    << int(CuttingBox::SurfaceSpeed);
    QTest::newRow("swapped, low end") << "200-100" << "" << "100" << "" << "" << none;
    QTest::newRow("swapped, high end") << "200-100" << "" << "200" << "" << "" << none;
    QTest::newRow("below") << "100-200" << "" << "99" << "" << speedOut + "100-200 Specified."
                           << int(CuttingBox::SurfaceSpeed);
    // A zero end rejects the range itself and focuses its box, even when the speed lies inside the
    // range.
    QTest::newRow("zero low end") << "0-200" << ".002-.005" << "100" << ".003" << speedZero
                                  << int(CuttingBox::SpeedRange);
    // An empty end counts as zero; "-" alone has two empty ends.
    QTest::newRow("empty low end") << "-200" << "" << "100" << "" << speedZero << int(CuttingBox::SpeedRange);
    QTest::newRow("dash alone") << "-" << "" << "100" << "" << speedZero << int(CuttingBox::SpeedRange);
    // The zero check looks at the range, so "200-0" is rejected whatever the speed is.
    QTest::newRow("zero before the range") << "200-0" << "" << "0" << "" << speedZero
                                           << int(CuttingBox::SpeedRange);
    // A range without a dash is a single value, and the speed must equal it: 149 and 151 are both
    // out.
    QTest::newRow("single value") << "150" << "" << "150" << "" << "" << none;
    QTest::newRow("single value, one below") << "150" << "" << "149" << "" << speedOut + "150 Specified."
                                             << int(CuttingBox::SurfaceSpeed);
    QTest::newRow("single value, one above") << "150" << "" << "151" << "" << speedOut + "150 Specified."
                                             << int(CuttingBox::SurfaceSpeed);
    // A single "0" without a dash gets no zero check, and an empty speed passes with it.
    QTest::newRow("single zero is not checked for zero") << "0" << "" << "" << "" << "" << none;
    // Only the first dash splits the range. The message quotes the range text as typed, not as
    // reordered ends.
    QTest::newRow("second dash stays in the high end")
        << "100-200-300" << "" << "250" << "" << speedOut + "100-200-300 Specified."
        << int(CuttingBox::SurfaceSpeed);
    QTest::newRow("feed above") << "100-200" << ".002-.005" << "150" << ".006"
                                << feedOut + ".002-.005 Specified." << int(CuttingBox::FeedPerTooth);
    // The feed range is ordered like the speed range, so ".005-.002" is quoted as ".002-.005".
    QTest::newRow("feed swapped, below") << "" << ".005-.002" << "" << ".001"
                                         << feedOut + ".002-.005 Specified." << int(CuttingBox::FeedPerTooth);
    QTest::newRow("feed zero end") << "100-200" << "0-.005" << "150" << ".003" << feedZero
                                   << int(CuttingBox::FeedRange);
    // An empty high end rejects the feed range just as a zero does.
    QTest::newRow("feed empty high end") << "" << ".002-" << "" << ".002" << feedZero
                                         << int(CuttingBox::FeedRange);
    // The single value is compared by number, so ".0030" matches ".003".
    QTest::newRow("feed single value equal by number") << "" << ".003" << "" << ".0030" << "" << none;
    QTest::newRow("feed single value") << "" << ".003" << "" << ".004" << feedOut + ".003 Specified."
                                       << int(CuttingBox::FeedPerTooth);
    // With both values out of range, only the speed is reported: speed is checked first.
    QTest::newRow("speed first") << "100-200" << ".002-.005" << "300" << ".009" << speedOut + "100-200 Specified."
                                 << int(CuttingBox::SurfaceSpeed);
}

// Rejections carry the style code 16, unlike missingInput's 32.
void TestCuttingData::checkRanges() {
    QFETCH(QString, speedRange);
    QFETCH(QString, feedRange);
    QFETCH(QString, speed);
    QFETCH(QString, feed);
    QFETCH(QString, message);
    QFETCH(int, focus);
    const auto rejection = mx::feeds::checkRanges(s(speedRange), s(feedRange), s(speed), s(feed));
    QCOMPARE(rejection.has_value(), !message.isEmpty());
    if (!rejection) return;
    QCOMPARE(QString::fromStdString(rejection->text), message);
    QCOMPARE(rejection->style, 16);
    QCOMPARE(int(rejection->focus), focus);
}

// What a proposal that gives no number is shown as in the rows below: its
// box is left as it is.
const QString kNoProposal = QStringLiteral("(no proposal)");

// A range proposes its low end for the speed and its high end for the feed. Each is written with a
// leading space and without leading zeros (" 100", " .005"). A single value comes back as typed,
// with no space added.
void TestCuttingData::proposeFromRanges_data() {
    QTest::addColumn<QString>("speedRange");
    QTest::addColumn<QString>("feedRange");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("feed");
    QTest::newRow("ranges") << "100-200" << ".002-.005" << " 100" << " .005";
    QTest::newRow("ranges written high to low") << "200-100" << ".005-.002" << " 100" << " .005";
    QTest::newRow("single values as typed") << "150" << ".003" << "150" << ".003";
    QTest::newRow("leading zeros go") << "0100-0200" << "0.002-0.0050" << " 100" << " .005";
    // No operation picked: nothing to propose, whatever the boxes hold.
    QTest::newRow("empty") << "" << "" << kNoProposal << kNoProposal;
    // The speed's low end is "" and the feed's high end, once the ends are
    // ordered by their numbers (0 and .5), is ".5".
    QTest::newRow("ends that spell no number") << "-200" << ".5-" << kNoProposal << " .5";
    // Text that is not a number proposes nothing for either box.
    QTest::newRow("letters") << "fast" << "fine-coarse" << kNoProposal << kNoProposal;
}

// An unset proposal is shown as kNoProposal so it compares equal to those rows.
void TestCuttingData::proposeFromRanges() {
    QFETCH(QString, speedRange);
    QFETCH(QString, feedRange);
    QFETCH(QString, speed);
    QFETCH(QString, feed);
    const ProposedValues p = mx::feeds::proposeFromRanges(s(speedRange), s(feedRange));
    const auto shown = [](const std::optional<std::string>& v) {
        return v ? QString::fromStdString(*v) : kNoProposal;
    };
    QCOMPARE(shown(p.surfaceSpeed), speed);
    QCOMPARE(shown(p.feedPerTooth), feed);
}

// The unit's one-letter code: "I" for inches and "M" for millimetres.
void TestCuttingData::unitLetter() {
    QCOMPARE(mx::feeds::unitLetter(mx::LengthUnit::Inches), std::string_view("I"));
    QCOMPARE(mx::feeds::unitLetter(mx::LengthUnit::Millimeters), std::string_view("M"));
}

// Runs the slots without a QApplication; none of these tests create widgets.
QTEST_APPLESS_MAIN(TestCuttingData)
#include "tst_cuttingdata.moc"
