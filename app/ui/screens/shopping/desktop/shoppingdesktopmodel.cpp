/*
 * Rearranges the rows of a ShoppingScreenState for the desktop and turns keys, clicks and menu
 * choices into calls on that state. Whenever the state signals rebuilt rows, rebuild regroups them
 * and derives the keyboard order and the open count in one pass, while rebuildLists adds counts
 * and share marks to the lists pane. Keyboard and menu commands meet in toggle, edit and remove,
 * where the permission is checked. The state may be null, which leaves the models empty and the
 * commands without effect.
 */
#include "app/ui/screens/shopping/desktop/shoppingdesktopmodel.h"

#include "app/providers/databaseproviders.h"
#include "app/ui/screens/shopping/shoppingscreenstate.h"
#include "app/ui/screens/shopping/shoppingservices.h"

#include <QVariantMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// A group's header row and its item rows.
struct Segment
{
    QList<ShoppingRow> rows;
    // The recipe title the group sorts by; manual for the items added by hand, which go last.
    QString title;
    bool manual = false;
};

} // namespace

ShoppingDesktopModel::ShoppingDesktopModel(QObject *parent) : QObject(parent)
{
}

ShoppingScreenState *ShoppingDesktopModel::state() const
{
    return m_state;
}

void ShoppingDesktopModel::setState(ShoppingScreenState *state)
{
    // Connecting the same state a second time would run each rebuild twice per signal.
    if (state == m_state) {
        return;
    }
    if (m_state) {
        disconnect(m_state, nullptr, this, nullptr);
    }
    m_state = state;
    if (state) {
        connect(state, &ShoppingScreenState::rowsRebuilt, this, &ShoppingDesktopModel::rebuild);
        connect(state, &ShoppingScreenState::rowsRebuilt, this, &ShoppingDesktopModel::rebuildLists);
        connect(state->lists(), &ShoppingListsModel::rowsChanged, this, &ShoppingDesktopModel::rebuildLists);
    }
    Q_EMIT stateChanged();
    // Run for a null state too: both rebuilds then empty their models instead of leaving the
    // former state's rows.
    rebuild();
    rebuildLists();
}

int ShoppingDesktopModel::openCount() const
{
    return m_openCount;
}

ShoppingListsModel *ShoppingDesktopModel::lists()
{
    return &m_lists;
}

void ShoppingDesktopModel::rebuildLists()
{
    QList<ShoppingListRow> lists;
    if (m_state && m_state->services()) {
        // Counts that have not arrived yet read as an empty table, so each list shows 0 until a
        // later rebuild.
        const QHash<QString, int> counts = m_state->services()->dependencies().databases.shoppingListCounts().value().value_or(QHash<QString, int>());
        for (ShoppingListRow row : m_state->lists()->rows()) {
            row.count = counts.value(row.id, 0);
            row.shared = m_state->shareCounts().contains(row.id);
            lists.append(row);
        }
    }
    m_lists.setRows(lists);
}

ShoppingRowsModel *ShoppingDesktopModel::rows()
{
    return &m_rows;
}

QStringList ShoppingDesktopModel::visibleOrder() const
{
    return m_order;
}

QString ShoppingDesktopModel::focusedId() const
{
    return m_focusedId;
}

void ShoppingDesktopModel::setFocusedId(const QString &itemId)
{
    if (itemId != m_focusedId) {
        m_focusedId = itemId;
        Q_EMIT focusedIdChanged();
    }
}

void ShoppingDesktopModel::rebuild()
{
    const QList<ShoppingRow> source = m_state ? m_state->rows()->rows() : QList<ShoppingRow>();
    const bool byRecipe = m_state && m_state->groupMode() == u"recipe"_s;

    QList<Segment> groups;
    // Kept apart from the groups so that the sort cannot move it from the end.
    Segment checked;
    Segment *current = nullptr;
    for (const ShoppingRow &row : source) {
        if (row.kind == u"group"_s) {
            Segment segment;
            segment.manual = row.key == u"group:manual"_s;
            // A recipe that is gone has no title and sorts as the empty text.
            segment.title = row.key.startsWith(u"group:missing:"_s) ? QString() : row.plainLabel;
            groups.append(segment);
            // Taken anew after each append, which may move the list's elements.
            current = &groups.last();
        } else if (row.kind == u"checked"_s) {
            current = &checked;
        }
        // The header has just set the segment, so it becomes its first row. Rows before the first
        // header belong to no segment and are left out.
        if (current) {
            current->rows.append(row);
        }
    }
    if (byRecipe) {
        // By title in code-unit order, upper case before lower case; equal titles keep their order.
        std::stable_sort(groups.begin(), groups.end(), [](const Segment &a, const Segment &b) {
            // The manual group counts as greater than any other, whatever its title: "apple pie",
            // manual, "Soup" and a missing recipe sort as missing, "Soup", "apple pie", manual.
            if (a.manual != b.manual) {
                return b.manual;
            }
            return QString::compare(a.title, b.title, Qt::CaseSensitive) < 0;
        });
    }

    QList<ShoppingRow> rows;
    QStringList order;
    int open = 0;
    for (const Segment &segment : std::as_const(groups)) {
        rows.append(segment.rows);
    }
    rows.append(checked.rows);
    for (const ShoppingRow &row : std::as_const(rows)) {
        if (row.kind == u"item"_s) {
            order.append(row.id);
            // The row's section decides, not its check mark: an item just checked but still among
            // the open ones counts as open.
            open += row.inChecked ? 0 : 1;
        }
    }
    m_rows.setRows(rows);
    m_order = order;
    m_openCount = open;
    // Sent after the order and the count are stored, since both properties are read again on this
    // signal.
    Q_EMIT rowsChanged();
}

