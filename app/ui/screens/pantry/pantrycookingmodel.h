#pragma once

#include "app/models/countedlistmodel.h"
#include "app/services/pantry/pantryrecipematch.h"
#include "app/ui/screens/pantry/pantryservices.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

namespace bw {

class AppLocalizations;
class PantryCookingActions;

// A match as its row on the cook-from-pantry screen shows it, keyed by the preferred copy's id.
struct PantryMatchTile
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    // Where a tap on the row leads: the recipe screen of the preferred copy.
    Q_PROPERTY(QString location MEMBER location FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    // The preferred copy's title as stored, for the generated picture.
    Q_PROPERTY(QString fullTitle MEMBER fullTitle FINAL)
    Q_PROPERTY(QString imagePath MEMBER imagePath FINAL)
    Q_PROPERTY(QString courseId MEMBER courseId FINAL)
    Q_PROPERTY(QString categoryId MEMBER categoryId FINAL)
    // A copy is a favourite: the title ends in a red heart.
    Q_PROPERTY(bool favourite MEMBER favourite FINAL)
    // The share of the counted lines on hand, 0 to 1, as the bar shows it.
    Q_PROPERTY(double coverage MEMBER coverage FINAL)
    Q_PROPERTY(bool ready MEMBER ready FINAL)
    // "Ready now", else "2 of 3 in your pantry  ·  67%".
    Q_PROPERTY(QString coverageText MEMBER coverageText FINAL)
    // "From your pantry: butter, milk"; empty when the pantry serves no line.
    Q_PROPERTY(QString fromPantry MEMBER fromPantry FINAL)
    // One "{line}: {items}" line per line the pantry serves.
    Q_PROPERTY(QString fromPantryTip MEMBER fromPantryTip FINAL)
    // The first four missing foods, each a pill.
    Q_PROPERTY(QStringList missingPills MEMBER missingPills FINAL)
    // "+2 more" past the four pills; empty otherwise.
    Q_PROPERTY(QString moreMissing MEMBER moreMissing FINAL)
    // "Optional: parsley"; empty when no optional food is missing.
    Q_PROPERTY(QString optionalMissing MEMBER optionalMissing FINAL)
    // Something is to buy: the row offers the add-missing action instead of the check.
    Q_PROPERTY(bool hasMissing MEMBER hasMissing FINAL)

public:
    QString key;
    QString location;
    QString title;
    QString fullTitle;
    QString imagePath;
    QString courseId;
    QString categoryId;
    bool favourite = false;
    double coverage = 0;
    bool ready = false;
    QString coverageText;
    QString fromPantry;
    QString fromPantryTip;
    QStringList missingPills;
    QString moreMissing;
    QString optionalMissing;
    bool hasMissing = false;

    // The tile of a match, in the catalogue's language.
    [[nodiscard]] static PantryMatchTile of(const pantry::PantryRecipeMatch &match, const AppLocalizations &texts);

    friend bool operator==(const PantryMatchTile &, const PantryMatchTile &) = default;
};

// A choice of the screen's chips and menus: a filter, a course or a cookbook, known by its value (the
// filter's name, the course key or the cookbook id; empty for all courses or all cookbooks).
struct PantryCookingChoice
{
    Q_GADGET
    Q_PROPERTY(QString value MEMBER value FINAL)
    // "Ready now  1", "Main Dish  2".
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
    // A cookbook's cover picture, empty for none (the placeholder).
    Q_PROPERTY(QString imagePath MEMBER imagePath FINAL)
    // The all-cookbooks item, which shows the all-cookbooks mark as its picture.
    Q_PROPERTY(bool allCookbooks MEMBER allCookbooks FINAL)

public:
    QString value;
    QString label;
    bool selected = false;
    QString imagePath;
    bool allCookbooks = false;

    friend bool operator==(const PantryCookingChoice &, const PantryCookingChoice &) = default;
};

// The rows of the listed matches. A row is a place in the match list shown: a new list of the same
// matches (a chip or menu choice) goes out by place, a new match list by recipe, so a row keeps its
// delegate either way. The tiles' texts are made when a view reads them. Delegates read row (a
// pantryMatchTile) and key.
class PantryMatchTilesModel : public bw::CountedListModel
{
    Q_OBJECT

public:
    enum Role { RowRole = Qt::UserRole + 1, KeyRole };

