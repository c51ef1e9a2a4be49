// The program's own files in its working folder, recognised however a path names them.
#include "base/programfiles.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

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

// Where writing to file would land. A link that points at nothing yet is
// followed (a save through it would make its target); a file that does not
// exist has no canonical path of its own, so its folder's and its name stand
// for it.
QString resolved(const QString& file) {
    QFileInfo info(file);
    for (int hops = 0; hops < 32 && info.isSymLink() && !info.exists(); ++hops) {
        const QString target = info.symLinkTarget();
        if (target.isEmpty()) break;
        info = QFileInfo(target);
    }
    if (info.exists()) return info.canonicalFilePath();
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

}  // namespace

ProgramFileKind programFileKind(const QString& path, const QString& directory) {
    if (path.isEmpty()) return ProgramFileKind::None;
    const QDir dir(directory.isEmpty() ? QDir::currentPath() : directory);
    const QString target = resolved(QFileInfo(path).isAbsolute() ? path : QDir::current().filePath(path));
    for (const ProgramFile& file : kProgramFiles)
        if (resolved(dir.filePath(QString::fromLatin1(file.name))) == target) return file.kind;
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
