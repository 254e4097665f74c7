/*
 * Lists the desktop sidebar's rows for QML, either the grouped main section or the pinned one. The
 * constructor settles the rows: it lays out the candidates, drops those that the offers predicate
 * refuses and then the headings left with nothing below them. After that the setters change the
 * highlight, the counts and the texts, and report through dataChanged which rows and roles are
 * affected. data() works out each role on demand from the row, the destination table, the
 * catalogue and that state.
 */
#include "app/ui/shell/sidebarrowsmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/l10n/followcatalogue.h"
#include "app/router/screenpages.h"
#include "app/ui/shell/shortcuts.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

using enum ShellDestination;

// QML receives these strings through KindRole, so delegates that compare them depend on the exact
// spelling.
QString kindName(SidebarRowsModel::Kind kind)
{
    switch (kind) {
    case SidebarRowsModel::Kind::Group:
        return u"group"_s;
    case SidebarRowsModel::Kind::Destination:
        return u"destination"_s;
    case SidebarRowsModel::Kind::Pantry:
        return u"pantry"_s;
    case SidebarRowsModel::Kind::Join:
        return u"join"_s;
    }
    return {};
}

} // namespace

// Answers by what is built, with the same arguments that the constructor passes to its offers
// predicate. Groups answer true here, though the constructor keeps them without asking.
bool SidebarRowsModel::offersBuilt(Kind kind, std::optional<ShellDestination> destination)
{
    switch (kind) {
    case Kind::Group:
        return true;
    case Kind::Destination:
        return destination && isDestinationBuilt(*destination);
    case Kind::Pantry:
        return hasBuiltPage(u"/pantry-cooking"_s);
    case Kind::Join:
        return isJoinWithLinkBuilt();
    }
    return false;
}

SidebarRowsModel::SidebarRowsModel(Section section, const Catalogue *catalogue, const Offers &offers, QObject *parent) : QAbstractListModel(parent)
{
    // m_rows is still empty at this point, so a change reported now emits nothing (see
    // emitChanged).
    setCatalogue(catalogue);
    const auto destination = [](ShellDestination d) { return Row { Kind::Destination, d }; };
    if (section == Section::Pinned) {
        m_rows = { destination(Help), destination(Settings) };
    } else {
        // A row without a destination must name its label here, because data() calls that member
        // without a null check. Destination rows get theirs from destinationLabel.
        m_rows = {
            Row { Kind::Group, std::nullopt, &AppLocalizations::sidebarLibrary },
            destination(Home),
            destination(AllRecipes),
            destination(Favorites),
            destination(Cookbooks),
            Row { Kind::Group, std::nullopt, &AppLocalizations::sidebarPlan },
            destination(Planner),
            destination(Shopping),
            Row { Kind::Pantry, std::nullopt, &AppLocalizations::pantryCookTitle },
            Row { Kind::Group, std::nullopt, &AppLocalizations::sidebarDiscover },
            destination(Community),
            Row { Kind::Join, std::nullopt, &AppLocalizations::joinLinkMenuLabel },
        };
    }
    QList<Row> offered;
    for (const Row &row : std::as_const(m_rows)) {
        // Headings pass unasked; whether one stays depends on the rows that survive after it,
        // which the next loop looks at.
        if (row.kind == Kind::Group || offers(row.kind, row.destination)) {
            offered.append(row);
        }
    }
    m_rows.clear();
    for (qsizetype i = 0; i < offered.size(); ++i) {
        // A heading is empty when it is last or another heading follows. With Planner, Shopping
        // and Pantry refused, the Plan heading stands right before Discover and goes; with
        // Community and Join refused as well, Discover is last and goes too. The test reads
        // offered, not the list being built, so dropped headings still count as neighbours.
        const bool emptyGroup = offered.at(i).kind == Kind::Group && (i + 1 == offered.size() || offered.at(i + 1).kind == Kind::Group);
        if (!emptyGroup) {
            m_rows.append(offered.at(i));
        }
    }
}

int SidebarRowsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant SidebarRowsModel::data(const QModelIndex &index, int role) const
{
    // Refuses indexes of another model or out of range, so at() below stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Row &row = m_rows.at(index.row());
    const ShellDestinationInfo *info = row.destination ? &destinationInfo(*row.destination) : nullptr;
    const AppLocalizations *texts = m_catalogue ? &m_catalogue->texts() : nullptr;
    // The missing catalogue is tested first because both other branches dereference texts.
    const QString label = !texts ? QString() : info ? destinationLabel(*row.destination, *texts) : (texts->*row.label)();
    switch (role) {
    case KindRole:
        return kindName(row.kind);
    case DestinationRole:
        return row.destination ? static_cast<int>(*row.destination) : -1;
    case LabelRole:
        return label;
    case IconRole:
        if (info) {
            return info->icon.toString();
        }
        return row.kind == Kind::Pantry ? u"kitchen"_s : row.kind == Kind::Join ? u"group_add"_s : QString();
    case SelectedIconRole:
        if (info) {
            return info->selectedIcon.toString();
        }
        // Rows without a destination have one icon for both states.
        return data(index, IconRole);
    case SelectedRole:
        return isSelected(row);
    case CountRole:
        return countOf(row);
    case EmphasisedRole:
        // An empty optional equals no destination, so headings, Pantry and Join give false.
        return row.destination == Shopping;
    case CountFailedRole:
        return countFailed(row);
    case TooltipRole: {
        if (!texts) {
            return QString();
        }
        // A destination whose digit label is "1" gets "Ctrl+1" with its label, in the key names of
        // the language shown. A failed count adds a second line.
        const QString tooltip = info && !info->digitLabel.isEmpty() ? withShortcut(label, shortcutLabel(*texts, info->digitLabel)) : label;
        return countFailed(row) ? QString(tooltip % u'\n' % texts->sidebarCountUnavailable()) : tooltip;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> SidebarRowsModel::roleNames() const
{
    return {
        { KindRole, "kind" },
        { DestinationRole, "destination" },
        { LabelRole, "label" },
        { IconRole, "icon" },
        { SelectedIconRole, "selectedIcon" },
        { SelectedRole, "selected" },
        { CountRole, "count" },
        { EmphasisedRole, "emphasised" },
        { CountFailedRole, "countFailed" },
        { TooltipRole, "tooltip" },
    };
}

void SidebarRowsModel::setCatalogue(const Catalogue *catalogue)
{
    // Label and tooltip are the roles made from the catalogue's texts.
    followCatalogue(m_catalogue, catalogue, this, [this] { emitChanged({ LabelRole, TooltipRole }); });
}

void SidebarRowsModel::setSelection(ShellDestination highlighted, bool pantryShown)
{
    if (highlighted == m_highlighted && pantryShown == m_pantryShown) {
        return;
    }
    // Remembers the old state per row, so that a move from Home to Favorites reports two rows.
    // While the pantry stays shown, a new highlight reports none, as no destination row is
    // selected.
    QList<bool> before;
    for (const Row &row : std::as_const(m_rows)) {
        before.append(isSelected(row));
    }
    // Both fields change before the first signal, so a view that reads back during it sees the
    // final selection.
    m_highlighted = highlighted;
    m_pantryShown = pantryShown;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (isSelected(m_rows.at(i)) != before.at(i)) {
            Q_EMIT dataChanged(index(i), index(i), { SelectedRole });
        }
    }
}

void SidebarRowsModel::setCounts(const Counts &counts)
{
    if (counts == m_counts) {
        return;
    }
    // Compares what the rows show, not the raw counts: a shopping count going from -1 to 0 shows 0
    // both times and reports nothing.
    QList<std::pair<int, bool>> before;
    for (const Row &row : std::as_const(m_rows)) {
        before.append({ countOf(row), countFailed(row) });
    }
    m_counts = counts;
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows.at(i);
        QList<int> roles;
        if (countOf(row) != before.at(i).first) {
            roles.append(CountRole);
        }
        if (countFailed(row) != before.at(i).second) {
            // The tooltip carries the failure line but not the number, so it changes with the flag
            // alone.
            roles << CountFailedRole << TooltipRole;
        }
        if (!roles.isEmpty()) {
            Q_EMIT dataChanged(index(i), index(i), roles);
        }
    }
}

bool SidebarRowsModel::isSelected(const Row &row) const
{
    switch (row.kind) {
    case Kind::Destination:
        // The highlighted destination is kept while the pantry is shown and lights up again
        // afterwards.
        return !m_pantryShown && row.destination == m_highlighted;
    case Kind::Pantry:
        return m_pantryShown;
    case Kind::Group:
    case Kind::Join:
        break;
    }
    return false;
}

int SidebarRowsModel::countOf(const Row &row) const
{
    std::optional<int> count;
    // Home stands in for a missing destination because it has no count of its own.
    switch (row.destination.value_or(Home)) {
    case AllRecipes:
        count = m_counts.allRecipes;
        break;
    case Favorites:
        count = m_counts.favorites;
        break;
    case Cookbooks:
        count = m_counts.cookbooks;
        break;
    case Shopping:
        count = m_counts.shopping;
        break;
    default:
        break;
    }
    // An unset or negative count shows as 0, and so do rows of the other kinds.
    return row.kind == Kind::Destination ? std::max(count.value_or(0), 0) : 0;
}

bool SidebarRowsModel::countFailed(const Row &row) const
{
    if (row.kind != Kind::Destination) {
        return false;
    }
    switch (row.destination.value_or(Home)) {
    case AllRecipes:
        return m_counts.allRecipesFailed;
    case Favorites:
        return m_counts.favoritesFailed;
    case Cookbooks:
        return m_counts.cookbooksFailed;
    case Shopping:
        return m_counts.shoppingFailed;
    default:
        return false;
    }
}

void SidebarRowsModel::emitChanged(const QList<int> &roles)
{
    // With no rows the last index would be -1, which gives dataChanged no valid range.
    if (!m_rows.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), roles);
    }
}

} // namespace bw

#include "moc_sidebarrowsmodel.cpp"
