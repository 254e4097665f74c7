#pragma once

#include "app/models/idselection.h"

#include <QObject>
#include <QString>

#include <functional>

namespace bw {

class AppSnackbar;
class Catalogue;
class Clipboard;
class Clock;
class DatabaseProviders;
class FileChooser;
class IngredientSuggestionService;
class OneShotTimers;
class PantryNotifier;
class Preferences;
class SystemShare;

namespace family {
class FamilyService;
class ResourceShareSheet;
class SharedMembers;
} // namespace family

namespace neighbours {
class CollabService;
class HomeWidgetService;
class SyncService;
} // namespace neighbours

// What every shopping screen works with (App.shopping): the composition root's database,
// preferences, clock, timers, banners and catalogue of texts, the neighbours that collaboration, sharing and the home
// screens provide, and the selection, which outlives a screen.
class ShoppingServices final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::IdSelection *selection READ selection CONSTANT FINAL)

public:
    struct Dependencies
    {
        DatabaseProviders &databases;
        Preferences &preferences;
        const Clock &clock;
        // The check-off grace periods and the collaboration poll.
        OneShotTimers &timers;
        AppSnackbar &snackbar;
        neighbours::CollabService &collab;
        neighbours::SyncService &sync;
        family::FamilyService &family;
        neighbours::HomeWidgetService &homeWidgets;
        // The texts of the language shown; a view model formats its texts again on languageChanged.
        Catalogue &catalogue;
        // The pantry the checked items are put away in; none, and "Put away" is not offered.
        PantryNotifier *pantry = nullptr;
        // The names the add controls suggest; none, and they suggest nothing.
        IngredientSuggestionService *suggestions = nullptr;
        // Whether an account is signed in (a user and a token); none: nobody is.
        std::function<bool()> signedIn = {};
        // The one-time link's copy button and the share facility of the texts.
        Clipboard *clipboard = nullptr;
        SystemShare *share = nullptr;
        // The people each list is shared with.
        family::SharedMembers *members = nullptr;
        // The family share sheet of a list; none: "Family Share" is not offered.
        family::ResourceShareSheet *familySheet = nullptr;
        // The import's file dialog; none, and a list file cannot be chosen.
        FileChooser *fileChooser = nullptr;
        // Where the exports are written before they are handed over: the user's own temporary folder.
        QString temporaryFolder = {};
    };

    // Everything it is given must outlive it.
    explicit ShoppingServices(Dependencies dependencies, QObject *parent = nullptr);

    [[nodiscard]] IdSelection *selection()
    {
        return &m_selection;
    }
    [[nodiscard]] const Dependencies &dependencies() const
    {
        return m_dependencies;
    }

private:
    Dependencies m_dependencies;
    IdSelection m_selection;
};

} // namespace bw
