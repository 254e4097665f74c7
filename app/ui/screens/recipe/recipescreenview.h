#pragma once

#include "app/platform/urllauncher.h"
#include "app/ui/neighbours/recipeneighbourset.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace bw {
namespace http {
class HttpClient;
}
namespace images {
class ImageService;
}

class AppLocalizations;
class AppSnackbar;
class Catalogue;
class ImagePicker;
class Clock;
class DatabaseProviders;
class DismissedAllergyWarningsNotifier;
class Haptics;
class OneShotTimers;
class RecipeActions;
class RecipeScreenLists;
class RecipeScreenModel;
class SettingsNotifier;

namespace recipeview {
class RecipeMarks;
} // namespace recipeview

// What every recipe screen works with, kept by the composition root (App.recipeScreens): the database,
// the settings, the clock and timers, the banners, the opener of addresses and the stand-ins of the
// neighbouring subsystems.
class RecipeScreenServices final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composition root makes the recipe screens' services; QML reads them as App.recipeScreens.")
    // The neighbours that a screen uses unless it is given others.
    Q_PROPERTY(bw::RecipeNeighbourSet *neighbours READ neighbourSet CONSTANT FINAL)

public:
    struct Parts
    {
        DatabaseProviders &databases;
        SettingsNotifier &settings;
        // The texts of the language shown; the screens make theirs again when it changes.
        Catalogue &catalogue;
        const Clock &clock;
        OneShotTimers &timers;
        AppSnackbar &snackbar;
        UrlLauncher &urlLauncher;
        Haptics &haptics;
        // The ticked rows and the folded sections of every recipe, for as long as the program runs.
        recipeview::RecipeMarks &ticks;
        recipeview::RecipeMarks &folds;
        DismissedAllergyWarningsNotifier &dismissedAllergyWarnings;
        // What the recipe editor saves with: the documents folder of its photos, whether an account is
        // signed in, the photo service that uploads, and the client of a prefill photo's download.
        QString documents;
        // Where a cropped photo waits until the save copies it.
        QString temporary;
        // Unset: nobody is signed in.
        std::function<bool()> signedIn;
        images::ImageService *images = nullptr;
        http::HttpClient *http = nullptr;
        // The photo picker of the step cards.
        ImagePicker *picker = nullptr;
    };

    // Everything given must outlive the services.
    RecipeScreenServices(Parts parts, recipeview::RecipeNeighbours neighbours, QObject *parent = nullptr);
    ~RecipeScreenServices() override;

    [[nodiscard]] const Parts &parts() const;
    [[nodiscard]] RecipeNeighbourSet *neighbourSet() const;

private:
    Parts m_parts;
    std::unique_ptr<RecipeNeighbourSet> m_neighbours;
};

// A text of its own, not sharing the memory of a string of the QML engine: texts that jobs carry to
// the database's thread may outlive the engine, which frees its strings' memory when it ends.
[[nodiscard]] QString ownText(const QString &text);

// The recipe header's heights and fades for its two forms, as RecipeHeaderMetrics.touchHeight(width)
// and the like.
class RecipeHeaderMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE [[nodiscard]] bool usesTouchForm(bool expandedSidebar, bool embedded) const;
    Q_INVOKABLE [[nodiscard]] double touchHeight(double windowWidth) const;
    Q_INVOKABLE [[nodiscard]] double touchChromeOpacity(double windowWidth, double topInset, double height) const;
    Q_INVOKABLE [[nodiscard]] bool touchShowsHairline(double chromeOpacity) const;
    Q_INVOKABLE [[nodiscard]] double desktopHeight(bool expandedSidebar) const;
    Q_INVOKABLE [[nodiscard]] double desktopTitleOpacity(double expandedHeight, double topInset, double height) const;
    // { y, height } of the hero background in a header laid out at the height.
    Q_INVOKABLE [[nodiscard]] QVariantMap heroBackground(bool parallax, double expandedHeight, double collapsedHeight, double height) const;
    Q_INVOKABLE [[nodiscard]] QColor heroButtonFill(const QColor &background, double chromeOpacity) const;
    Q_INVOKABLE [[nodiscard]] QColor heroButtonIcon(const QColor &text, double chromeOpacity) const;
};

