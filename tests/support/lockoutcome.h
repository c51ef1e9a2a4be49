// What taking a shared file's lock came to, as one line of text for tables
// and for the other run's answer: "held", "in use" or "cannot lock: <reason>".
#pragma once

#include <QString>

#include "base/filelock.h"

namespace mx::test {

inline QString outcomeText(const mx::LockOutcome& taken) {
    switch (taken.outcome) {
    case mx::LockOutcome::Outcome::Held: return QStringLiteral("held");
    case mx::LockOutcome::Outcome::InUse: return QStringLiteral("in use");
    case mx::LockOutcome::Outcome::CannotLock: return QStringLiteral("cannot lock: ") + taken.reason;
    }
    return {};
}

// A save of the operations file in the same words: "held" when it was saved,
// "in use" or "cannot lock: <reason>" when its message says so and names the
// lock at lockPath; anything else as "not saved: <message>".
inline QString saveOutcomeText(bool saved, const QString& error, const QString& lockPath) {
    if (saved) return QStringLiteral("held");
    const QString inUse =
        QStringLiteral("Another run of Mensurex is changing it: its lock \"%1\" was not freed within ").arg(lockPath);
    if (error.startsWith(inUse)) return QStringLiteral("in use");
    const QString cannot = QStringLiteral("Its lock \"%1\" could not be made: ").arg(lockPath);
    if (error.startsWith(cannot)) return QStringLiteral("cannot lock: ") + error.mid(cannot.size());
    return QStringLiteral("not saved: ") + error;
}

}  // namespace mx::test
