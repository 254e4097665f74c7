#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/providers/observablestate.h"
#include "app/services/pantry/pantryrecipematch.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace bw {

class AppLocalizations;
class AppSnackbar;
class Catalogue;
class Clock;
class PantryCookingActions;
class PantryNotifier;

// Every recipe of the library matched against the pantry and ranked (PantryMatchesProvider's value).
using PantryMatchesState = ObservableState<std::shared_ptr<const QList<pantry::PantryRecipeMatch>>>;

namespace pantry {
class PantryState;
}

// What every pantry screen and control works with, made once by the composition root (App.pantry): the
// observable pantry, which is the only way they change it, the clock they take "now" from, the
// banners, the catalogue and the foods recently ticked off shopping lists.
class PantryServices : public QObject
{
    Q_OBJECT
    // Whether the cook-from-pantry screen is built, so that the pantry screen offers to open it.
    Q_PROPERTY(bool canCookFromPantry READ canCookFromPantry CONSTANT FINAL)
    // Whether the pantry has been read: until then the pantry screen shows a progress indicator.
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged FINAL)

public:
    struct Dependencies
    {
        PantryNotifier &state;
        Catalogue &catalogue;
        Clock &clock;
        AppSnackbar &snackbar;
        // The names of the foods recently ticked off shopping lists, newest first, asked for the first
        // time a control needs them (the state follows the database from then on); none without it.
        std::function<ObservableState<QStringList> *()> recentlyBought;
        // Whether a location shows a built screen (hasBuiltPage).
        std::function<bool(const QString &)> hasBuiltPage;
        // What the cook-from-pantry screen reads besides the pantry; the screen shows nothing without.
        struct Cooking
        {
            // The ranked matches, asked for the first time a screen needs them.
            std::function<PantryMatchesState *()> matches;
            // Every cookbook, in the library's order.
            std::function<ObservableState<QList<Cookbook>> *()> cookbooks;
            // The cookbook the library shows, read once as a screen opens.
            std::function<QString()> selectedCookbookId;
            // The actions on a match's missing foods, one set for each screen.
            std::function<std::unique_ptr<PantryCookingActions>()> makeActions;
        } cooking = {};
    };

    explicit PantryServices(Dependencies dependencies, QObject *parent = nullptr);

    [[nodiscard]] PantryNotifier &state() const;
    [[nodiscard]] Catalogue &catalogue() const;
    [[nodiscard]] const AppLocalizations &texts() const;
    [[nodiscard]] Clock &clock() const;
    [[nodiscard]] AppSnackbar &snackbar() const;
    [[nodiscard]] ObservableState<QStringList> *recentlyBought();
    [[nodiscard]] bool canCookFromPantry() const;
    [[nodiscard]] bool loaded() const;
    [[nodiscard]] const Dependencies::Cooking &cooking() const;
    // The ranked matches, made on the first call; null without them.
    [[nodiscard]] PantryMatchesState *matches();

    // The pantry shown, or null while it loads or after a failed read.
    [[nodiscard]] const pantry::PantryState *shown() const;

    // Awaits a change of the pantry and answers whether it went through. A change that fails is told in
    // the error banner "Something went wrong" and one diagnostic line naming what, and the pantry stays
    // as it was, so a control keeps what the user typed.
    [[nodiscard]] QCoro::Task<bool> change(QCoro::Task<> operation, QString what);

Q_SIGNALS:
    void loadedChanged();

private:
    Dependencies m_dependencies;
    ObservableState<QStringList> *m_recentlyBought = nullptr;
    PantryMatchesState *m_matches = nullptr;
};

// The base of the pantry's view models: the services they are made over (set from QML), followed by a
// new drawing whenever the pantry, the recently bought foods or the language change.
// The base is named with its namespace for the QML type registration, which does not look it up.
class PantryViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::PantryServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // Whether the pantry has been read: while it has not, the controls show nothing of it.
    Q_PROPERTY(bool loaded READ loaded NOTIFY drawn FINAL)

public:
    explicit PantryViewModel(QObject *parent = nullptr);

    [[nodiscard]] PantryServices *services() const;
    void setServices(PantryServices *services);
    [[nodiscard]] bool loaded() const;

Q_SIGNALS:
    void servicesChanged();
    // After every drawing.
    void drawn();

protected:
    // Draws the model again from the services' pantry; called with services only.
    virtual void redraw() = 0;
    // Draws again and tells the view.
    void draw();
    [[nodiscard]] const AppLocalizations &texts() const;
    // Starts a change made from the services; then, when the change went through and the model still
    // exists, runs done.
    void change(QCoro::Task<> operation, QString what, std::function<void()> done = {});

private:
    QPointer<PantryServices> m_services;
};

} // namespace bw
