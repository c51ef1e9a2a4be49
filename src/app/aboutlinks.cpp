// Where the About window's addresses come from.
#include "app/aboutlinks.h"

#include <QSettings>

namespace mx {

// The four values follow the field order of AboutLinks: web page, download page, contact mail,
// support mail.
AboutLinks defaultAboutLinks() {
    return {QStringLiteral("https://mensurex.example.org/"),
            QStringLiteral("https://mensurex.example.org/download"),
            QStringLiteral("contact@mensurex.example.org"),
            QStringLiteral("support@mensurex.example.org")};
}

AboutLinks aboutLinks() {
    const AboutLinks defaults = defaultAboutLinks();
    // A default-constructed QSettings reads the store named by the organization and application
    // names, so those must be set before this call.
    const QSettings settings;
    const auto read = [&settings](const QString& key, const QString& fallback) {
        // A missing key gives an empty string, and trimming makes a value of only spaces count as
        // empty too.
        const QString value = settings.value(key).toString().trimmed();
        return value.isEmpty() ? fallback : value;
    };
    // Each key falls back on its own, so one empty setting leaves the other three as stored.
    return {read(kWebPageAddressKey, defaults.webPage),
            read(kDownloadPageAddressKey, defaults.downloadPage),
            read(kContactMailAddressKey, defaults.contactMail),
            read(kSupportMailAddressKey, defaults.supportMail)};
}

}  // namespace mx
