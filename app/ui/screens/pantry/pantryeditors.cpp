/*
 * Implements the view models behind the pantry's controls: quick add, the items on hand, the
 * basics and the items past their shelf life. Data flows one way: redraw() reads the pantry that
 * the services show and copies it into members, and the getters serve those copies to QML until
 * the next drawing. The user's actions start an operation on the pantry's state and hand it to
 * change(), without touching the copies. What an action did becomes visible when the state reports
 * a change and the base class draws again.
 */
#include "app/ui/screens/pantry/pantryeditors.h"

#include "app/l10n/applocalizations.h"
#include "app/platform/clock.h"
#include "app/providers/pantrynotifier.h"
#include "app/services/pantry/ingredientkey.h"
#include "app/services/pantry/pantryshelflife.h"
#include "app/services/pantry/pantrystate.h"
#include "app/ui/widgets/appsnackbar.h"

#include <QRegularExpression>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace bw {

// For example "Eggs, , milk;\r\nRice" gives "Eggs", "milk" and "Rice": the blank between the
// commas and the empty pieces around the line break fall away. Duplicates are kept.
QStringList quickAddPieces(const QString &text)
{
    static const QRegularExpression separators(u"[,;\\r\\n]"_s);
    QStringList pieces;
    for (const QString &piece : text.split(separators)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty()) {
            pieces.append(trimmed);
        }
    }
    return pieces;
}

namespace {

// Both the age label and the due flag come from the one now passed in, so a row cannot call itself
// fresh in one field and overdue in the other. The name doubles as the row's key, and the tip
// names the opposite of the item's present state.
PantryItemRow itemRow(const AppLocalizations &texts, const pantry::PantryEntry &entry, const QDateTime &now)
{
    return { .key = entry.name,
        .name = entry.name,
        .ageLabel = pantry::pantryAgeLabel(texts, entry, now),
        .due = entry.isDue(now),
        .frozen = entry.frozen,
        .freezerTip = entry.frozen ? texts.pantryTakeOutOfFreezer() : texts.pantryMoveToFreezer() };
}

} // namespace

QStringList PantryQuickAddModel::chips() const
{
    return m_chips;
}

void PantryQuickAddModel::redraw()
{
    QStringList chips;
    const pantry::PantryState *state = services()->shown();
    // Null when the services were made without a source of recent foods; the chips are then empty,
    // as they are while no pantry is shown.
    ObservableState<QStringList> *recent = services()->recentlyBought();
    if (state && recent && recent->value()) {
        for (const QString &name : *recent->value()) {
            // Counts the chips accepted so far, not the names looked at: of 15 recent names with 4
            // already held, 11 become chips.
            if (chips.size() == recentlyBoughtChipLimit) {
                break;
            }
            // A name that yields no phrase cannot be compared with the pantry, so it stays on
            // offer.
            const std::optional<pantry::FoodPhrase> phrase = pantry::pantryPhraseFor(name);
            if (phrase && state->matcher().hasFood(*phrase)) {
                continue;
            }
            chips.append(name);
        }
    }
    m_chips = chips;
}

void PantryQuickAddModel::submit(const QString &text)
{
    const QStringList pieces = quickAddPieces(text);
    if (pieces.isEmpty() || !services()) {
        return;
    }
    // All pieces go in as one change, so a failure gives one banner and submitted() is not
    // emitted, which leaves the typed text in the field. The lambda may capture this because the
    // base runs it only while the model exists.
    change(services()->state().addAll(pieces), u"Adding "_s + pieces.join(u", "), [this] { Q_EMIT submitted(); });
}

void PantryQuickAddModel::addChip(const QString &name)
{
    if (services()) {
        change(services()->state().add(name), u"Adding "_s + name);
    }
}

void PantryQuickAddModel::addAllChips()
{
    if (services() && !m_chips.isEmpty()) {
        change(services()->state().addAll(m_chips), u"Adding the recently bought foods"_s);
    }
}

PantryOnHandModel::PantryOnHandModel(QObject *parent) : PantryViewModel(parent)
{
}

bool PantryOnHandModel::searchable() const
{
    return m_searchable;
}

void PantryOnHandModel::setSearchable(bool searchable)
{
    if (m_searchable != searchable) {
        m_searchable = searchable;
        // The rows do not depend on this flag; drawing again is what emits drawn(), the notify
        // signal of showSearch.
        draw();
    }
}

QString PantryOnHandModel::search() const
{
    return m_search;
}

void PantryOnHandModel::setSearch(const QString &search)
{
    if (m_search != search) {
        m_search = search;
        draw();
    }
}

// Tests the count of all items rather than of the rows left by the search, so the field does not
// vanish while the user types: with 13 items and one match it stays.
bool PantryOnHandModel::showSearch() const
{
    return m_searchable && m_itemCount >= searchFrom;
}

int PantryOnHandModel::itemCount() const
{
    return m_itemCount;
}

QString PantryOnHandModel::header() const
{
    return texts().pantryNowTitle() + u" ("_s + QString::number(m_itemCount) + u')';
}

// The same object for the model's whole life, which is why the property is CONSTANT; a drawing
// replaces the rows inside it.
PantryItemRowsModel *PantryOnHandModel::items()
{
    return &m_items;
}

PantryItemRowsModel *PantryOnHandModel::frozenItems()
{
    return &m_frozenItems;
}

bool PantryOnHandModel::hasFrozen() const
{
    return m_frozenItems.count() > 0;
}

QString PantryOnHandModel::clearMessage() const
{
    return texts().pantryClearNowMessage(m_itemCount);
}

