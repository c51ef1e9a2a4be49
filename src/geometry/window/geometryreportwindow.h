// The geometry report window: every entity of the drawing as text, built
// afresh at each showing from the work file, the checked unit and the
// crossing-line list of the geometry window, with its own "Print Report".
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "geometry/model/unitconversion.h"

class QPlainTextEdit;
class QPushButton;
class QResizeEvent;

namespace mx {

// What the report is built from, as the geometry window holds it.
struct GeometryReportSource {
    QString workFile = QStringLiteral("geometry.dat");  // read at each showing; missing is empty
    std::optional<LengthUnit> unit;            // the checked unit item
    QStringList crossingItems;                           // the crossing-lines list's items, in order
    // Selects the crossing-lines list's item i (running its own selection behaviour); called
    // for each item in turn while the report is built, then for the first.
    // Not called when the list is empty.
    std::function<void(int)> selectCrossingItem;
};

class GeometryReportWindow : public QDialog {
    Q_OBJECT
public:
    // The load: caption, controls and the report built from source.
    explicit GeometryReportWindow(const GeometryReportSource& source, QWidget* owner = nullptr);

    // Geometry > "Report": loads the window, shows it modally through the
    // platform and unloads it when it closes.
    static void showFor(QWidget* owner, const GeometryReportSource& source);

    QString reportText() const { return report_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildReport(const GeometryReportSource& source);
    // The three controls at their share of the window's inner size.
    void layOutControls();
    void printReport();

    QPlainTextEdit* reportBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QString report_;  // with CR LF line ends
};

}  // namespace mx
