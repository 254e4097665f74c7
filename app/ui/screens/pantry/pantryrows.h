#pragma once

#include "app/models/typedrowsmodel.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace bw {

// An item on hand as its row shows it, keyed by its name.
struct PantryItemRow
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    // "Added 3 days ago", "Frozen today".
    Q_PROPERTY(QString ageLabel MEMBER ageLabel FINAL)
    // Past its shelf life at the time of the drawing: the label takes the accent colour.
    Q_PROPERTY(bool due MEMBER due FINAL)
    Q_PROPERTY(bool frozen MEMBER frozen FINAL)
    // "Take out of the freezer" for a frozen item, "Put in the freezer" for another.
    Q_PROPERTY(QString freezerTip MEMBER freezerTip FINAL)

public:
    QString key;
    QString name;
    QString ageLabel;
    bool due = false;
    bool frozen = false;
    QString freezerTip;

    friend bool operator==(const PantryItemRow &, const PantryItemRow &) = default;
};

// Items on hand, by name. Delegates read the row as row (a pantryItemRow).
class PantryItemRowsModel : public TypedRows<PantryItemRow>
{
    Q_OBJECT

public:
    using TypedRows::TypedRows;
};

// One item of a pack as its chip shows it.
struct PackChip
{
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text FINAL)
    // Held (an item or a basic already): shown ticked and cannot be changed.
    Q_PROPERTY(bool held MEMBER held FINAL)
    Q_PROPERTY(bool ticked MEMBER ticked FINAL)

public:
    QString text;
    bool held = false;
    bool ticked = false;

    friend bool operator==(const PackChip &, const PackChip &) = default;
};

// A pack of common ingredients in the sheet, keyed by its id ("baking").
struct PackRow
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    // The pack's chips, as packChip values, in pack order.
    Q_PROPERTY(QVariantList chips READ chipList FINAL)
    // "Select all" or "Select none"; empty when every item is held, and the pack has no button.
    Q_PROPERTY(QString selectLabel MEMBER selectLabel FINAL)

public:
    QString key;
    QString title;
    QList<PackChip> chips;
    QString selectLabel;

    [[nodiscard]] QVariantList chipList() const;

    friend bool operator==(const PackRow &, const PackRow &) = default;
};

// The packs in the sheet's order. Delegates read the row as row (a packRow).
class PackRowsModel : public TypedRows<PackRow>
{
    Q_OBJECT

public:
    using TypedRows::TypedRows;
};

} // namespace bw