class RecipeScreenView;

// What the recipe screen's sheets open with (RecipeSheets.view and the rest): the screen sets it just
// before it shows a sheet, and a sheet is modal, so the open sheet's screen is always the one here.
class RecipeSheets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The screen that opened the sheet.
    Q_PROPERTY(bw::RecipeScreenView *view READ view WRITE setView NOTIFY changed FINAL)
    // The factor the scale sheet starts at.
    Q_PROPERTY(double scaleFactor MEMBER m_scaleFactor NOTIFY changed FINAL)
    // The cookbook picker moves rather than copies.
    Q_PROPERTY(bool pickerMoves MEMBER m_pickerMoves NOTIFY changed FINAL)

public:
    using QObject::QObject;

    [[nodiscard]] RecipeScreenView *view() const;
    void setView(RecipeScreenView *view);

Q_SIGNALS:
    void changed();

private:
    QPointer<RecipeScreenView> m_view;
    double m_scaleFactor = 1;
    bool m_pickerMoves = false;
};

// One shown recipe screen, full window or as a detail pane: the recipe as last read with its facts as
// texts, the scale and the conversion, the header's menu and the actions behind it. QML sets the
// inputs when it creates the screen; the recipe is read once they are all set.
class RecipeScreenView : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bw::RecipeScreenServices *services READ services WRITE setServices NOTIFY inputsChanged FINAL)
    // The neighbours to use instead of the services' own; tests give recording ones.
    Q_PROPERTY(bw::RecipeNeighbourSet *neighbours READ neighbours WRITE setNeighbours NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString recipeId READ recipeId WRITE setRecipeId NOTIFY inputsChanged FINAL)
    // Shown as another screen's detail pane: no cook bar, and a missing recipe closes the pane.
    Q_PROPERTY(bool embedded READ isEmbedded WRITE setEmbedded NOTIFY inputsChanged FINAL)
    // The servings a planned meal opens the recipe at; 0 for none.
    Q_PROPERTY(int plannedServings READ plannedServings WRITE setPlannedServings NOTIFY inputsChanged FINAL)
    // True until the first read has found the recipe.
    Q_PROPERTY(bool loading READ isLoading NOTIFY recipeChanged FINAL)
    // The title as shown (normalised) and as stored, for the tooltip.
    Q_PROPERTY(QString title READ title NOTIFY recipeChanged FINAL)
    Q_PROPERTY(QString storedTitle READ storedTitle NOTIFY recipeChanged FINAL)
    Q_PROPERTY(QString description READ description NOTIFY recipeChanged FINAL)
    Q_PROPERTY(QString imagePath READ imagePath NOTIFY recipeChanged FINAL)
    Q_PROPERTY(bool favorite READ isFavorite NOTIFY recipeChanged FINAL)
    // Filled stars of the five; 0 shows none.
    Q_PROPERTY(int filledStars READ filledStars NOTIFY recipeChanged FINAL)
    // The source line: its label (empty for none) and whether it opens as a link.
    Q_PROPERTY(QString sourceLabel READ sourceLabel NOTIFY recipeChanged FINAL)
    Q_PROPERTY(bool sourceIsLink READ sourceIsLink NOTIFY recipeChanged FINAL)
    // The facts card's facts in order, each { kind: "prep" | "cook" | "servings", label, value }; empty
    // hides the card.
    Q_PROPERTY(QVariantList facts READ facts NOTIFY factsChanged FINAL)
    // The recipe's servings text as written; empty for none.
    Q_PROPERTY(QString servings READ servings NOTIFY recipeChanged FINAL)
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY scaleChanged FINAL)
    // 0 as written, 1 imperial shown as metric, 2 metric shown as imperial.
    Q_PROPERTY(int conversion READ conversion NOTIFY conversionChanged FINAL)
    // In another account's shared cookbook that this one may not edit: no edit, a shorter menu.
    Q_PROPERTY(bool readOnly READ isReadOnly NOTIFY readOnlyChanged FINAL)
    // The header menu's entries, each { value, icon, label, danger, divider }.
    Q_PROPERTY(QVariantList menuEntries READ menuEntries NOTIFY menuChanged FINAL)
    // Whether the share button has a share sheet to open.
    Q_PROPERTY(bool canShare READ canShare NOTIFY menuChanged FINAL)
    // The ingredient and step rows read, headings included: the lists' part of the screen.
    Q_PROPERTY(int ingredientCount READ ingredientCount NOTIFY recipeChanged FINAL)
    Q_PROPERTY(int stepCount READ stepCount NOTIFY recipeChanged FINAL)
    Q_PROPERTY(bool hasNutrition READ hasNutrition NOTIFY recipeChanged FINAL)
    // Whether a nutrition calculation is offered: not while the calculation is not built.
    Q_PROPERTY(bool canCalculateNutrition READ canCalculateNutrition NOTIFY inputsChanged FINAL)
    // The nutrition as its compact JSON text, as stored; empty for none.
    Q_PROPERTY(QString nutritionJson READ nutritionJson NOTIFY recipeChanged FINAL)
    // The settings the nutrition section draws with, followed as they change: the chart style and the
    // palette by member name, the enabled nutrient keys.
    Q_PROPERTY(QString nutritionChartStyle READ nutritionChartStyle NOTIFY nutritionSettingsChanged FINAL)
    Q_PROPERTY(QString nutritionPalette READ nutritionPalette NOTIFY nutritionSettingsChanged FINAL)
    Q_PROPERTY(QStringList enabledNutrients READ enabledNutrients NOTIFY nutritionSettingsChanged FINAL)
    // Where the editor of this recipe opens.
    Q_PROPERTY(QString editLocation READ editLocation NOTIFY inputsChanged FINAL)
    // The cookbooks the recipe may be copied or moved to, each { id, name }; cookbooksReady is false
    // while the list loads or after it failed.
    Q_PROPERTY(QVariantList pickerCookbooks READ pickerCookbooks NOTIFY cookbooksChanged FINAL)
    Q_PROPERTY(bool cookbooksReady READ cookbooksReady NOTIFY cookbooksChanged FINAL)
    // The ingredient and step sections, the cook bar and the allergy warning; null until the screen
    // has started.
    Q_PROPERTY(bw::RecipeScreenLists *lists READ lists NOTIFY listsChanged FINAL)

