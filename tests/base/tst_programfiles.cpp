// Tests of the rule that keeps Save As off the program's own files: every
// file of the working folder by its kind, the paths that name one another
// way (through a sub folder and back, a link to the file or to the folder, a
// link to a file not made yet), and the user's files beside them.
#include <QtTest>

#include "base/programfiles.h"

using mx::ProgramFileKind;

Q_DECLARE_METATYPE(ProgramFileKind)

class TestProgramFiles : public QObject {
    Q_OBJECT

private slots:
    void kinds_data() {
        QTest::addColumn<QString>("name");  // in the working folder
        QTest::addColumn<ProgramFileKind>("kind");
        const auto work = ProgramFileKind::Work, settings = ProgramFileKind::Settings;
        for (const char* name : {"geometry.dat", "aaaa.tmp", "bbbb.tmp", "convert.dat", ".geometry.lock", ".Mill.dat.lock"})
            QTest::newRow(name) << name << work;
        QTest::newRow("Mill.dat") << "Mill.dat" << ProgramFileKind::Operations;
        for (const char* name : {"trigr.ini", "trigo.ini", "boltcirc.ini"}) QTest::newRow(name) << name << settings;
        QTest::newRow("through a sub folder and back") << "sub/../Mill.dat" << ProgramFileKind::Operations;
        QTest::newRow("through a link to the folder") << "folder/trigr.ini" << settings;
        QTest::newRow("a link to the work file") << "drawing link.geo" << work;
        // Not there yet: a save through the link would make the settings file.
        QTest::newRow("a link to a settings file not made yet") << "settings link" << settings;
        QTest::newRow("a user's file") << "pattern.bcf" << ProgramFileKind::None;
        QTest::newRow("other case") << "mill.dat" << ProgramFileKind::None;
        QTest::newRow("same name in a sub folder") << "sub/geometry.dat" << ProgramFileKind::None;
        QTest::newRow("a link to a user's file") << "user link" << ProgramFileKind::None;
        QTest::newRow("empty") << "" << ProgramFileKind::None;
    }
    void kinds() {
        QFETCH(QString, name);
        QFETCH(ProgramFileKind, kind);
        QTemporaryDir temporary;
        const QDir dir(temporary.path());
        QVERIFY(dir.mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("folder"))));
        for (const char* file : {"geometry.dat", "Mill.dat", "trigr.ini", "pattern.bcf"}) {
            QFile f(dir.filePath(QString::fromLatin1(file)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("geometry.dat")), dir.filePath(QStringLiteral("drawing link.geo"))));
        QVERIFY(QFile::link(QStringLiteral("boltcirc.ini"), dir.filePath(QStringLiteral("settings link"))));
        QVERIFY(QFile::link(QStringLiteral("pattern.bcf"), dir.filePath(QStringLiteral("user link"))));

        const QString path = name.isEmpty() ? QString() : dir.filePath(name);
        QCOMPARE(mx::programFileKind(path, dir.path()), kind);
        // Relative names are taken in the current directory, the working folder by default.
        const QString old = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const ProgramFileKind relative = mx::programFileKind(name);
        QDir::setCurrent(old);
        QCOMPARE(relative, kind);
    }

    void refusals() {
        QCOMPARE(mx::programFileRefusal(QStringLiteral("/d/geometry.dat"), QStringLiteral("/d")),
                 QStringLiteral("The file \"/d/geometry.dat\" is a work file of Mensurex; choose another name."));
        QCOMPARE(mx::programFileRefusal(QStringLiteral("/d/Mill.dat"), QStringLiteral("/d")),
                 QStringLiteral("The file \"/d/Mill.dat\" is the operations file of Mensurex; choose another name."));
        QCOMPARE(mx::programFileRefusal(QStringLiteral("/d/trigo.ini"), QStringLiteral("/d")),
                 QStringLiteral("The file \"/d/trigo.ini\" is a settings file of Mensurex; choose another name."));
        QCOMPARE(mx::programFileRefusal(QStringLiteral("/d/x.bcf"), QStringLiteral("/d")), QString());
    }
};

QTEST_APPLESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
