// The four addresses the About window shows and opens: kept in the settings,
// with the project's own addresses as defaults, and read from this one place.
#pragma once

#include <QString>

namespace mx {

struct AboutLinks {
    QString webPage;       // WebPageAddress, opened as it stands
    QString downloadPage;  // DownloadPageAddress, opened as it stands
    QString contactMail;   // ContactMailAddress, opened after "mailto:"
    QString supportMail;   // SupportMailAddress, opened after "mailto:"
};

// Settings keys.
inline const QString kWebPageAddressKey = QStringLiteral("WebPageAddress");
inline const QString kDownloadPageAddressKey = QStringLiteral("DownloadPageAddress");
inline const QString kContactMailAddressKey = QStringLiteral("ContactMailAddress");
inline const QString kSupportMailAddressKey = QStringLiteral("SupportMailAddress");

// The addresses used when the settings hold none.
AboutLinks defaultAboutLinks();

// The addresses in force: each setting, or its default when it is missing or empty.
AboutLinks aboutLinks();

}  // namespace mx
