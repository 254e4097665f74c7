#pragma once

#include "app/services/pantry/pantryrecipematch.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>

namespace bw {

class AppDatabase;
class AppSnackbar;
class Catalogue;
class PantryNotifier;
class Preferences;

// What cook-from-pantry does with a match's missing foods, reported by banner: all of them to the
// shopping list the user shops from, or one straight into the pantry with an undo. A screen keeps one
// for its life; an action that ends after its screen has gone reports nothing.
class PantryCookingActions final : public QObject
{
    Q_OBJECT

public:
    struct Dependencies
    {
        AppDatabase &database;
        Preferences &preferences;
        PantryNotifier &pantry;
        AppSnackbar &snackbar;
        Catalogue &catalogue;
        // Opens a location ("/shopping"), as the router's go.
        std::function<void(const QString &location)> go;
    };

    // Everything in the dependencies must outlive the actions.
    explicit PantryCookingActions(Dependencies dependencies, QObject *parent = nullptr);

    // Adds what the match lacks to the active list (made first when there is none), stacked onto its
    // open items, and says how many items were added or combined, with "View List"; a failure writes
    // nothing and says so.
    QCoro::Task<> addMissingToShoppingList(pantry::PantryRecipeMatch match);
    // Puts the food in the pantry and says so, with "Undo", which takes it out again.
    QCoro::Task<> addToPantryWithUndo(QString name);

private:
    Dependencies m_services;
};

} // namespace bw