bool ShoppingDesktopModel::isChecked(const QString &itemId) const
{
    const int index = m_rows.indexOf(itemId);
    return index >= 0 && m_rows.row(index).checked;
}

bool ShoppingDesktopModel::handleKey(int key, int modifiers)
{
    Q_UNUSED(modifiers)
    if (m_order.isEmpty()) {
        // Without item rows no key is handled, not even Escape.
        return false;
    }
    // The focused id can outlive its row, as rebuild does not touch it. It then gives -1 like an
    // empty focus, and Up or Down starts at the first row.
    const qsizetype index = m_focusedId.isEmpty() ? -1 : m_order.indexOf(m_focusedId);
    const qsizetype last = m_order.size() - 1;
    switch (key) {
    case Qt::Key_Down:
        setFocusedId(m_order.at(index < 0 ? 0 : std::min(index + 1, last)));
        return true;
    case Qt::Key_Up:
        setFocusedId(m_order.at(index < 0 ? 0 : std::max<qsizetype>(index - 1, 0)));
        return true;
    case Qt::Key_Space:
        // Without a focused row the key does nothing but still counts as handled.
        if (index >= 0) {
            toggle(m_focusedId);
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (index >= 0) {
            edit(m_focusedId);
        }
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (index >= 0) {
            const QString doomed = m_focusedId;
            // The focus moves before the removal, while the order still holds the row, and the id
            // was copied because this call changes m_focusedId. With a, b, c, deleting b focuses
            // c, deleting c focuses b, and deleting a sole row clears the focus.
            setFocusedId(index < last ? m_order.at(index + 1) : (index >= 1 ? m_order.at(index - 1) : QString()));
            remove(doomed);
        }
        return true;
    case Qt::Key_Escape:
        if (m_state) {
            m_state->clearSelection();
        }
        setFocusedId(QString());
        return true;
    default:
        return false;
    }
}

void ShoppingDesktopModel::clickRow(const QString &itemId, bool control)
{
    if (!m_state) {
        return;
    }
    // A selection click leaves the keyboard focus where it was. On a list that may not be edited,
    // Control has no effect and the row is focused.
    if (m_state->canEdit() && (control || m_state->selecting())) {
        if (ShoppingServices *services = m_state->services()) {
            services->selection()->toggle(itemId);
        }
        return;
    }
    setFocusedId(itemId);
}

void ShoppingDesktopModel::toggle(const QString &itemId)
{
    // Checking has its own permission, so a list can accept checks while edit and remove do
    // nothing.
    if (m_state && m_state->canCheck()) {
        m_state->actions()->toggleCheck(itemId);
    }
}

void ShoppingDesktopModel::edit(const QString &itemId)
{
    if (m_state && m_state->canEdit()) {
        Q_EMIT editRequested(itemId);
    }
}

void ShoppingDesktopModel::remove(const QString &itemId)
{
    if (m_state && m_state->canEdit()) {
        m_state->actions()->deleteItem(itemId);
    }
}

QVariantList ShoppingDesktopModel::itemMenu(const QString &itemId) const
{
    QList<ShoppingItemMenuEntry> entries;
    if (!m_state) {
        return {};
    }
    if (m_state->canCheck()) {
        // The ids given here are the ones runItemMenu compares with, so both must change together.
        entries.append(isChecked(itemId) ? ShoppingItemMenuEntry { .id = u"uncheck"_s, .icon = u"undo"_s }
                                         : ShoppingItemMenuEntry { .id = u"check"_s, .icon = u"check"_s });
    }
    if (m_state->canEdit()) {
        entries.append({ .id = u"edit"_s, .icon = u"edit"_s });
        entries.append({ .id = u"select"_s, .icon = u"check_circle"_s });
        entries.append({ .id = u"delete"_s, .icon = u"delete"_s, .destructive = true });
    }
    return shoppingValueList(entries);
}

QStringList ShoppingDesktopModel::listMenu(const QString &listId) const
{
    QStringList entries { u"rename"_s, u"share"_s };
    const int index = m_lists.indexOf(listId);
    // An id that is not in the pane gets the same short menu as the default list.
    if (index >= 0 && !m_lists.row(index).isDefault) {
        entries << u"default"_s << u"delete"_s;
    }
    return entries;
}

void ShoppingDesktopModel::runItemMenu(const QString &itemId, const QString &entry)
{
    if (entry == u"check"_s || entry == u"uncheck"_s) {
        toggle(itemId);
    } else if (entry == u"edit"_s) {
        edit(itemId);
    } else if (entry == u"select"_s) {
        if (m_state && m_state->canEdit() && m_state->services()) {
            // Adds rather than toggles, so choosing it for a selected row keeps the row selected.
            m_state->services()->selection()->add(itemId);
        }
    } else if (entry == u"delete"_s) {
        remove(itemId);
    }
}

} // namespace bw

#include "moc_shoppingdesktopmodel.cpp"
