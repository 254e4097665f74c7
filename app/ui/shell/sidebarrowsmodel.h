#pragma once

#include "app/ui/shell/shelldestination.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace bw {

class AppLocalizations;
class Catalogue;

// The rows of the desktop sidebar: the scrolling list (three groups of destinations with the pantry and
// join rows) or the rows pinned below it (help and settings). Only the rows that lead somewhere are
// offered, and a group's heading only over rows of its own.
// Not final: QML's type registration derives from it.
class SidebarRowsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum class Section { List, Pinned };

    enum class Kind { Group, Destination, Pantry, Join };

    enum Role {
        // Kind, as a text: "group", "destination", "pantry" or "join".
        KindRole = Qt::UserRole + 1,
        // ShellDestination's index for destination rows, -1 otherwise.
        DestinationRole,
        LabelRole,
        // Material icon names; the selected one replaces the icon while the row is selected.
        IconRole,
        SelectedIconRole,
        SelectedRole,
        // The count to show, 0 when none is shown.
        CountRole,
        // Whether the count is emphasised (the shopping badge).
        EmphasisedRole,
        // Whether the count could not be read; the row shows a mark in its place, and says so in its tooltip.
        CountFailedRole,
        // The tooltip: the label, with the destination's shortcut when it has one.
        TooltipRole,
    };
    Q_ENUM(Role)

    // The counts some rows show; none while a count is not known. A count that could not be read is
    // marked failed rather than left unknown, which would look the same as one still loading.
    struct Counts
    {
        std::optional<int> allRecipes;
        std::optional<int> favorites;
        std::optional<int> cookbooks;
        int shopping = 0;
        bool allRecipesFailed = false;
        bool favoritesFailed = false;
        bool cookbooksFailed = false;
        bool shoppingFailed = false;

        friend bool operator==(const Counts &, const Counts &) = default;
    };

    // Whether a row of the kind (and destination, for destination rows) leads somewhere.
    using Offers = std::function<bool(Kind kind, std::optional<ShellDestination> destination)>;
    // The program's rule: the destinations whose screen is built, the pantry row once the pantry
    // screen is, and the join row once joining by link is.
    [[nodiscard]] static bool offersBuilt(Kind kind, std::optional<ShellDestination> destination);

    // The labels come from the catalogue, followed as its language changes; no labels without one.
    SidebarRowsModel(Section section, const Catalogue *catalogue, const Offers &offers = offersBuilt, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setCatalogue(const Catalogue *catalogue);
    // The highlighted destination, and whether the pantry screen is shown, which selects the pantry
    // row instead of any destination.
    void setSelection(ShellDestination highlighted, bool pantryShown);
    void setCounts(const Counts &counts);

private:
    struct Row
    {
        Kind kind;
        std::optional<ShellDestination> destination;
        // The group's caption or the row's label.
        QString (AppLocalizations::*label)() const = nullptr;
    };

    [[nodiscard]] bool isSelected(const Row &row) const;
    [[nodiscard]] int countOf(const Row &row) const;
    [[nodiscard]] bool countFailed(const Row &row) const;
    void emitChanged(const QList<int> &roles);

    QList<Row> m_rows;
    QPointer<const Catalogue> m_catalogue;
    ShellDestination m_highlighted = ShellDestination::Home;
    bool m_pantryShown = false;
    Counts m_counts;
};

} // namespace bw
