#pragma once

#include "app/platform/filechooser.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace bw {

// The program's own file dialogs, for a desktop without the portal's: Qt Quick Dialogs' FileDialog,
// which the window's FileDialogHost shows when asked. Without a host listening there is no dialog, and
// the choice says so. One dialog at a time: a new request cancels the one still open.
// Not final: QML's type registration derives from it.
class QuickFileDialogs : public QObject, public FileChooser
{
    Q_OBJECT

public:
    explicit QuickFileDialogs(QObject *parent = nullptr);

    [[nodiscard]] QCoro::Task<FileChoice> chooseFile(QString title, QStringList mimeTypes) override;
    [[nodiscard]] QCoro::Task<FileChoice> chooseSaveLocation(QString title, QString suggestedName, QStringList mimeTypes) override;

    // The host's answer to the request: the chosen file, or an empty address when the user cancelled.
    Q_INVOKABLE void answer(int request, const QUrl &file);

    // The dialog's name filters for the MIME types ("image/*" stands for every image type): one
    // "description (patterns)" per type; none for no types.
    [[nodiscard]] static QStringList nameFiltersFor(const QStringList &mimeTypes);

Q_SIGNALS:
    // Show the dialog for the request: an open dialog, or with save a dialog that chooses where to save
    // and proposes suggestedFile (in the folder the dialog starts in).
    void dialogRequested(int request, const QString &title, bool save, const QUrl &folder, const QUrl &suggestedFile, const QStringList &nameFilters);
    void answered(int request, const QUrl &file);

private:
    [[nodiscard]] QCoro::Task<FileChoice> ask(QString title, bool save, QString suggestedName, QStringList mimeTypes);

    int m_nextRequest = 1;
    int m_openRequest = 0;
};

} // namespace bw
