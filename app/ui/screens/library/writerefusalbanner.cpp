/*
 * Listens for refused writes and turns the cause into a translated sentence with the library's
 * path, shown as an error in the snackbar. It keeps no record of what it has shown: the snackbar's
 * current banner is the only thing consulted.
 */
#include "app/ui/screens/library/writerefusalbanner.h"

#include "app/database/appdatabase.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/ui/widgets/appsnackbar.h"

#include <QDir>

namespace bw {

WriteRefusalBanner::WriteRefusalBanner(AppDatabase &database, const Catalogue &catalogue, AppSnackbar &snackbar, QObject *parent)
    : QObject(parent), m_database(database), m_catalogue(catalogue), m_snackbar(snackbar)
{
    connect(&database, &AppDatabase::writeRefused, this, &WriteRefusalBanner::show);
}

QString WriteRefusalBanner::text(WriteRefusal cause) const
{
    const QString path = QDir::toNativeSeparators(m_database.filePath());
    switch (cause) {
    case WriteRefusal::ReadOnly:
        return m_catalogue.texts().libraryReadOnly(path);
    case WriteRefusal::DiskFull:
        return m_catalogue.texts().libraryDiskFull(path);
    }
    // Both causes return above, so a new WriteRefusal value needs its own case before it can be
    // passed here.
    Q_UNREACHABLE();
    return {};
}

void WriteRefusalBanner::show(WriteRefusal cause)
{
    const QString message = text(cause);
    // A burst of refused writes, or the open and a first write, shows the banner once.
    const SnackbarBanner *current = m_snackbar.current();
    // Compared by text, so an unrelated message on screen does not hold this one back.
    if (current != nullptr && current->message() == message) {
        return;
    }
    m_snackbar.error(message, duration);
}

} // namespace bw

#include "moc_writerefusalbanner.cpp"
