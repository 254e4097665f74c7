#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <QCoro/QCoroTask>

namespace bw {

class AppDatabase;

namespace pickers {

Q_NAMESPACE

// Which of the two kinds a picker works on: a recipe has one course and any number of categories.
enum class TaxonomyKind { Course, Category };
Q_ENUM_NS(TaxonomyKind)

// One course or category as the pickers show it. A stored id that names nothing is a custom entry
// named by the id itself, so the user still sees what the recipe holds.
struct TaxonomyItem
{
    QString id;
    QString name;
    QString emoji;
    bool isCustom = false;

    friend bool operator==(const TaxonomyItem &, const TaxonomyItem &) = default;
};

// The built-in entries of the kind, in their fixed order, with their English names.
[[nodiscard]] QList<TaxonomyItem> builtInItems(TaxonomyKind kind);
// The stored category text split on ",", empty pieces dropped; pieces are not trimmed and a repeated
// id stays.
[[nodiscard]] QStringList splitCategoryIds(const QString &text);
// The entries whose lower-cased name contains the lower-cased, trimmed search; all for a blank search.
[[nodiscard]] QList<TaxonomyItem> filterItems(const QList<TaxonomyItem> &items, const QString &search);
// Whether the trimmed search may become a new entry: it is not blank and no entry of the whole list
// has that name apart from letter case.
[[nodiscard]] bool offersCreate(const QList<TaxonomyItem> &items, const QString &search);
// The fallback of an id that resolves to nothing: 🍽️ for a course, 🏷️ for a category.
[[nodiscard]] TaxonomyItem fallbackItem(TaxonomyKind kind, const QString &id);
// What the id of a new custom entry starts with; the time in milliseconds follows.
[[nodiscard]] QString customIdPrefix(TaxonomyKind kind);
// The id of a new custom entry made at the given time.
[[nodiscard]] QString newCustomId(TaxonomyKind kind, qint64 msSinceEpoch);
[[nodiscard]] QVariantMap itemMap(const TaxonomyItem &item);

// What a course or category field shows for its stored value. Every new value starts a new lookup;
// the answer of an older one is dropped, so the field always ends showing its current value.
class TaxonomyField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::AppDatabase *database READ database WRITE setDatabase NOTIFY databaseChanged FINAL)
    Q_PROPERTY(bw::pickers::TaxonomyKind kind READ kind WRITE setKind NOTIFY kindChanged FINAL)
    // The course id, or the categories joined by ","; empty for none.
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged FINAL)
    // The resolved entries in stored order, each { id, name, emoji, isCustom }.
    Q_PROPERTY(QVariantList items READ itemRows NOTIFY itemsChanged FINAL)
    // The ids the field's sheet starts with.
    Q_PROPERTY(QStringList ids READ ids NOTIFY valueChanged FINAL)

public:
    explicit TaxonomyField(QObject *parent = nullptr);

    [[nodiscard]] AppDatabase *database() const;
    void setDatabase(AppDatabase *database);
    [[nodiscard]] TaxonomyKind kind() const;
    void setKind(TaxonomyKind kind);
    [[nodiscard]] QString value() const;
    void setValue(const QString &value);
    [[nodiscard]] const QList<TaxonomyItem> &items() const;
    [[nodiscard]] QVariantList itemRows() const;
    [[nodiscard]] QStringList ids() const;

Q_SIGNALS:
    void databaseChanged();
    void kindChanged();
    void valueChanged();
    void itemsChanged();

private:
    void resolve();
    QCoro::Task<> resolveNow(quint64 run, QStringList ids);

    QPointer<AppDatabase> m_database;
    TaxonomyKind m_kind = TaxonomyKind::Course;
    QString m_value;
    QList<TaxonomyItem> m_items;
    quint64 m_run = 0;
};

// The state of a course or category sheet: the list (the built-in entries, then the custom entries of
// the cookbook given when it loads), the search, the create row and, for categories, the selection in
// the order the user made it. Creating writes one custom row; nothing else here writes.
class TaxonomySheetModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::AppDatabase *database READ database WRITE setDatabase NOTIFY databaseChanged FINAL)
    Q_PROPERTY(bw::pickers::TaxonomyKind kind READ kind WRITE setKind NOTIFY listChanged FINAL)
    // The cookbook whose custom entries are listed and created; "starter" when empty.
    Q_PROPERTY(QString cookbookId READ cookbookId WRITE setCookbookId NOTIFY databaseChanged FINAL)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged FINAL)
    Q_PROPERTY(bool loading READ isLoading NOTIFY listChanged FINAL)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged FINAL)
    Q_PROPERTY(QVariantList shownItems READ shownRows NOTIFY listChanged FINAL)
    Q_PROPERTY(bool createOffered READ createOffered NOTIFY listChanged FINAL)
    // The emoji a new entry gets, a space and the trimmed search.
    Q_PROPERTY(QString createLabel READ createLabel NOTIFY listChanged FINAL)
    Q_PROPERTY(QStringList selectedIds READ selectedIds WRITE setSelectedIds NOTIFY selectionChanged FINAL)
    // The selection as chips, each { id, label }.
    Q_PROPERTY(QVariantList selectedChips READ selectedChips NOTIFY selectionChanged FINAL)

public:
    explicit TaxonomySheetModel(QObject *parent = nullptr);

    [[nodiscard]] AppDatabase *database() const;
    void setDatabase(AppDatabase *database);
    [[nodiscard]] TaxonomyKind kind() const;
    void setKind(TaxonomyKind kind);
    [[nodiscard]] QString cookbookId() const;
    void setCookbookId(const QString &id);
    [[nodiscard]] QString searchText() const;
    void setSearchText(const QString &text);
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] const QList<TaxonomyItem> &allItems() const;
    [[nodiscard]] QList<TaxonomyItem> shownItems() const;
    [[nodiscard]] QVariantList shownRows() const;
    [[nodiscard]] bool createOffered() const;
    [[nodiscard]] QString createLabel() const;
    [[nodiscard]] QStringList selectedIds() const;
    // Repeated ids are merged, the first place kept.
    void setSelectedIds(const QStringList &ids);
    [[nodiscard]] QVariantList selectedChips() const;

    // Reads the list anew; the old list stays shown until the new one is there.
    Q_INVOKABLE void load();
    [[nodiscard]] QCoro::Task<> loadNow();
    // Takes a selected id away, or adds it at the end.
    Q_INVOKABLE void toggle(const QString &id);
    Q_INVOKABLE void clearSelection();
    // Turns the trimmed search into a new custom entry of the cookbook. A course answers created(id);
    // a category is added to the selection, the search emptied and the list read again.
    Q_INVOKABLE void addNew();
    [[nodiscard]] QCoro::Task<> addNewNow();

Q_SIGNALS:
    void databaseChanged();
    void searchTextChanged();
    void listChanged();
    void busyChanged();
    void selectionChanged();
    void created(const QString &id);
    // The cookbook already has a custom entry of that name; nothing was written.
    void nameExists(const QString &name);
    void createFailed(const QString &error);

private:
    [[nodiscard]] QString effectiveCookbookId() const;

    QPointer<AppDatabase> m_database;
    TaxonomyKind m_kind = TaxonomyKind::Course;
    QString m_cookbookId;
    QString m_searchText;
    QList<TaxonomyItem> m_items;
    QStringList m_selected;
    bool m_loading = true;
    bool m_busy = false;
    quint64 m_loadRun = 0;
};

} // namespace pickers
} // namespace bw
