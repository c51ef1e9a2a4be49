// The program-wide settings: the calculator programs and the About addresses.
#include "base/programsettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include "base/textfile.h"

namespace mx {

namespace {
// The user's settings folder, as Qt's settings store finds it.
QString settingsFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }
}  // namespace

QString programSettingsPath() {
    return settingsFolder() + QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/') +
           QCoreApplication::applicationName() + QStringLiteral(".conf");
}

QString fileDialogStatePath() { return settingsFolder() + QStringLiteral("/QtProject.conf"); }

QString settingsFileRefusal(const QString& path) {
    const QFileInfo info(path);
    // A missing file is the first run's: the store starts empty and makes it.
    if (!info.exists() && !info.isSymLink()) return {};
    // The text files' own bounded read: a pipe or a device is refused before
    // anything waits on it, a file too large by its size before a byte is read.
    QString error;
    const auto lines = readTextLines(path, &error);
    if (!lines) return error;
    // Qt reads the file as UTF-8 and would write a UTF-16 one back as neither.
    if (const auto why = otherEncoding(*lines, QStringLiteral("UTF-8"), true)) return *why;
    return {};
}

std::unique_ptr<QSettings> openProgramSettings(QString* refusal) {
    const QString path = programSettingsPath();
    const QString reason = settingsFileRefusal(path);
    if (refusal) *refusal = reason;
    if (!reason.isEmpty()) return nullptr;
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QStringList defaultCalculatorPrograms() {
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
            QStringLiteral("mate-calc"),        QStringLiteral("galculator"),
            QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
}

QStringList calculatorPrograms(const QSettings& settings) {
    QStringList programs;
    for (const QString& p : settings.value(kCalculatorsKey, defaultCalculatorPrograms()).toStringList())
        if (!p.trimmed().isEmpty()) programs << p.trimmed();
    return programs;
}

AboutLinks defaultAboutLinks() {
    return {QStringLiteral("https://mensurex.example.org/"),
            QStringLiteral("https://mensurex.example.org/download"),
            QStringLiteral("contact@mensurex.example.org"),
            QStringLiteral("support@mensurex.example.org")};
}

AboutLinks aboutLinks(const QSettings& settings) {
    const AboutLinks defaults = defaultAboutLinks();
    const auto read = [&settings](const QString& key, const QString& fallback) {
        const QString value = settings.value(key).toString().trimmed();
        return value.isEmpty() ? fallback : value;
    };
    return {read(kWebPageAddressKey, defaults.webPage),
            read(kDownloadPageAddressKey, defaults.downloadPage),
            read(kContactMailAddressKey, defaults.contactMail),
            read(kSupportMailAddressKey, defaults.supportMail)};
}

AboutLinks aboutLinks() {
    const auto settings = openProgramSettings();
    return settings ? aboutLinks(*settings) : defaultAboutLinks();
}

QString webLinkTarget(const QString& address) { return address; }

QString mailLinkTarget(const QString& address) { return QStringLiteral("mailto:") + address; }

bool isOpenableUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("mailto"));
}

}  // namespace mx
