/*
 * Turns a dialog shown by a listening host into a choice that can be awaited. ask numbers the
 * request, emits dialogRequested and waits until answered brings the same number back; the host
 * triggers that signal through answer. m_openRequest holds the number of the open request, or 0
 * for none, and lets a new request end the earlier one.
 */
#include "app/ui/widgets/quickfiledialogs.h"

#include <QDir>
#include <QMetaMethod>
#include <QMimeDatabase>
#include <QPointer>
#include <QStandardPaths>

#include <QCoro/QCoroSignal>

using namespace Qt::StringLiterals;

namespace bw {

QuickFileDialogs::QuickFileDialogs(QObject *parent) : QObject(parent)
{
}

QStringList QuickFileDialogs::nameFiltersFor(const QStringList &mimeTypes)
{
    const QMimeDatabase database;
    QStringList filters;
    for (const QString &name : mimeTypes) {
        QList<QMimeType> types;
        if (name.endsWith(u"/*"_s)) {
            const QString family = name.chopped(1);
            for (const QMimeType &type : database.allMimeTypes()) {
                if (type.name().startsWith(family)) {
                    types.append(type);
                }
            }
        } else if (const QMimeType type = database.mimeTypeForName(name); type.isValid()) {
            types.append(type);
        }
        QStringList patterns;
        for (const QMimeType &type : std::as_const(types)) {
            for (const QString &pattern : type.globPatterns()) {
                if (!patterns.contains(pattern)) {
                    patterns.append(pattern);
                }
            }
        }
        if (!patterns.isEmpty()) {
            const QString description = types.size() == 1 ? types.constFirst().comment() : name;
            filters.append(description + u" ("_s + patterns.join(u' ') + u')');
        }
    }
    return filters;
}

QCoro::Task<FileChoice> QuickFileDialogs::chooseFile(QString title, QStringList mimeTypes)
{
    QCoro::Task<FileChoice> asking = ask(std::move(title), false, QString(), std::move(mimeTypes));
    co_return co_await std::move(asking);
}

QCoro::Task<FileChoice> QuickFileDialogs::chooseSaveLocation(QString title, QString suggestedName, QStringList mimeTypes)
{
    QCoro::Task<FileChoice> asking = ask(std::move(title), true, std::move(suggestedName), std::move(mimeTypes));
    co_return co_await std::move(asking);
}

void QuickFileDialogs::answer(int request, const QUrl &file)
{
    // A late answer to an earlier request must not free the newer one's slot. The slot is freed
    // before the signal, so a listener that asks again does not find the finished request there.
    if (request == m_openRequest) {
        m_openRequest = 0;
    }
    Q_EMIT answered(request, file);
}

// The parameters are taken by value, so they live in the coroutine's frame while the dialog is
// open.
QCoro::Task<FileChoice> QuickFileDialogs::ask(QString title, bool save, QString suggestedName, QStringList mimeTypes)
{
    // With nobody listening, no answer would come and the wait below would not end.
    if (!isSignalConnected(QMetaMethod::fromSignal(&QuickFileDialogs::dialogRequested))) {
        co_return FileChoice { .path = std::nullopt, .error = u"no file dialog on this system (no window shows the program's own)"_s };
    }
    // The dialog shows one request at a time; the earlier one ends as cancelled.
    if (m_openRequest != 0) {
        answer(m_openRequest, QUrl());
    }
    const int request = m_nextRequest++;
    m_openRequest = request;
    QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (start.isEmpty() || !QDir(start).exists()) {
        start = QDir::homePath();
    }
    const QUrl folder = QUrl::fromLocalFile(start);
    const QUrl suggested = save && !suggestedName.isEmpty() ? QUrl::fromLocalFile(QDir(start).filePath(suggestedName)) : QUrl();
    QPointer<QuickFileDialogs> guard(this);
    Q_EMIT dialogRequested(request, title, save, folder, suggested, nameFiltersFor(mimeTypes));
    QUrl chosen;
    while (true) {
        // A late answer to request 1 also wakes the wait of request 2, which then waits again for
        // its own number.
        const auto [answeredRequest, file] = co_await qCoro(this, &QuickFileDialogs::answered);
        // The object may be gone on resuming, so no member is touched before this check.
        if (!guard) {
            co_return FileChoice {};
        }
        if (answeredRequest == request) {
            chosen = file;
            break;
        }
    }
    // Tested before isLocalFile, since an empty address is not local either and a cancelled dialog
    // would be reported as an error.
    if (chosen.isEmpty()) {
        co_return FileChoice {};
    }
    if (!chosen.isLocalFile()) {
        co_return FileChoice { .path = std::nullopt, .error = u"the file dialog answered no local file"_s };
    }
    co_return FileChoice { .path = chosen.toLocalFile(), .error = {} };
}

} // namespace bw

#include "moc_quickfiledialogs.cpp"
