// The program-wide settings: the calculator programs and the About addresses.
#include "base/programsettings.h"

#include <QSettings>
#include <QUrl>

namespace mx {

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

QStringList calculatorPrograms() { return calculatorPrograms(QSettings()); }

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

AboutLinks aboutLinks() { return aboutLinks(QSettings()); }

QString webLinkTarget(const QString& address) { return address; }

QString mailLinkTarget(const QString& address) { return QStringLiteral("mailto:") + address; }

bool isOpenableUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("mailto"));
}

}  // namespace mx
