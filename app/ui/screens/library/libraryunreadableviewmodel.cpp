/*
 * Turns the library check's state into properties for the screen and keeps just the progress of a
 * move itself. One changed signal serves both sources: the check's stateChanged is passed on as
 * it, and startNewLibrary and moveAside emit it around the move.
 */
#include "app/ui/screens/library/libraryunreadableviewmodel.h"

#include "app/providers/librarycheck.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace bw {

LibraryUnreadableViewModel::LibraryUnreadableViewModel(LibraryCheck &library, QObject *parent) : QObject(parent), m_library(library)
{
    connect(&m_library, &LibraryCheck::stateChanged, this, &LibraryUnreadableViewModel::changed);
}

bool LibraryUnreadableViewModel::isShown() const
{
    return m_library.state() == LibraryCheck::State::Unreadable;
}

QString LibraryUnreadableViewModel::filePath() const
{
    return m_library.filePath();
}

bool LibraryUnreadableViewModel::isForeign() const
{
    return m_library.isForeign();
}

bool LibraryUnreadableViewModel::isBusy() const
{
    return m_busy;
}

bool LibraryUnreadableViewModel::moveFailed() const
{
    return m_moveFailed;
}

void LibraryUnreadableViewModel::startNewLibrary()
{
    if (m_busy || !isShown()) {
        return;
    }
    // Set before moveAside is called, because a QCoro task starts running at once; a second press
    // then returns at the check above.
    m_busy = true;
    m_moveFailed = false;
    Q_EMIT changed();
    // The move finishes on its own, with the screen or without it.
    moveAside();
}

void LibraryUnreadableViewModel::quit()
{
    if (!m_busy) {
        QCoreApplication::quit();
    }
}

QCoro::Task<> LibraryUnreadableViewModel::moveAside()
{
    // The model may be destroyed during the wait, so no member is touched after it until this is
    // checked.
    QPointer<LibraryUnreadableViewModel> guard(this);
    QCoro::Task<QString> moving = m_library.moveAsideAndStartNew();
    const QString aside = co_await std::move(moving);
    if (!guard) {
        co_return;
    }
    m_busy = false;
    // An empty path is how the check reports failure.
    m_moveFailed = aside.isEmpty();
    if (!m_moveFailed) {
        Q_EMIT newLibraryStarted(QFileInfo(aside).fileName());
    }
    Q_EMIT changed();
}

} // namespace bw

#include "moc_libraryunreadableviewmodel.cpp"
