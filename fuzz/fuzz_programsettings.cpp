// Fuzz target for the program-wide settings (Mensurex.conf, Qt's INI format):
// any bytes as the settings file, read through the store as the program reads
// it: the geometry toolbar's arrangement, the calculator programs, the About
// window's addresses. What comes out is always something the program can use,
// and written to a new settings file and read again it stays the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include "base/globals.h"
#include "base/calculatorprograms.h"
#include "base/programsettings.h"
#include "geometry/view/toolbararrangement.h"

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool isTrimmedText(const QString& text)
{
    return !text.isEmpty() && text == text.trimmed();
}

// An address the About window hands to the desktop: only a web or mail
// address, and its encoded form (what the desktop receives) means the same.
void checkOpened(const QString& target)
{
    const QUrl url(target);
    if (!mx::isOpenableUrl(url))
        return;  // shown as text, never opened
    const QString scheme = url.scheme().toLower();
    require(scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("mailto"));
    // The desktop reads the encoded form: the same scheme and host, and
    // encoded again the same bytes.
    const QByteArray encoded = url.toEncoded();
    const QUrl handedOver(QString::fromLatin1(encoded));
    require(handedOver.isValid() && mx::isOpenableUrl(handedOver));
    require(handedOver.scheme() == url.scheme() && handedOver.host() == url.host());
    require(handedOver.toEncoded() == encoded);
}

struct Read {
    std::optional<QStringList> toolbar;
    QStringList calculators;
    mx::AboutLinks links;
};

Read readAll(const QSettings& settings, const QString& toolbarKey, const QStringList& designed)
{
    return {mx::geometry::readToolbarArrangement(settings.value(toolbarKey), designed),
            mx::calculatorPrograms(settings), mx::aboutLinks(settings)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // In memory where the system offers it: the store syncs every file it writes.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/mensurex-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/mensurex-fuzz-XXXXXX"));
    require(dir.isValid());
    const QString inPath = dir.filePath(QStringLiteral("in.conf"));
    const QString outPath = dir.filePath(QStringLiteral("out.conf"));
    const QString backPath = dir.filePath(QStringLiteral("back.conf"));
    // Qt's store keeps what it read of a file and reads it again only when
    // its size or time changed: each file read gets a time of its own, so
    // that every input is read from its bytes, never from what came before.
    static qint64 run = 0;
    ++run;
    const auto stamp = [](const QString& path) {
        QFile f(path);
        require(f.open(QIODevice::ReadWrite) &&
                f.setFileTime(QDateTime::fromSecsSinceEpoch(run, Qt::UTC),
                              QFileDevice::FileModificationTime));
    };
    {
        QFile in(inPath);
        require(in.open(QIODevice::WriteOnly | QIODevice::Truncate));
        require(in.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
                static_cast<qint64>(size));
    }
    stamp(inPath);
    const QString toolbarKey = mx::geometry::geometryToolbarSettingsKey(mx::kTitlePrefix);
    const QStringList designed = mx::geometry::designedGeometryToolbar();
    QStringList keys;
    for (const QString& item : designed)
        if (item != mx::geometry::kToolbarSeparator)
            keys << item;

    const Read read = readAll(QSettings(inPath, QSettings::IniFormat), toolbarKey, keys);

    // The toolbar: known buttons and separators only, no button twice, no
    // more separators than one in each gap the buttons leave.
    if (read.toolbar) {
        QSet<QString> seen;
        qsizetype separators = 0;
        for (const QString& item : *read.toolbar) {
            if (item == mx::geometry::kToolbarSeparator) {
                require(++separators <= keys.size() + 1);
                continue;
            }
            require(keys.contains(item) && !seen.contains(item));
            seen.insert(item);
        }
    }
    // The calculators: program names without blanks around them, none empty.
    for (const QString& program : read.calculators)
        require(isTrimmedText(program));
    // The addresses: never empty, and opened only as web or mail addresses.
    for (const QString& address : {read.links.webPage, read.links.downloadPage,
                                   read.links.contactMail, read.links.supportMail})
        require(isTrimmedText(address));
    checkOpened(mx::webLinkTarget(read.links.webPage));
    checkOpened(mx::webLinkTarget(read.links.downloadPage));
    checkOpened(mx::mailLinkTarget(read.links.contactMail));
    checkOpened(mx::mailLinkTarget(read.links.supportMail));

    // Written to a new settings file and read again, the same: read from a
    // copy, since the store would answer the writer's own file from memory.
    QFile::remove(outPath);
    QFile::remove(backPath);
    {
        QSettings out(outPath, QSettings::IniFormat);
        if (read.toolbar)
            out.setValue(toolbarKey, *read.toolbar);
        out.setValue(mx::kCalculatorsKey, read.calculators);
        out.setValue(mx::kWebPageAddressKey, read.links.webPage);
        out.setValue(mx::kDownloadPageAddressKey, read.links.downloadPage);
        out.setValue(mx::kContactMailAddressKey, read.links.contactMail);
        out.setValue(mx::kSupportMailAddressKey, read.links.supportMail);
        out.sync();
        require(out.status() == QSettings::NoError);
    }
    require(QFile::copy(outPath, backPath));
    stamp(backPath);
    const Read again = readAll(QSettings(backPath, QSettings::IniFormat), toolbarKey, keys);
    require(again.toolbar == read.toolbar);
    require(again.calculators == read.calculators);
    require(again.links == read.links);
    return 0;
}
