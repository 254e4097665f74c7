#pragma once

#include "app/ui/screens/pantry/pantryrows.h"
#include "app/ui/screens/pantry/pantryservices.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace bw {

namespace pantry {
struct PantryEntry;
}

// The pieces of a quick-add text: split at every comma, semicolon and line break, each trimmed, the
// empty ones dropped; as typed otherwise (the store lower-cases them).
[[nodiscard]] QStringList quickAddPieces(const QString &text);

// At most this many recently bought foods are offered as chips.
inline constexpr int recentlyBoughtChipLimit = 12;

// The quick-add field and the recently bought chips: the first 12 recently bought names whose food
// the pantry (items or basics) does not hold, in their order.
class PantryQuickAddModel : public bw::PantryViewModel
{
    Q_OBJECT
    Q_PROPERTY(QStringList chips READ chips NOTIFY drawn FINAL)

public:
    using PantryViewModel::PantryViewModel;

    [[nodiscard]] QStringList chips() const;

    // Adds the pieces of the text; submitted() follows once they are in. A text of separators and
    // blanks adds nothing and is not submitted.
    Q_INVOKABLE void submit(const QString &text);
    Q_INVOKABLE void addChip(const QString &name);
    // Adds exactly the chips shown.
    Q_INVOKABLE void addAllChips();

Q_SIGNALS:
    // The text went into the pantry: the field empties for the next entry.
    void submitted();

private:
    void redraw() override;

    QStringList m_chips;
};

// The items on hand: a header that counts every item, a search (offered on a searchable list of more
// than 12 items) that narrows the rows, and the rows apart from the frozen ones, all drawn at one
// "now" from the clock.
class PantryOnHandModel : public bw::PantryViewModel
{
    Q_OBJECT
    // Offer the search field with more than 12 items.
    Q_PROPERTY(bool searchable READ searchable WRITE setSearchable NOTIFY drawn FINAL)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY drawn FINAL)
    Q_PROPERTY(bool showSearch READ showSearch NOTIFY drawn FINAL)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY drawn FINAL)
    // "On hand now (13)", counting every item.
    Q_PROPERTY(QString header READ header NOTIFY drawn FINAL)
    // The rows passing the search that are not frozen, then the frozen ones.
    Q_PROPERTY(bw::PantryItemRowsModel *items READ items CONSTANT FINAL)
    Q_PROPERTY(bw::PantryItemRowsModel *frozenItems READ frozenItems CONSTANT FINAL)
    // Whether a frozen item passes the search: the "Freezer" sub-header shows only then.
    Q_PROPERTY(bool hasFrozen READ hasFrozen NOTIFY drawn FINAL)
    // The question of "Clear all": "This removes 3 items. Your Always have list stays."
    Q_PROPERTY(QString clearMessage READ clearMessage NOTIFY drawn FINAL)

public:
    explicit PantryOnHandModel(QObject *parent = nullptr);

    // More items than this offer a search.
    static constexpr int searchFrom = 13;

    [[nodiscard]] bool searchable() const;
    void setSearchable(bool searchable);
    [[nodiscard]] QString search() const;
    void setSearch(const QString &search);
    [[nodiscard]] bool showSearch() const;
    [[nodiscard]] int itemCount() const;
    [[nodiscard]] QString header() const;
    [[nodiscard]] PantryItemRowsModel *items();
    [[nodiscard]] PantryItemRowsModel *frozenItems();
    [[nodiscard]] bool hasFrozen() const;
    [[nodiscard]] QString clearMessage() const;

    Q_INVOKABLE void toggleFrozen(const QString &name);
    // Makes the item a basic, then tells "Moved garlic to Always have".
    Q_INVOKABLE void moveToBasics(const QString &name);
    Q_INVOKABLE void remove(const QString &name);
    // Removes every item on hand; the basics stay.
    Q_INVOKABLE void clearAll();

private:
    void redraw() override;

    bool m_searchable = false;
    QString m_search;
    int m_itemCount = 0;
    PantryItemRowsModel m_items;
    PantryItemRowsModel m_frozenItems;
};

// The basics ("Always have"): one chip per basic, in the state's order, and the field that adds one.
class PantryBasicsModel : public bw::PantryViewModel
{
    Q_OBJECT
    Q_PROPERTY(QStringList basics READ basics NOTIFY drawn FINAL)

public:
    using PantryViewModel::PantryViewModel;

    // The one entry of a basic's menu.
    static constexpr QStringView moveToPantryAction = u"move";

    [[nodiscard]] QStringList basics() const;

    // Adds the trimmed text as a basic; submitted() follows once it is in. A blank text adds nothing.
    Q_INVOKABLE void submit(const QString &text);
    Q_INVOKABLE void remove(const QString &basic);
    // The entries of a basic's menu: { id, label, icon }.
    Q_INVOKABLE [[nodiscard]] QVariantList menuEntries() const;
    // Runs the menu entry of that id on the basic: "move" makes it an item added now.
    Q_INVOKABLE void trigger(const QString &actionId, const QString &basic);

Q_SIGNALS:
    void submitted();

private:
    void redraw() override;

    QStringList m_basics;
};

// The still-have card: the items past their shelf life at the drawing's "now", in name order.
class PantryStillHaveModel : public bw::PantryViewModel
{
    Q_OBJECT
    // Whether any item is due: without one the card takes no room.
    Q_PROPERTY(bool hasDue READ hasDue NOTIFY drawn FINAL)
    Q_PROPERTY(bw::PantryItemRowsModel *items READ items CONSTANT FINAL)

public:
    explicit PantryStillHaveModel(QObject *parent = nullptr);

    [[nodiscard]] bool hasDue() const;
    [[nodiscard]] PantryItemRowsModel *items();

    // Removes exactly the items listed now.
    Q_INVOKABLE void removeListed();
    // Starts the item's age again, which takes it off the card.
    Q_INVOKABLE void keep(const QString &name);
    Q_INVOKABLE void remove(const QString &name);

private:
    void redraw() override;

    PantryItemRowsModel m_items;
};

} // namespace bw
