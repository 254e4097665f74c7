#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace bw {

class AppDatabase;
class AppSnackbar;
class Catalogue;
class Clock;

// What the trash screen reaches of the program: made once by the composition root over the library,
// its documents folder and the banners, and by the tests over stacks of their own.
class TrashScreenServices : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        Catalogue &catalogue;
        QPointer<AppSnackbar> snackbar;
        AppDatabase &database;
        // The days left and the deletion dates are read against this clock.
        const Clock &clock;
        // The folder whose "images" holds the photos that a recipe deleted for good takes with it.
        QString documentsFolder;
        // Opens a location of the program (the restored recipe's screen).
        std::function<void(const QString &location)> open;
    };

    explicit TrashScreenServices(Parts parts, QObject *parent = nullptr);

    [[nodiscard]] const Parts &parts() const
    {
        return m_parts;
    }

private:
    Parts m_parts;
};

} // namespace bw