    using CountedListModel::CountedListModel;

    [[nodiscard]] PantryMatchTile tile(int index) const;
    // The match of a row, null for none.
    [[nodiscard]] const pantry::PantryRecipeMatch *matchOf(const QString &key) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Shows these places of the match list, in their order.
    void show(const std::shared_ptr<const QList<pantry::PantryRecipeMatch>> &matches, const QList<int> &places);
    void setTexts(const AppLocalizations *texts);

private:
    struct Entry
    {
        const pantry::PantryRecipeMatch *match = nullptr;
        int place = 0;
    };

    std::shared_ptr<const QList<pantry::PantryRecipeMatch>> m_matches;
    QList<Entry> m_rows;
    const AppLocalizations *m_texts = nullptr;
};

// The cook-from-pantry screen: the matches that use the pantry, narrowed by readiness, course and
// cookbook, with the counts of the chips and menus, the subtitle, the banner of items to check and
// what the body shows. The lists, counts and choices are computed once per new match list, cookbook
// list or choice; the texts once per drawing. The cookbook choice starts at the library's cookbook
// when there are two cookbooks or more (taken once, when the cookbook list first arrives), and a
// chosen cookbook that is deleted is let go.
class PantryCookingModel : public bw::PantryViewModel
{
    Q_OBJECT
    Q_PROPERTY(Body body READ body NOTIFY drawn FINAL)
    // "Something went wrong: " and the failure, with the Failed body.
    Q_PROPERTY(QString errorText READ errorText NOTIFY drawn FINAL)
    // The pantry holds an item (basics do not count).
    Q_PROPERTY(bool hasItems READ hasItems NOTIFY drawn FINAL)
    // "3 items in your pantry  ·  2 recipes use them"; empty while the pantry holds no item.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY drawn FINAL)
    // "Still have these?  ·  2 items to check"; empty while no item is past its shelf life.
    Q_PROPERTY(QString dueBanner READ dueBanner NOTIFY drawn FINAL)
    Q_PROPERTY(QString filter READ filter NOTIFY drawn FINAL)
    // The course key chosen, empty for all courses.
    Q_PROPERTY(QString courseKey READ courseKey NOTIFY drawn FINAL)
    // The cookbook chosen, empty for all cookbooks.
    Q_PROPERTY(QString cookbookId READ cookbookId NOTIFY drawn FINAL)
    // The three filter chips, as pantryCookingChoice values: "All  3", "Ready now  1", "Missing 1 to 2  1".
    Q_PROPERTY(QVariantList filterChips READ filterChips NOTIFY drawn FINAL)
    Q_PROPERTY(bool showsCourseMenu READ showsCourseMenu NOTIFY drawn FINAL)
    Q_PROPERTY(QString courseLabel READ courseLabel NOTIFY drawn FINAL)
    // "All courses", then each course choice with its count.
    Q_PROPERTY(QVariantList courseItems READ courseItems NOTIFY drawn FINAL)
    Q_PROPERTY(bool showsCookbookMenu READ showsCookbookMenu NOTIFY drawn FINAL)
    Q_PROPERTY(QString cookbookLabel READ cookbookLabel NOTIFY drawn FINAL)
    // The chosen cookbook's picture for the chip, empty for none.
    Q_PROPERTY(QString cookbookImage READ cookbookImage NOTIFY drawn FINAL)
    // "All cookbooks", then each cookbook choice with its count.
    Q_PROPERTY(QVariantList cookbookItems READ cookbookItems NOTIFY drawn FINAL)
    Q_PROPERTY(bw::PantryMatchTilesModel *tiles READ tiles CONSTANT FINAL)
    // Without rows: "No recipes match these filters", or "Nothing uses your pantry yet" with its hint.
    Q_PROPERTY(QString noResultsTitle READ noResultsTitle NOTIFY drawn FINAL)
    Q_PROPERTY(QString noResultsHint READ noResultsHint NOTIFY drawn FINAL)

public:
    // What the body shows: a progress indicator, the failure, the results or the empty-pantry view.
    enum class Body { Loading, Failed, Results, EmptyPantry };
    Q_ENUM(Body)

