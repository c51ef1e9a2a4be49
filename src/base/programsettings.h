// The program-wide settings kept in Qt's settings store, read without
// widgets: the calculator programs that Navigate > "Windows Calculator"
// tries, and the four addresses the About window shows and opens. Each reader
// takes the store it reads, so any settings file is read as the program's own.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QSettings;
class QUrl;

namespace mx {

// The program's settings file: Mensurex/Mensurex.conf in the user's settings
// folder (~/.config), where Qt's settings store keeps the program's settings.
QString programSettingsPath();
// Where Qt's file dialogs keep their state (last folder, history, view):
// QtProject.conf in the same settings folder.
QString fileDialogStatePath();

// Why a settings file may not be read: empty when it may, being missing or a
// regular file within the bounds of every text file the program reads (at
// most kMaxTextFileBytes, no line longer than kMaxTextLineLength); otherwise
// the reason, as a sentence.
QString settingsFileRefusal(const QString& path);

// The program's settings store, on its file alone (no other file of the
// settings folder is read in its place); nullptr when the file is refused,
// with the reason in *refusal, so that nothing reads or writes it.
std::unique_ptr<QSettings> openProgramSettings(QString* refusal = nullptr);

// Settings key of the calculator programs, tried in their order.
inline const QString kCalculatorsKey = QStringLiteral("Calculators");

// The programs tried when the settings list none.
QStringList defaultCalculatorPrograms();

// The programs listed in the settings, each trimmed, empty ones left out; the
// defaults when the key is missing.
QStringList calculatorPrograms(const QSettings& settings);

struct AboutLinks {
    QString webPage;       // WebPageAddress, opened as it stands
    QString downloadPage;  // DownloadPageAddress, opened as it stands
    QString contactMail;   // ContactMailAddress, opened after "mailto:"
    QString supportMail;   // SupportMailAddress, opened after "mailto:"

    friend bool operator==(const AboutLinks&, const AboutLinks&) = default;
};

// Settings keys.
inline const QString kWebPageAddressKey = QStringLiteral("WebPageAddress");
inline const QString kDownloadPageAddressKey = QStringLiteral("DownloadPageAddress");
inline const QString kContactMailAddressKey = QStringLiteral("ContactMailAddress");
inline const QString kSupportMailAddressKey = QStringLiteral("SupportMailAddress");

// The addresses used when the settings hold none.
AboutLinks defaultAboutLinks();

// The addresses in force: each setting trimmed, or its default when it is
// missing or empty.
AboutLinks aboutLinks(const QSettings& settings);
// The same from the program's own settings; the defaults when its file is refused.
AboutLinks aboutLinks();

// What a web address or a mail address of the About window opens.
QString webLinkTarget(const QString& address);
QString mailLinkTarget(const QString& address);

// True for the address schemes the program may hand to the desktop: http, https, mailto.
bool isOpenableUrl(const QUrl& url);

}  // namespace mx
