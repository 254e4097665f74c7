#pragma once

#include "app/database/databaseerror.h"

#include <QObject>
#include <QString>

#include <chrono>

namespace bw {

class AppDatabase;
class AppSnackbar;
class Catalogue;

// The one banner that tells the user that the library takes no write, naming its file and the cause
// (a read-only file or folder, a full disk): shown when the library opens only to read, and again after
// every job whose writes it refused (AppDatabase::writeRefused), unless it is on screen already. A
// screen whose save failed may tell of its failure too; this banner comes after it and says why. The
// root makes the one instance.
class WriteRefusalBanner final : public QObject
{
    Q_OBJECT

public:
    // Long enough to read a sentence and a path.
    static constexpr std::chrono::milliseconds duration { 8000 };

    // The database, the catalogue and the snackbar must outlive the banner.
    WriteRefusalBanner(AppDatabase &database, const Catalogue &catalogue, AppSnackbar &snackbar, QObject *parent = nullptr);

    // The banner's text for the cause, in the catalogue's language.
    [[nodiscard]] QString text(WriteRefusal cause) const;

private:
    void show(WriteRefusal cause);

    const AppDatabase &m_database;
    const Catalogue &m_catalogue;
    AppSnackbar &m_snackbar;
};

} // namespace bw
