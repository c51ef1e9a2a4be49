// The note a window shows while its calculator is still to come.
#pragma once

#include <QLabel>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace mx {

// A centred note filling the client area: "The <what> comes in a later version of Mensurex."
inline QLabel* addStandInNote(QWidget* client, const QString& what) {
    auto* note = new QLabel(QStringLiteral("The %1 comes in a later version of Mensurex.").arg(what), client);
    note->setObjectName(QStringLiteral("StandInNote"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    // The note follows the client area of a sizeable window.
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(note);
    note->setGeometry(client->rect());
    return note;
}

}  // namespace mx
