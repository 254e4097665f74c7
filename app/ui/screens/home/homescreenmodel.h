#pragma once

#include "app/database/daos/mealplandao.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/customtaxonomy.h"
#include "app/database/tables/shoppinglists.h"
#include "app/providers/observablestate.h"
#include "app/ui/screens/home/homelistmodels.h"

#include <QColor>
#include <QDate>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

namespace bw {

class AccountStatus;
class Catalogue;
class Clock;
class CommunityFiguresSlot;
class SystemShare;
class CookbookSelection;
class DatabaseProviders;
class JumpBackInFamily;
class JumpBackInState;
class OnboardingFlow;
class Preferences;
class Router;
class SelectedPlannerDate;
class SettingsNotifier;
struct JumpBackInEntry;

namespace neighbours {
class CollabService;
}

namespace account {
class AuthNotifier;
}

// The start-up's hold on the first frame. The desktop shows no native splash, so there is nothing to
// hold back and releasing does nothing; the home calls it where a platform with a splash would let go.
class FirstFrameGate
{
public:
    void release();
};

// What every home page works with (App.home), owned by the composition root: the program's database,
// selection, settings, texts and clock, and the once-per-process record that the first frame of a home
// with a cookbook was shown.
class HomeServices : public QObject
{
    Q_OBJECT

public:
    struct Dependencies
    {
        DatabaseProviders &databases;
        CookbookSelection &selection;
        SettingsNotifier &settings;
        Preferences &preferences;
        Catalogue &catalogue;
        const Clock &clock;
        SelectedPlannerDate &plannerDate;
        OnboardingFlow &onboarding;
        Router &router;
        // Its revisionChanged is every collaborative change.
        neighbours::CollabService &collaboration;
        FirstFrameGate &firstFrame;
        // The more screen's account header and invitation; without them it shows the guest and no
        // invitation.
        AccountStatus *account = nullptr;
        account::AuthNotifier *auth = nullptr;
        // The backend's https base address, before the avatar path.
        QString backendUrl;
        SystemShare *share = nullptr;
        // The build's version; empty shows "…".
        QString appVersion;
        // The account's community figures of the whole process; none shows no card.
        CommunityFiguresSlot *communityFigures = nullptr;
    };

    // Everything given must outlive it.
    explicit HomeServices(Dependencies dependencies, QObject *parent = nullptr);
    ~HomeServices() override;

    [[nodiscard]] const Dependencies &dependencies() const;
    // The jump-back-in lists by cookbook, shared by the pages that show the same cookbook.
    [[nodiscard]] JumpBackInFamily &jumpBackIn();
    // Set once, by the first home page that showed a frame with its cookbook; never cleared.
    [[nodiscard]] bool firstFrameScheduled() const;
    void markFirstFrameScheduled();

private:
    Dependencies m_dependencies;
    std::unique_ptr<JumpBackInFamily> m_jumpBackIn;
    bool m_firstFrameScheduled = false;
};

// The week card and panel: the meals of the seven calendar days from today, bucketed by day, followed
// from one query made when the page is made and again only on a rebuild after the local date changed.
class HomeWeek : public QObject
{
    Q_OBJECT
    // Seven days; see HomeWeekDaysModel.
    Q_PROPERTY(bw::HomeWeekDaysModel *days READ days CONSTANT FINAL)
    // The mobile panel's chosen day, 0 (today) … 6; kept when the date changes.
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedChanged FINAL)
    // "TODAY" for today, else "FRI, DEC 11".
    Q_PROPERTY(QString selectedLabel READ selectedLabel NOTIFY selectedChanged FINAL)
    // The chosen day's meals; empty shows "Nothing planned" and "Plan a meal".
    Q_PROPERTY(bw::HomeMealRowsModel *selectedMeals READ selectedMeals CONSTANT FINAL)
    // The theme's primary colour, which QML sets (App.appearance.primary): the colour of "auto" and
    // unreadable card colour keys, and what "rot:" turns.
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY accentChanged FINAL)
    // The first day of the seven (today when the query was made).
    Q_PROPERTY(QDate today READ today NOTIFY selectedChanged FINAL)

