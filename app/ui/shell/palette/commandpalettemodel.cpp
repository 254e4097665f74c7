/*
 * Keeps a flat list of palette rows in step with the query, the recipes and the language. Each of
 * them leads to rebuild(), which computes the whole wanted list and hands it to applyRows(); there
 * it is matched by key against the rows shown and reported as removals, then insertions, then data
 * changes. The built commands are cached until the language or the offers change, since the query
 * only affects their ranking. Headers sit in a list parallel to the rows, and both must change
 * together. The selection is a plain row number that is clamped after each rebuild, so it keeps
 * its position and not its row.
 */
#include "app/ui/shell/palette/commandpalettemodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/l10n/followcatalogue.h"
#include "app/ui/shell/palette/commandpalette.h"
#include "app/ui/shell/palette/paletterecipesource.h"
#include "app/ui/shell/shortcuts.h"
#include "app/utils/diagnostics.h"

#include <QLocale>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The title above each row: where a section starts, except above the search row, which explains
// itself.
QList<QString> headersOf(const QList<palette::Item> &rows, const AppLocalizations &l10n)
{
    // Upper-casing follows the language shown, not the system's locale; the two can differ for
    // letters such as the Turkish i.
    const QLocale locale(l10n.localeName());
    QList<QString> headers;
    headers.reserve(rows.size());
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const palette::Section section = rows.at(index).section;
        // Two recent rows, one destination and the search row give: title, empty, title, empty.
        const bool starts = section != palette::Section::Search && (index == 0 || rows.at(index - 1).section != section);
        headers.append(starts ? locale.toUpper(palette::sectionTitle(section, l10n)) : QString());
    }
    return headers;
}

// Which rows of the old list stay in the new one: the longest common subsequence of their keys, as
// pairs of old and new positions in ascending order. The lists hold a few dozen rows.
std::vector<std::pair<qsizetype, qsizetype>> keptRows(const QList<palette::Item> &before, const QList<palette::Item> &after)
{
    const qsizetype n = before.size();
    const qsizetype m = after.size();
    // common[x][y] is the length of the longest common subsequence of the old rows from x on and
    // the new rows from y on. The extra last row and column stay 0 as the base case, and the
    // filling runs backwards because each cell reads its neighbours at x + 1 and y + 1.
    std::vector<std::vector<int>> common(std::size_t(n + 1), std::vector<int>(std::size_t(m + 1), 0));
    for (qsizetype i = n - 1; i >= 0; --i) {
        for (qsizetype j = m - 1; j >= 0; --j) {
            const auto x = std::size_t(i);
            const auto y = std::size_t(j);
            common[x][y] = before.at(i).key == after.at(j).key ? common[x + 1][y + 1] + 1 : std::max(common[x + 1][y], common[x][y + 1]);
        }
    }
    std::vector<std::pair<qsizetype, qsizetype>> kept;
    qsizetype i = 0;
    qsizetype j = 0;
    // Walks forward, skipping on the side that loses no matches. Old a, b, c and new b, c, d: a
    // differs from b, and skipping a keeps 2 matches against 1 for skipping b, so a is passed over
    // and the pairs are (1, 0) and (2, 1).
    while (i < n && j < m) {
        if (before.at(i).key == after.at(j).key) {
            kept.emplace_back(i++, j++);
        } else if (common[std::size_t(i + 1)][std::size_t(j)] >= common[std::size_t(i)][std::size_t(j + 1)]) {
            ++i;
        } else {
            ++j;
        }
    }
    return kept;
}

} // namespace

CommandPaletteModel::CommandPaletteModel(QObject *parent) : QAbstractListModel(parent)
{
    rebuild();
}

CommandPaletteModel::~CommandPaletteModel() = default;

CommandPalette *CommandPaletteModel::palette() const
{
    return m_palette;
}

void CommandPaletteModel::setPalette(CommandPalette *palette)
{
    if (palette == m_palette) {
        return;
    }
    // The old palette's recipes must stop triggering rebuilds here. On the first call the
    // connection is still empty, and disconnecting it does nothing.
    disconnect(m_recipesConnection);
    m_palette = palette;
    if (m_palette) {
        m_recipesConnection = connect(&m_palette->recipes(), &PaletteRecipeSource::changed, this, &CommandPaletteModel::rebuild);
    }
    rebuild();
    Q_EMIT paletteChanged();
}