public:
    explicit RecipeScreenView(QObject *parent = nullptr);
    ~RecipeScreenView() override;

    void classBegin() override;
    void componentComplete() override;

    [[nodiscard]] RecipeScreenServices *services() const;
    void setServices(RecipeScreenServices *services);
    [[nodiscard]] RecipeNeighbourSet *neighbours() const;
    void setNeighbours(RecipeNeighbourSet *neighbours);
    [[nodiscard]] RecipeScreenLists *lists() const;
    [[nodiscard]] QString recipeId() const;
    void setRecipeId(const QString &recipeId);
    [[nodiscard]] bool isEmbedded() const;
    void setEmbedded(bool embedded);
    [[nodiscard]] int plannedServings() const;
    void setPlannedServings(int servings);

    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString storedTitle() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] QString imagePath() const;
    [[nodiscard]] bool isFavorite() const;
    [[nodiscard]] int filledStars() const;
    [[nodiscard]] QString sourceLabel() const;
    [[nodiscard]] bool sourceIsLink() const;
    [[nodiscard]] QVariantList facts() const;
    [[nodiscard]] QString servings() const;
    [[nodiscard]] double scale() const;
    void setScale(double scale);
    [[nodiscard]] int conversion() const;
    [[nodiscard]] bool isReadOnly() const;
    [[nodiscard]] QVariantList menuEntries() const;
    [[nodiscard]] bool canShare() const;
    [[nodiscard]] int ingredientCount() const;
    [[nodiscard]] int stepCount() const;
    [[nodiscard]] bool hasNutrition() const;
    [[nodiscard]] QString nutritionJson() const;
    [[nodiscard]] QString nutritionChartStyle() const;
    [[nodiscard]] QString nutritionPalette() const;
    [[nodiscard]] QStringList enabledNutrients() const;
    [[nodiscard]] QString editLocation() const;
    [[nodiscard]] QVariantList pickerCookbooks() const;
    [[nodiscard]] bool cookbooksReady() const;

    // { cookBar, twoColumns } for the window's width and the width offered to the body.
    Q_INVOKABLE [[nodiscard]] QVariantMap layoutFor(double windowWidth, double bodyWidth) const;
    Q_INVOKABLE void reload();
    Q_INVOKABLE void toggleFavorite();
    // The screen goes away: a pending view mark is dropped.
    Q_INVOKABLE void leave();
    // The back or close button.
    Q_INVOKABLE void requestLeave();
    // Runs a menu entry by its value.
    Q_INVOKABLE void triggerMenu(const QString &value);
    Q_INVOKABLE void share();
    Q_INVOKABLE void print();
    Q_INVOKABLE void addToMealPlan();
    Q_INVOKABLE void addToShoppingList();
    Q_INVOKABLE void calculateNutrition();
    [[nodiscard]] bool canCalculateNutrition() const;
    // The nutrition section's link: the nutrition settings open on top of this screen.
    Q_INVOKABLE void openNutritionSettings();
    // A conversion sheet entry (1 or 2) was chosen: it applies, or switches off when it was in force.
    Q_INVOKABLE void chooseConversion(int conversion);
    Q_INVOKABLE void resetConversion();
    // Opens a linked source in the browser; false when there is none or the desktop did not take it.
    Q_INVOKABLE bool openSource();
    // The picker's choices: an existing cookbook by id, or a new one by name (false, creating nothing,
    // for a blank name).
    Q_INVOKABLE void chooseCookbook(const QString &cookbookId, bool move);
    Q_INVOKABLE bool createCookbook(const QString &name, bool move);
    // The user confirmed deleting a recipe without links.
    Q_INVOKABLE void confirmDelete();

