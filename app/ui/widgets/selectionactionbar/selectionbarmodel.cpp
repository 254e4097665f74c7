/*
 * Holds the current selection bar and serves it to QML as plain maps, while the callbacks stay on
 * this side. A bar arrives either ready-made through setBar or as QML maps through describe, which
 * builds callbacks that emit signals and then calls setBar. QML hands a tap back as an index into
 * the list it showed, and the matching run method calls that entry's callback.
 */
#include "app/ui/widgets/selectionactionbar/selectionbarmodel.h"

#include "app/utils/text/textutils.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The callback is left out; an entry is run by its position, so the lists given to QML must keep
// the order of the lists run reads.
QVariantMap toMap(const SelectionAction &action)
{
    return { { u"icon"_s, action.icon }, { u"label"_s, action.label }, { u"destructive"_s, action.destructive } };
}

QVariantList toList(const QList<SelectionAction> &actions)
{
    QVariantList list;
    list.reserve(actions.size());
    for (const SelectionAction &action : actions) {
        list.append(toMap(action));
    }
    return list;
}

void run(const QList<SelectionAction> &actions, int index)
{
    // An index outside the list, such as one from a bar that has since become shorter, is ignored,
    // as is an action without a callback.
    if (index >= 0 && index < actions.size() && actions[index].onTap) {
        // The action may publish a new bar, which replaces the list it came from.
        const std::function<void()> tap = actions[index].onTap;
        tap();
    }
}

} // namespace

SelectionBarModel::SelectionBarModel(QObject *parent) : QObject(parent)
{
}

void SelectionBarModel::setBar(SelectionActionBar bar)
{
    // Both derived lists are rebuilt before the signal, so that whoever reads them on barChanged
    // gets the new bar's entries and indices match.
    m_bar = std::move(bar);
    m_narrow = narrowSelectionLayout(m_bar);
    m_wide = wideSelectionItems(m_bar);
    Q_EMIT barChanged();
}

const SelectionActionBar &SelectionBarModel::bar() const
{
    return m_bar;
}

SelectionAction SelectionBarModel::fromMap(const QVariantMap &map)
{
    const QString label = map.value(u"label"_s).toString();
    const QVariant given = map.value(u"action"_s);
    // An action described without an id reports -1; an id of 0 is kept as a real one.
    const int action = given.isValid() ? given.toInt() : -1;
    // Label and id are captured by value, so the callback no longer needs the map or the bar it
    // came from. It does hold this model's address.
    return { .icon = map.value(u"icon"_s).toString(),
        .label = label,
        .onTap =
            [this, label, action] {
                // A screen's answer may withdraw the bar, and this model with it.
                const QPointer<SelectionBarModel> alive(this);
                Q_EMIT actionTriggered(action);
                // The first signal's receivers may have deleted the model, and emitting from it
                // again would then touch freed memory.
                if (alive) {
                    Q_EMIT triggered(label);
                }
            },
        .destructive = map.value(u"destructive"_s).toBool() };
}

void SelectionBarModel::describe(const QVariantList &actions, const QVariantMap &trailing, const QVariantList &overflow, int selectedCount, bool clearable)
{
    SelectionActionBar bar;
    for (const QVariant &action : actions) {
        bar.actions.append(fromMap(action.toMap()));
    }
    for (const QVariant &action : overflow) {
        bar.overflowActions.append(fromMap(action.toMap()));
    }
    bar.trailingAction = fromMap(trailing);
    // Zero is a count like any other; only a negative number means that none is given, and
    // selectedCount hands that back as -1.
    if (selectedCount >= 0) {
        bar.selectedCount = selectedCount;
    }
    // The callback's presence is itself the flag: isClearable tests whether onClear is set, so it
    // stays empty when clearing is not offered.
    if (clearable) {
        bar.onClear = [this] { Q_EMIT cleared(); };
    }
    setBar(std::move(bar));
}

QVariantList SelectionBarModel::cells() const
{
    return toList(m_narrow.cells);
}

QVariantList SelectionBarModel::moreActions() const
{
    return toList(m_narrow.more);
}

QVariantList SelectionBarModel::wideItems() const
{
    return toList(m_wide);
}

QVariantMap SelectionBarModel::trailing() const
{
    return toMap(m_bar.trailingAction);
}

int SelectionBarModel::selectedCount() const
{
    return m_bar.selectedCount.value_or(-1);
}

bool SelectionBarModel::isClearable() const
{
    return static_cast<bool>(m_bar.onClear);
}

void SelectionBarModel::runCell(int index) const
{
    run(m_narrow.cells, index);
}

void SelectionBarModel::runMore(int index) const
{
    run(m_narrow.more, index);
}

void SelectionBarModel::runWide(int index) const
{
    run(m_wide, index);
}

void SelectionBarModel::runTrailing() const
{
    // Runs a copy, as run does: the callback may replace the bar, which would destroy the stored
    // function and its captured label while it is still executing.
    if (const std::function<void()> tap = m_bar.trailingAction.onTap) {
        tap();
    }
}

void SelectionBarModel::clear() const
{
    if (const std::function<void()> clear = m_bar.onClear) {
        clear();
    }
}

QString SelectionBarModel::clearTooltip(const QString &text, const QString &key) const
{
    return withShortcut(text, key);
}

} // namespace bw

#include "moc_selectionbarmodel.cpp"