public:
    explicit HomeWeek(HomeServices &services, QObject *parent = nullptr);
    ~HomeWeek() override;

    [[nodiscard]] HomeWeekDaysModel *days();
    [[nodiscard]] int selectedIndex() const;
    void setSelectedIndex(int index);
    [[nodiscard]] QString selectedLabel() const;
    [[nodiscard]] HomeMealRowsModel *selectedMeals();
    [[nodiscard]] QColor accent() const;
    void setAccent(const QColor &accent);
    [[nodiscard]] QDate today() const;

    // Sets the planner's selected day to day dayIndex of the seven (0 for the header's "Planner"); QML
    // then goes to "/planner".
    Q_INVOKABLE void choosePlannerDay(int dayIndex);

    // Makes the query again when the clock's local date is no longer the first day.
    void recheckDate();
    // How many times the week's query was made.
    [[nodiscard]] int queriesMade() const;

Q_SIGNALS:
    void selectedChanged();
    void accentChanged();

private:
    void watchWeek();
    void redraw();

    HomeServices &m_services;
    QDate m_today;
    std::shared_ptr<WatchedState<QList<MealPlanWithRecipe>>> m_week;
    QMetaObject::Connection m_weekConnection;
    HomeWeekDaysModel m_days;
    HomeMealRowsModel m_selectedMeals;
    int m_selectedIndex = 0;
    QString m_selectedLabel;
    QColor m_accent = QColor(0xFF, 0x7A, 0x3D);
    int m_queries = 0;
};

// The shopping card and panel: the one active list resolved once when the page is made, its open items
// followed from one query keyed by the list id.
class HomeShopping : public QObject
{
    Q_OBJECT
    // False until the list is resolved: the card draws no body, the panel an 80 high space.
    Q_PROPERTY(bool resolved READ resolved NOTIFY changed FINAL)
    Q_PROPERTY(QString listId READ listId NOTIFY changed FINAL)
    // The list's name, else "Shopping".
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(int openCount READ openCount NOTIFY changed FINAL)
    // No open item: "All caught up".
    Q_PROPERTY(bool allCaughtUp READ allCaughtUp NOTIFY changed FINAL)
    // "7 items to buy", "1 item to buy"; empty with none open.
    Q_PROPERTY(QString toBuyText READ toBuyText NOTIFY changed FINAL)
    // The card's first five open items and the panel's first four.
    Q_PROPERTY(bw::HomeShoppingItemsModel *cardItems READ cardItems CONSTANT FINAL)
    Q_PROPERTY(bw::HomeShoppingItemsModel *panelItems READ panelItems CONSTANT FINAL)
    // "+3 more" past the panel's four; empty otherwise.
    Q_PROPERTY(QString panelMoreText READ panelMoreText NOTIFY changed FINAL)

public:
    explicit HomeShopping(HomeServices &services, QObject *parent = nullptr);
    ~HomeShopping() override;

    [[nodiscard]] bool resolved() const;
    [[nodiscard]] QString listId() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] int openCount() const;
    [[nodiscard]] bool allCaughtUp() const;
    [[nodiscard]] QString toBuyText() const;
    [[nodiscard]] HomeShoppingItemsModel *cardItems();
    [[nodiscard]] HomeShoppingItemsModel *panelItems();
    [[nodiscard]] QString panelMoreText() const;

    // Ticks the item off (its checked flag to true); it leaves the lists through the query.
    Q_INVOKABLE void check(const QString &itemId);

    // Follows the items of the list id; the same id keeps the query it has.
    void followList(const QString &listId);
    // How many times an item query was made.
    [[nodiscard]] int queriesMade() const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> resolve();
    void redraw();

    HomeServices &m_services;
    std::optional<QString> m_listId;
    std::unique_ptr<WatchedState<QList<ShoppingListItem>>> m_items;
    QString m_itemsListId;
    HomeShoppingItemsModel m_cardItems;
    HomeShoppingItemsModel m_panelItems;
    int m_openCount = 0;
    int m_queries = 0;
};