Catalogue *CommandPaletteModel::catalogue() const
{
    return m_catalogue;
}

void CommandPaletteModel::setCatalogue(Catalogue *catalogue)
{
    // The cached commands hold texts already translated, so they are dropped before the rebuild;
    // otherwise the rows would stay in the old language. The signal comes last, when the rows
    // already match.
    const auto relabel = [this] {
        m_commands.clear();
        rebuild();
        Q_EMIT languageChanged();
    };
    followCatalogue(m_catalogue, catalogue, this, relabel);
}

QString CommandPaletteModel::query() const
{
    return m_query;
}

void CommandPaletteModel::setQuery(const QString &query)
{
    // The raw texts are compared, so a mere trailing space counts as a new query and moves the
    // selection back to the first row.
    if (query == m_query) {
        return;
    }
    m_query = query;
    // The rows come first, so the selection is clamped against the new list and listeners to
    // queryChanged find both up to date.
    rebuild();
    setSelectedIndex(0);
    Q_EMIT queryChanged();
}

int CommandPaletteModel::selectedIndex() const
{
    return m_selectedIndex;
}

void CommandPaletteModel::setSelectedIndex(int index)
{
    // The inner max keeps the upper bound at 0 for an empty list, as std::clamp requires bounds in
    // order.
    const int clamped = std::clamp(index, 0, std::max(0, rowCount() - 1));
    if (clamped != m_selectedIndex) {
        m_selectedIndex = clamped;
        Q_EMIT selectedIndexChanged();
    }
}

QString CommandPaletteModel::cheatSheetShortcut() const
{
    return m_catalogue ? shortcutLabel(m_catalogue->texts(), u"/") : QString();
}

int CommandPaletteModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CommandPaletteModel::data(const QModelIndex &index, int role) const
{
    // Also turns away indexes of another model and rows out of range, so the lookups by row below
    // stay within both lists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const palette::Item &item = m_rows.at(index.row());
    switch (role) {
    case KeyRole:
        return item.key;
    case IconRole:
        return item.icon;
    case Qt::DisplayRole:
    case LabelRole:
        return item.label;
    case SubtitleRole:
        return item.subtitle.value_or(QString());
    case ShortcutRole:
        return item.shortcut.value_or(QString());
    case SectionRole:
        return int(item.section);
    case SectionHeaderRole:
        return m_headers.at(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> CommandPaletteModel::roleNames() const
{
    return {
        { KeyRole, "key" },
        { IconRole, "icon" },
        { LabelRole, "label" },
        { SubtitleRole, "subtitle" },
        { ShortcutRole, "shortcut" },
        { SectionRole, "section" },
        { SectionHeaderRole, "sectionHeader" },
    };
}

const QList<palette::Item> &CommandPaletteModel::items() const
{
    return m_rows;
}

void CommandPaletteModel::moveSelection(int delta)
{
    const int count = rowCount();
    if (count == 0) {
        return;
    }
    // The remainder takes the sign of the dividend in C++, hence the added count: with 5 rows,
    // going up from row 0 gives -1, then 4. The signal below is sent even when the selection ends
    // where it was, as with a single row.
    setSelectedIndex(((m_selectedIndex + delta) % count + count) % count);
    Q_EMIT selectionMoved();
}

void CommandPaletteModel::activate(int row)
{
    if (row < 0 || row >= rowCount() || !m_palette) {
        return;
    }
    // Running the action closes the palette, which may take this model with it: keep nothing of it.
    const palette::Action action = m_rows.at(row).action;
    const QPointer<CommandPalette> palette = m_palette;
    palette->run(action);
}

void CommandPaletteModel::activateSelected()
{
    activate(m_selectedIndex);
}

// The function must hold something callable, because building the commands calls it unchecked. The
// cached commands were filtered by the previous one and have to be built anew.
void CommandPaletteModel::setOffers(std::function<bool(const palette::Action &)> offers)
{
    m_offers = std::move(offers);
    m_commands.clear();
    rebuild();
}

void CommandPaletteModel::rebuild()
{
    if (!m_catalogue) {
        applyRows({});
        return;
    }
    const AppLocalizations &texts = m_catalogue->texts();
    // Empty stands for not built yet; if the offers pass nothing, the list is simply built again
    // at each rebuild.
    if (m_commands.isEmpty()) {
        m_commands = palette::commands(texts, m_offers);
    }
    QList<PaletteRecipe> recipes;
    QList<PaletteRecipe> recent;
    if (m_palette) {
        // Trimmed just as palette::results() does it, so both agree on whether anything is typed;
        // a query of spaces still lists the recent recipes.
        const QString query = m_query.trimmed();
        // The full list is searched only once something is typed, the recent one only before.
        if (query.isEmpty()) {
            recent = m_palette->recipes().recentRecipes();
        } else {
            recipes = m_palette->recipes().allRecipes();
        }
    }
    applyRows(palette::results(m_query, m_commands, recipes, recent, texts));
}

void CommandPaletteModel::applyRows(QList<palette::Item> next)
{
    const int countBefore = rowCount();
    // Rows come only with a catalogue, so none need headers without one.
    const QList<QString> nextHeaders = m_catalogue ? headersOf(next, m_catalogue->texts()) : QList<QString>(next.size());
    const auto kept = keptRows(m_rows, next);

    // Rows that go, from the back so that the positions ahead stay valid; contiguous runs at once.
    std::vector<bool> stays(std::size_t(m_rows.size()), false);
    for (const auto &[before, after] : kept) {
        stays[std::size_t(before)] = true;
    }
    // Old rows a, b, c, d and new rows b, d, e: c goes first, then a, which leaves b, d; the
    // insertion pass then adds e at position 2.
    for (qsizetype last = m_rows.size() - 1; last >= 0;) {
        if (stays[std::size_t(last)]) {
            --last;
            continue;
        }
        qsizetype first = last;
        while (first > 0 && !stays[std::size_t(first - 1)]) {
            --first;
        }
        // The model contract wants the range announced before the data changes, and both lists
        // changed before the end call, since views may read the rows from there on.
        beginRemoveRows({}, int(first), int(last));
        m_rows.remove(first, last - first + 1);
        m_headers.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }

    // The rows left are the kept ones in order; the new rows go in between, from the front.
    std::vector<bool> isKept(std::size_t(next.size()), false);
    for (const auto &[before, after] : kept) {
        isKept[std::size_t(after)] = true;
    }
    for (qsizetype first = 0; first < next.size();) {
        if (isKept[std::size_t(first)]) {
            ++first;
            continue;
        }
        qsizetype last = first;
        while (last + 1 < next.size() && !isKept[std::size_t(last + 1)]) {
            ++last;
        }
        // Everything ahead of first is already in its final place, so a position in the new list
        // is also the right position in m_rows.
        beginInsertRows({}, int(first), int(last));
        for (qsizetype row = first; row <= last; ++row) {
            m_rows.insert(row, next.at(row));
            m_headers.insert(row, nextHeaders.at(row));
        }
        endInsertRows();
        first = last + 1;
    }

    // A kept row may read differently now: another language, or another section above it.
    for (qsizetype row = 0; row < next.size(); ++row) {
        if (m_rows.at(row) != next.at(row) || m_headers.at(row) != nextHeaders.at(row)) {
            m_rows[row] = next.at(row);
            m_headers[row] = nextHeaders.at(row);
            // Naming no roles tells the view that any of them may have changed.
            const QModelIndex changed = index(int(row));
            Q_EMIT dataChanged(changed, changed);
        }
    }

    // Only now is the row count final: a selection at 7 in a list that shrank to 4 rows moves to
    // 3.
    clampSelection();
    if (rowCount() != countBefore) {
        Q_EMIT countChanged();
    }
}

void CommandPaletteModel::clampSelection()
{
    setSelectedIndex(m_selectedIndex);
}

} // namespace bw

#include "moc_commandpalettemodel.cpp"