Q_SIGNALS:
    void inputsChanged();
    void textsChanged();
    void recipeChanged();
    void factsChanged();
    void scaleChanged();
    void conversionChanged();
    void readOnlyChanged();
    void menuChanged();
    void cookbooksChanged();
    void listsChanged();
    void nutritionSettingsChanged();
    // A full-window screen leaves its route (home when there is nothing to go back to).
    void leaveRequested();
    // An embedded screen closes its pane.
    void closeRequested();
    // Open the recipe at the location on top of this screen.
    void recipeRequested(const QString &location);
    void cookbookPickerRequested(bool move);
    void deleteConfirmationRequested();

private:
    void scheduleStart();
    void start();
    void makeActions();
    void followCookbooks();
    // The services' catalogue changed language: the actions, the lists and the texts follow.
    void retext();
    // The texts of the language shown; only while there are services.
    [[nodiscard]] const AppLocalizations &texts() const;
    [[nodiscard]] recipeview::RecipeNeighbours *neighbourParts() const;

    QPointer<RecipeScreenServices> m_services;
    QPointer<RecipeNeighbourSet> m_neighbours;
    QString m_recipeId;
    bool m_embedded = false;
    int m_plannedServings = 0;
    bool m_complete = false;
    bool m_startScheduled = false;
    QMetaObject::Connection m_languageConnection;
    std::unique_ptr<RecipeScreenModel> m_model;
    std::unique_ptr<RecipeActions> m_actions;
    std::unique_ptr<RecipeScreenLists> m_lists;
    QMetaObject::Connection m_cookbooksConnection;
};

} // namespace bw