    explicit PantryCookingModel(QObject *parent = nullptr);
    ~PantryCookingModel() override;

    [[nodiscard]] Body body() const;
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] bool hasItems() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString dueBanner() const;
    [[nodiscard]] QString filter() const;
    [[nodiscard]] QString courseKey() const;
    [[nodiscard]] QString cookbookId() const;
    [[nodiscard]] QVariantList filterChips() const;
    [[nodiscard]] bool showsCourseMenu() const;
    [[nodiscard]] QString courseLabel() const;
    [[nodiscard]] QVariantList courseItems() const;
    [[nodiscard]] bool showsCookbookMenu() const;
    [[nodiscard]] QString cookbookLabel() const;
    [[nodiscard]] QString cookbookImage() const;
    [[nodiscard]] QVariantList cookbookItems() const;
    [[nodiscard]] PantryMatchTilesModel *tiles();
    [[nodiscard]] QString noResultsTitle() const;
    [[nodiscard]] QString noResultsHint() const;

    // The choices as their chips and menus carry them.
    [[nodiscard]] const QList<PantryCookingChoice> &filterChoices() const;
    [[nodiscard]] const QList<PantryCookingChoice> &courseChoices() const;
    [[nodiscard]] const QList<PantryCookingChoice> &cookbookChoices() const;

    // The value of a filter chip: "all", "readyNow" or "missingFew".
    Q_INVOKABLE void chooseFilter(const QString &value);
    // A course key, empty for all courses.
    Q_INVOKABLE void chooseCourse(const QString &courseKey);
    // A cookbook id, empty for all cookbooks.
    Q_INVOKABLE void chooseCookbook(const QString &cookbookId);
    // The row's missing foods to the shopping list.
    Q_INVOKABLE void addMissing(const QString &key);
    // One missing food into the pantry, with an undo.
    Q_INVOKABLE void addToPantry(const QString &food);

private:
    void redraw() override;
    // Draws what follows the matches and the choices, and tells the view.
    void show();
    void drawChoices();
    void follow();
    void matchesChanged();
    void cookbooksChanged();
    // The usable matches and the counts of the menus, for a new match list.
    void countUsable();
    void scope();
    void list();
    // Computes the scope and the list, or the list alone, and draws.
    void rescope();
    void relist();
    [[nodiscard]] const QList<Cookbook> *loadedCookbooks() const;

    PantryMatchesState *m_matchesState = nullptr;
    ObservableState<QList<Cookbook>> *m_cookbooks = nullptr;
    QList<QMetaObject::Connection> m_followed;
    std::unique_ptr<PantryCookingActions> m_actions;
    std::shared_ptr<const QList<pantry::PantryRecipeMatch>> m_matches;

    pantry::PantryFilter m_filter = pantry::PantryFilter::All;
    std::optional<QString> m_courseKey;
    std::optional<QString> m_cookbookId;
    // The library's cookbook, to choose once the cookbook list has come; none once settled.
    std::optional<QString> m_defaultCookbook;
    bool m_defaultSettled = false;

    // The places of the matches that use the pantry, and per place of usable, its course among the
    // course keys (-1 for none), which are in first-seen order.
    QList<int> m_usable;
    std::vector<int> m_usableCourse;
    QStringList m_courseKeys;
    std::vector<int> m_courseCounts;
    QHash<QString, int> m_cookbookCounts;
    // The places of the usable matches within the course and cookbook chosen, then of those the filter
    // accepts.
    QList<int> m_scoped;
    int m_chipCounts[3] = {};
    PantryMatchTilesModel m_tiles;

    // What the last drawing made.
    Body m_body = Body::Loading;
    QString m_errorText;
    int m_itemCount = 0;
    int m_dueCount = 0;
    QString m_subtitle;
    QString m_dueBanner;
    QList<PantryCookingChoice> m_filterChoices;
    QList<PantryCookingChoice> m_courseChoices;
    QString m_courseLabel;
    QList<PantryCookingChoice> m_cookbookChoices;
    QString m_cookbookLabel;
    QString m_cookbookImage;
    QString m_noResultsTitle;
    QString m_noResultsHint;
};

} // namespace bw
