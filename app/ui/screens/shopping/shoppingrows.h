#pragma once

#include "app/models/typedrowsmodel.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace bw {

// One recipe an item of the list comes from, as its tile shows it: "Pasta (2 cup)", linked to the
// recipe where it is known.
struct ShoppingRowSource
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString detail MEMBER detail FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
    // The recipe's route; empty for a source without a recipe.
    Q_PROPERTY(QString route MEMBER route FINAL)

public:
    QString name;
    QString detail;
    QString text;
    QString route;

    friend bool operator==(const ShoppingRowSource &, const ShoppingRowSource &) = default;
};

// A row of the grouped shopping list: a "group" heading (label, count, route, emoji), an "item" tile
// (the item's texts, its sources and its state) or the "checked" heading over the checked items. Each
// kind fills its own fields; the others stay empty.
struct ShoppingRow
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    // "group", "item" or "checked".
    Q_PROPERTY(QString kind MEMBER kind FINAL)
    // The headings' texts: label upper case as drawn, plainLabel as written.
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString plainLabel MEMBER plainLabel FINAL)
    Q_PROPERTY(int count MEMBER count FINAL)
    // A recipe group's route.
    Q_PROPERTY(QString route MEMBER route FINAL)
    Q_PROPERTY(QString emoji MEMBER emoji FINAL)
    // The checked heading offers to delete the checked items, and to put them away in the pantry.
    Q_PROPERTY(bool canEdit MEMBER canEdit FINAL)
    Q_PROPERTY(bool canPutAway MEMBER canPutAway FINAL)

    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    // Checked, or drawn checked within the grace period (pending).
    Q_PROPERTY(bool checked MEMBER checked FINAL)
    Q_PROPERTY(bool pending MEMBER pending FINAL)
    // "none", "single" or "multi".
    Q_PROPERTY(QString sourceKind MEMBER sourceKind FINAL)
    // The item's sources as shoppingRowSource values.
    Q_PROPERTY(QVariantList sources READ sourceList FINAL)
    // The sources' recipe names in one line, "Pasta · Soup", as the desktop row shows them.
    Q_PROPERTY(QString sourceLine READ sourceLine FINAL)
    // The number of recipes of a merged item; 0 for fewer than two.
    Q_PROPERTY(int sourceCount MEMBER sourceCount FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
    // The check circle's accessible name.
    Q_PROPERTY(QString checkLabel MEMBER checkLabel FINAL)
    // The first and last item of its group, and whether it stands among the checked items.
    Q_PROPERTY(bool first MEMBER first FINAL)
    Q_PROPERTY(bool last MEMBER last FINAL)
    Q_PROPERTY(bool inChecked MEMBER inChecked FINAL)

public:
    QString key;
    QString kind;
    QString label;
    QString plainLabel;
    int count = 0;
    QString route;
    QString emoji;
    bool canEdit = false;
    bool canPutAway = false;
    QString id;
    QString name;
    bool checked = false;
    bool pending = false;
    QString sourceKind;
    QList<ShoppingRowSource> sources;
    int sourceCount = 0;
    bool selected = false;
    QString checkLabel;
    bool first = false;
    bool last = false;
    bool inChecked = false;

    [[nodiscard]] QVariantList sourceList() const;
    [[nodiscard]] QString sourceLine() const;

    friend bool operator==(const ShoppingRow &, const ShoppingRow &) = default;
};

// A shopping list as the list switcher and the desktop's lists pane show it.
struct ShoppingListRow
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    // "3 items  ·  Default  ·  Shared".
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
    Q_PROPERTY(bool current MEMBER current FINAL)
    Q_PROPERTY(bool isDefault MEMBER isDefault FINAL)
    // The lists pane's: the unchecked items, and whether it is shared with anyone.
    Q_PROPERTY(int count MEMBER count FINAL)
    Q_PROPERTY(bool shared MEMBER shared FINAL)

public:
    QString id;
    QString name;
    QString subtitle;
    bool current = false;
    bool isDefault = false;
    int count = 0;
    bool shared = false;

    friend bool operator==(const ShoppingListRow &, const ShoppingListRow &) = default;
};

// An entry of the shopping screen's list-wide sheets (more options, export, import): the action it
// hands back, its icon or the badge text drawn instead, its texts, and whether a divider follows.
struct ShoppingMenuEntry
{
    Q_GADGET
    Q_PROPERTY(QString action MEMBER action FINAL)
    Q_PROPERTY(QString icon MEMBER icon FINAL)
    Q_PROPERTY(QString badge MEMBER badge FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
    Q_PROPERTY(bool divider MEMBER divider FINAL)

public:
    QString action;
    QString icon;
    QString badge;
    QString label;
    QString subtitle;
    bool divider = false;

    friend bool operator==(const ShoppingMenuEntry &, const ShoppingMenuEntry &) = default;
};

// The export or import sheet: its title over its entries (shoppingMenuEntry values).
struct ShoppingMenuSheet
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QVariantList entries READ entryList FINAL)

public:
    QString title;
    QList<ShoppingMenuEntry> entries;

    [[nodiscard]] QVariantList entryList() const;
};

// One choice of the shopping screen's choosers: an aisle (with its emoji) or a list to move items to
// (without one); the chooser hands back the id.
struct ShoppingChoice
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString emoji MEMBER emoji FINAL)

public:
    QString id;
    QString label;
    QString emoji;

    friend bool operator==(const ShoppingChoice &, const ShoppingChoice &) = default;
};

// The item editor's form: the item's name, the aisle the dropdown shows (may be empty), its choices
// (shoppingChoice values) with the index of the shown one (-1 for none) and the text shown without one.
struct ShoppingItemEditorForm
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString category MEMBER category FINAL)
    Q_PROPERTY(QVariantList choices READ choiceList FINAL)
    Q_PROPERTY(int index MEMBER index FINAL)
    Q_PROPERTY(QString hint MEMBER hint FINAL)

public:
    QString id;
    QString name;
    QString category;
    QList<ShoppingChoice> choices;
    int index = -1;
    QString hint;

    [[nodiscard]] QVariantList choiceList() const;

    friend bool operator==(const ShoppingItemEditorForm &, const ShoppingItemEditorForm &) = default;
};

// An entry of a row's context menu on the desktop: what it does ("check", "uncheck", "edit", "select",
// "delete"), its icon and whether it destroys.
struct ShoppingItemMenuEntry
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString icon MEMBER icon FINAL)
    Q_PROPERTY(bool destructive MEMBER destructive FINAL)

public:
    QString id;
    QString icon;
    bool destructive = false;

    friend bool operator==(const ShoppingItemMenuEntry &, const ShoppingItemMenuEntry &) = default;
};

// The values as QML reads a list of them.
template<typename Value>
[[nodiscard]] QVariantList shoppingValueList(const QList<Value> &values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const Value &value : values) {
        list.append(QVariant::fromValue(value));
    }
    return list;
}

// The grouped shopping list as a list model: a new list goes out by key, so a check, a move or an undo
// animates in place. Delegates read the row as row (a shoppingRow).
class ShoppingRowsModel : public TypedRows<ShoppingRow>
{
    Q_OBJECT

public:
    using TypedRows::TypedRows;
};

// The shopping lists by name, keyed by their ids. Delegates read the row as row (a shoppingListRow).
class ShoppingListsModel : public TypedRows<ShoppingListRow, &ShoppingListRow::id>
{
    Q_OBJECT

public:
    using TypedRows::TypedRows;
};

} // namespace bw