// One home page's data and rules: made once per page (HomeScreenModel { services: App.home } in
// HomeScreen.qml) and handed to DesktopHome and MobileHome, which are rebuilt around it; so a resize, a
// language change or a collaborative change starts no database job.
class HomeScreenModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::HomeServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)

    // The selected cookbook: Loading (spinner), Failed (errorText) or Ready.
    Q_PROPERTY(Status status READ status NOTIFY cookbookChanged FINAL)
    // "Something went wrong: " and the error.
    Q_PROPERTY(QString errorText READ errorText NOTIFY cookbookChanged FINAL)
    // Whether a cookbook row was found; cookbookId is its id, else "starter".
    Q_PROPERTY(bool hasCookbook READ hasCookbook NOTIFY cookbookChanged FINAL)
    Q_PROPERTY(QString cookbookId READ cookbookId NOTIFY cookbookChanged FINAL)
    // The cookbook's name, else "Brindlewick".
    Q_PROPERTY(QString cookbookName READ cookbookName NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString cookbookImagePath READ cookbookImagePath NOTIFY cookbookChanged FINAL)
    // The cookbook carries a pending community update (CookbookUpdateBanner's hasUpdate).
    Q_PROPERTY(bool cookbookHasUpdate READ cookbookHasUpdate NOTIFY cookbookChanged FINAL)

    // True until the cookbook's recipe count first arrives; a failed count counts as 0.
    Q_PROPERTY(bool recipesLoading READ recipesLoading NOTIFY countsChanged FINAL)
    Q_PROPERTY(int recipeCount READ recipeCount NOTIFY countsChanged FINAL)
    // "No recipes", "1 recipe", "12 recipes".
    Q_PROPERTY(QString recipeCountText READ recipeCountText NOTIFY textsChanged FINAL)
    // Every favourite (the library chip) and every cookbook.
    Q_PROPERTY(int favoriteCount READ favoriteCount NOTIFY countsChanged FINAL)
    Q_PROPERTY(int cookbookCount READ cookbookCount NOTIFY countsChanged FINAL)

    // By the clock's local time at the last rebuild: "Good morning" and the desktop subtitle
    // ("Family  ·  12 recipes  ·  Thursday, December 10").
    Q_PROPERTY(QString greeting READ greeting NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY textsChanged FINAL)
    // The add button's tooltip: "New recipe   Ctrl+N".
    Q_PROPERTY(QString newRecipeTooltip READ newRecipeTooltip NOTIFY textsChanged FINAL)
    // Today at local midnight at the last rebuild: the day of DinnerSuggestionsSection.
    Q_PROPERTY(QDateTime today READ today NOTIFY textsChanged FINAL)

    // The craving button: showSurpriseMe and at least one recipe.
    Q_PROPERTY(bool showCraving READ showCraving NOTIFY sectionsChanged FINAL)
    // The rows of each home in order (see home::desktopRows and home::mobileRows), hidden ones left out,
    // "edit" last.
    Q_PROPERTY(QStringList desktopRows READ desktopRows NOTIFY sectionsChanged FINAL)
    Q_PROPERTY(QStringList mobileRows READ mobileRows NOTIFY sectionsChanged FINAL)
    Q_PROPERTY(bool desktopAllHidden READ desktopAllHidden NOTIFY sectionsChanged FINAL)
    Q_PROPERTY(bool mobileAllHidden READ mobileAllHidden NOTIFY sectionsChanged FINAL)
    // Which of the two glance cards (desktop) or panels (mobile) show.
    Q_PROPERTY(bool showsWeek READ showsWeek NOTIFY sectionsChanged FINAL)
    Q_PROPERTY(bool showsShopping READ showsShopping NOTIFY sectionsChanged FINAL)

    // Goes up with every collaborative change; the homes bind to it only to be rebuilt.
    Q_PROPERTY(int collabRevision READ collabRevision NOTIFY collabRevisionChanged FINAL)
    // True while the first-run book is still to be offered after a frame: the cookbook has a value and no
    // home of this process has shown its first frame yet. HomeScreen calls firstFrameShown() after the
    // next frame while it holds.
    Q_PROPERTY(bool firstFrameDue READ firstFrameDue NOTIFY firstFrameDueChanged FINAL)

    Q_PROPERTY(bw::HomeWeek *week READ week NOTIFY servicesChanged FINAL)
    Q_PROPERTY(bw::HomeShopping *shopping READ shopping NOTIFY servicesChanged FINAL)
    // The jump-back-in recipes (pinned role set), and the first 13 favourites (total: all of them).
    Q_PROPERTY(bw::HomeRecipeRowModel *jumpBackIn READ jumpBackIn CONSTANT FINAL)
    Q_PROPERTY(bw::HomeRecipeRowModel *favorites READ favorites CONSTANT FINAL)
    // The desktop's built-in courses; the mobile home's courses and categories with the custom ones.
    Q_PROPERTY(bw::HomeBrowseModel *desktopCourses READ desktopCourses CONSTANT FINAL)
    Q_PROPERTY(bw::HomeBrowseModel *mobileCourses READ mobileCourses CONSTANT FINAL)
    Q_PROPERTY(bw::HomeBrowseModel *mobileCategories READ mobileCategories CONSTANT FINAL)
    // Every cookbook by name, the selected one marked.
    Q_PROPERTY(bw::HomeCookbooksModel *cookbooks READ cookbooks CONSTANT FINAL)

