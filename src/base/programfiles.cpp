// The program's own files in its working folder, recognised however a path names them.
#include "base/programfiles.h"

#include <QDir>
#include <QFileInfo>

#include "base/filelock.h"

namespace mx {

namespace {

struct ProgramFile {
    const char* name;
    ProgramFileKind kind;
};

// bbbb.tmp and convert.dat were the names of the report's copy and the unit
// switch's result; this program writes neither (its rewrites go through a
// temporary file with a random suffix beside geometry.dat), but the geometry
// window has always refused them.
constexpr ProgramFile kProgramFiles[] = {
    {"geometry.dat", ProgramFileKind::Work},     {"aaaa.tmp", ProgramFileKind::Work},
    {"bbbb.tmp", ProgramFileKind::Work},         {"convert.dat", ProgramFileKind::Work},
    {".geometry.lock", ProgramFileKind::Work},   {".Mill.dat.lock", ProgramFileKind::Work},
    {"Mill.dat", ProgramFileKind::Operations},   {"trigr.ini", ProgramFileKind::Settings},
    {"trigo.ini", ProgramFileKind::Settings},    {"boltcirc.ini", ProgramFileKind::Settings},
};

}  // namespace

ProgramFileKind programFileKind(const QString& path, const QString& directory) {
    if (path.isEmpty()) return ProgramFileKind::None;
    const QDir dir(directory.isEmpty() ? QDir::currentPath() : directory);
    // Where a save would land, links followed, a link to nothing yet too.
    const QString target = resolvedFilePath(QFileInfo(path).isAbsolute() ? path : QDir::current().filePath(path));
    for (const ProgramFile& file : kProgramFiles)
        if (resolvedFilePath(dir.filePath(QString::fromLatin1(file.name))) == target) return file.kind;
    return ProgramFileKind::None;
}

QString programFileRefusal(const QString& path, const QString& directory) {
    QString what;
    switch (programFileKind(path, directory)) {
    case ProgramFileKind::None: return {};
    case ProgramFileKind::Work: what = QStringLiteral("a work file"); break;
    case ProgramFileKind::Operations: what = QStringLiteral("the operations file"); break;
    case ProgramFileKind::Settings: what = QStringLiteral("a settings file"); break;
    }
    return QStringLiteral("The file \"%1\" is %2 of Mensurex; choose another name.").arg(path, what);
}

}  // namespace mx