void PantryOnHandModel::redraw()
{
    QList<PantryItemRow> rows;
    QList<PantryItemRow> frozen;
    const pantry::PantryState *state = services()->shown();
    // Counted before the search is applied, since the header, the clear question and showSearch
    // speak of the whole pantry.
    m_itemCount = state ? int(state->entries().size()) : 0;
    if (state) {
        const QDateTime now = services()->clock().nowLocal();
        // The comparison below is case-sensitive and the store keeps names in lower case, so the
        // search is lowered too: " Egg " becomes "egg" and finds "eggs" and "eggplant".
        const QString filter = m_search.trimmed().toLower();
        for (const pantry::PantryEntry &entry : state->entries()) {
            if (filter.isEmpty() || entry.name.contains(filter)) {
                (entry.frozen ? frozen : rows).append(itemRow(texts(), entry, now));
            }
        }
    }
    // Reached without a pantry as well, so that both lists are emptied while it loads or after a
    // failed read.
    m_items.setRows(rows);
    m_frozenItems.setRows(frozen);
}

// Takes the present frozen flag from the pantry, not from the row on screen, and asks for its
// opposite. A name that is no longer on hand changes nothing.
void PantryOnHandModel::toggleFrozen(const QString &name)
{
    const pantry::PantryState *state = services() ? services()->shown() : nullptr;
    if (!state) {
        return;
    }
    for (const pantry::PantryEntry &entry : state->entries()) {
        if (entry.name == name) {
            change(services()->state().setFrozen(name, !entry.frozen), (entry.frozen ? u"Thawing "_s : u"Freezing "_s) + name);
            return;
        }
    }
}

void PantryOnHandModel::moveToBasics(const QString &name)
{
    if (!services()) {
        return;
    }
    // Held weakly and apart from the model, because the model may be given other services while
    // the change runs; the message then still goes to the services that made the change, in the
    // language they have at that moment.
    QPointer<PantryServices> services = this->services();
    change(services->state().moveToBasics(name), u"Moving "_s + name + u" to the basics"_s, [services, name] {
        if (services) {
            services->snackbar().info(services->texts().pantryMovedToAlwaysHave(name));
        }
    });
}

void PantryOnHandModel::remove(const QString &name)
{
    if (services()) {
        change(services()->state().remove(name), u"Removing "_s + name);
    }
}

// Works on the whole pantry whatever the search shows: items hidden by the search go too, and a
// search without matches does not block it.
void PantryOnHandModel::clearAll()
{
    if (services() && m_itemCount > 0) {
        change(services()->state().clear(), u"Clearing the items on hand"_s);
    }
}

QStringList PantryBasicsModel::basics() const
{
    return m_basics;
}

void PantryBasicsModel::redraw()
{
    const pantry::PantryState *state = services()->shown();
    m_basics = state ? state->basics() : QStringList();
}

// Unlike the quick-add field this does not split the text: "salt, pepper" is handed on as one
// basic.
void PantryBasicsModel::submit(const QString &text)
{
    const QString basic = text.trimmed();
    if (basic.isEmpty() || !services()) {
        return;
    }
    change(services()->state().addBasic(basic), u"Adding the basic "_s + basic, [this] { Q_EMIT submitted(); });
}

void PantryBasicsModel::remove(const QString &basic)
{
    if (services()) {
        change(services()->state().removeBasic(basic), u"Removing the basic "_s + basic);
    }
}

QVariantList PantryBasicsModel::menuEntries() const
{
    // The id is what the view passes back to trigger(), so both must use the same constant.
    return { QVariantMap { { u"id"_s, moveToPantryAction.toString() }, { u"label"_s, texts().pantryMoveToNow() }, { u"icon"_s, u"kitchen"_s } } };
}

void PantryBasicsModel::trigger(const QString &actionId, const QString &basic)
{
    if (services() && actionId == moveToPantryAction) {
        change(services()->state().moveBasicToPantry(basic), u"Moving the basic "_s + basic + u" to the items on hand"_s);
    }
}

PantryStillHaveModel::PantryStillHaveModel(QObject *parent) : PantryViewModel(parent)
{
}

// Counts the rows of the last drawing, so it is false before the first one and while no pantry is
// shown.
bool PantryStillHaveModel::hasDue() const
{
    return m_items.count() > 0;
}

PantryItemRowsModel *PantryStillHaveModel::items()
{
    return &m_items;
}

void PantryStillHaveModel::redraw()
{
    QList<PantryItemRow> rows;
    if (const pantry::PantryState *state = services()->shown()) {
        const QDateTime now = services()->clock().nowLocal();
        // The same now picks the due items and labels them, so what is listed also carries the due
        // flag's view of that moment.
        for (const pantry::PantryEntry &entry : state->dueAt(now)) {
            rows.append(itemRow(texts(), entry, now));
        }
    }
    m_items.setRows(rows);
}

void PantryStillHaveModel::removeListed()
{
    // The names come from the rows drawn, not from a new question to the pantry, so an item that
    // passed its shelf life since the drawing is not removed unseen.
    QStringList names;
    for (const PantryItemRow &row : m_items.rows()) {
        names.append(row.name);
    }
    if (services() && !names.isEmpty()) {
        change(services()->state().removeAll(names), u"Removing the items past their shelf life"_s);
    }
}

void PantryStillHaveModel::keep(const QString &name)
{
    if (services()) {
        change(services()->state().keep({ name }), u"Keeping "_s + name);
    }
}

void PantryStillHaveModel::remove(const QString &name)
{
    if (services()) {
        change(services()->state().remove(name), u"Removing "_s + name);
    }
}

} // namespace bw