public:
    enum class Status { Loading, Failed, Ready };
    Q_ENUM(Status)

    explicit HomeScreenModel(QObject *parent = nullptr);
    ~HomeScreenModel() override;

    [[nodiscard]] HomeServices *services() const;
    // Set once; the page's data is read from then on.
    void setServices(HomeServices *services);

    [[nodiscard]] Status status() const;
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] bool hasCookbook() const;
    [[nodiscard]] QString cookbookId() const;
    [[nodiscard]] QString cookbookName() const;
    [[nodiscard]] QString cookbookImagePath() const;
    [[nodiscard]] bool cookbookHasUpdate() const;
    [[nodiscard]] bool recipesLoading() const;
    [[nodiscard]] int recipeCount() const;
    [[nodiscard]] QString recipeCountText() const;
    [[nodiscard]] int favoriteCount() const;
    [[nodiscard]] int cookbookCount() const;
    [[nodiscard]] QString greeting() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString newRecipeTooltip() const;
    [[nodiscard]] QDateTime today() const;
    [[nodiscard]] bool showCraving() const;
    [[nodiscard]] QStringList desktopRows() const;
    [[nodiscard]] QStringList mobileRows() const;
    [[nodiscard]] bool desktopAllHidden() const;
    [[nodiscard]] bool mobileAllHidden() const;
    [[nodiscard]] bool showsWeek() const;
    [[nodiscard]] bool showsShopping() const;
    [[nodiscard]] int collabRevision() const;
    [[nodiscard]] bool firstFrameDue() const;
    [[nodiscard]] HomeWeek *week() const;
    [[nodiscard]] HomeShopping *shopping() const;
    [[nodiscard]] HomeRecipeRowModel *jumpBackIn();
    [[nodiscard]] HomeRecipeRowModel *favorites();
    [[nodiscard]] HomeBrowseModel *desktopCourses();
    [[nodiscard]] HomeBrowseModel *mobileCourses();
    [[nodiscard]] HomeBrowseModel *mobileCategories();
    [[nodiscard]] HomeCookbooksModel *cookbooks();

    // Every rebuild of DesktopHome or MobileHome calls this (Component.onCompleted, a width or
    // language change): the greeting and the date are taken again, and the week's query is made again
    // when the local date changed. Nothing else is read.
    Q_INVOKABLE void noteRebuild();
    // After the first frame that showed the cookbook's value: once per process, releases the first
    // frame and opens the first-run book over this page when the starters were never offered.
    Q_INVOKABLE void firstFrameShown();

    // The home's writes. The favourite flag to the opposite of the card's.
    Q_INVOKABLE void toggleFavorite(const QString &recipeId, bool isFavorite);
    // Selects the cookbook in the shell and stores it as the current cookbook; QML then navigates.
    Q_INVOKABLE void selectCookbook(const QString &cookbookId);

    // The cookbooks as they are now, for the picker sheet when it opens (each a map with the roles of
    // HomeCookbooksModel); reads nothing.
    Q_INVOKABLE [[nodiscard]] QVariantList pickerCookbooks() const;

Q_SIGNALS:
    void servicesChanged();
    void cookbookChanged();
    void countsChanged();
    void textsChanged();
    void sectionsChanged();
    void collabRevisionChanged();
    void firstFrameDueChanged();

private:
    class Data;

    void start();
    void findHomePage();
    void followCookbook();
    void retexts();
    void resections();
    void rebrowse();
    void redrawCookbooks();
    void redrawJumpBackIn();
    void redrawFavorites();

    QPointer<HomeServices> m_services;
    std::unique_ptr<Data> m_data;
    std::unique_ptr<HomeWeek> m_week;
    std::unique_ptr<HomeShopping> m_shopping;
    HomeRecipeRowModel m_jumpBackIn;
    HomeRecipeRowModel m_favorites;
    HomeBrowseModel m_desktopCourses;
    HomeBrowseModel m_mobileCourses;
    HomeBrowseModel m_mobileCategories;
    HomeCookbooksModel m_cookbooks;
    // The clock's local time at the last rebuild.
    QDateTime m_now;
    QString m_greeting;
    QString m_subtitle;
    int m_collabRevision = 0;
    int m_homePageKey = -1;
};

} // namespace bw
