/*
 * Backs a sheet of ingredient packs in which foods are ticked and then added to the pantry
 * together. The ticked foods are kept as texts in m_selection, while the packs and what is already
 * held are looked up afresh whenever they are needed. redraw() turns both into rows, the toggles
 * change the selection and ask for a new drawing, and add() hands the selection to the pantry in
 * one of two modes.
 */
#include "app/ui/screens/pantry/commoningredientssheetmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/pantrynotifier.h"
#include "app/services/pantry/pantrystate.h"
#include "app/ui/widgets/appsnackbar.h"

#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

QVariantList PackRow::chipList() const
{
    QVariantList list;
    list.reserve(chips.size());
    for (const PackChip &chip : chips) {
        list.append(QVariant::fromValue(chip));
    }
    return list;
}

// Reduces a catalogue language to its bare code, "pt_BR" to "pt". A tag that QLocale does not know
// becomes the C locale and is handed back unchanged.
QString packLanguageOf(const QString &catalogueLanguage)
{
    const QLocale locale(catalogueLanguage);
    return locale.language() == QLocale::C ? catalogueLanguage : QLocale::languageToCode(locale.language());
}

namespace {

QString packTitle(const AppLocalizations &texts, IngredientPackId pack)
{
    switch (pack) {
    case IngredientPackId::Baking:
        return texts.pantryPackBaking();
    case IngredientPackId::Spices:
        return texts.pantryPackSpices();
    case IngredientPackId::Herbs:
        return texts.pantryPackHerbs();
    case IngredientPackId::Oils:
        return texts.pantryPackOils();
    case IngredientPackId::Sauces:
        return texts.pantryPackSauces();
    case IngredientPackId::Grains:
        return texts.pantryPackGrains();
    case IngredientPackId::Canned:
        return texts.pantryPackCanned();
    case IngredientPackId::Fridge:
        return texts.pantryPackFridge();
    case IngredientPackId::Fresh:
        return texts.pantryPackFresh();
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new pack lacks a title.
    return {};
}

// "IngredientPackId.baking" gives "baking".
QString packKey(IngredientPackId pack)
{
    const QString text = ingredientPackIdText(pack);
    // Without a dot indexOf() gives -1, so the cut starts at 0 and the whole text is kept.
    return text.mid(text.indexOf(u'.') + 1);
}

} // namespace

CommonIngredientsSheetModel::CommonIngredientsSheetModel(QObject *parent) : PantryViewModel(parent)
{
}

bool CommonIngredientsSheetModel::alwaysHave() const
{
    return m_alwaysHave;
}

void CommonIngredientsSheetModel::setAlwaysHave(bool alwaysHave)
{
    // Switching the mode leaves the ticks as they are.
    if (m_alwaysHave != alwaysHave) {
        m_alwaysHave = alwaysHave;
        draw();
    }
}

QString CommonIngredientsSheetModel::modeHint() const
{
    return m_alwaysHave ? texts().pantryCommonAlwaysHint() : texts().pantryCommonNowHint();
}

PackRowsModel *CommonIngredientsSheetModel::packs()
{
    return &m_packs;
}

QStringList CommonIngredientsSheetModel::selection() const
{
    return m_selection;
}

QString CommonIngredientsSheetModel::addLabel() const
{
    return texts().pantryCommonAddCount(int(m_selection.size()));
}

bool CommonIngredientsSheetModel::held(const QString &text) const
{
    // Without services or a pantry state nothing counts as held, so every chip can be ticked.
    const pantry::PantryState *state = services() ? services()->shown() : nullptr;
    return state && state->holdsFood(text);
}

QList<CommonIngredientsSheetModel::Pack> CommonIngredientsSheetModel::packsShown() const
{
    // Falls back to English while there are no services.
    const QString language = packLanguageOf(services() ? services()->catalogue().language() : u"en"_s);
    QList<Pack> packs;
    for (const IngredientPackId pack : ingredientPackIds()) {
        packs.append({ pack, packKey(pack), ingredientPackItems(pack, language) });
    }
    return packs;
}

void CommonIngredientsSheetModel::redraw()
{
    QList<PackRow> rows;
    for (const Pack &pack : packsShown()) {
        PackRow row { .key = pack.key, .title = packTitle(texts(), pack.id), .chips = {}, .selectLabel = {} };
        bool anyOpen = false;
        bool allTicked = true;
        for (const QString &item : pack.items) {
            const bool isHeld = held(item);
            const bool ticked = isHeld || m_selection.contains(item);
            row.chips.append({ .text = item, .held = isHeld, .ticked = ticked });
            // Held chips look ticked but have no say in the label. With one food held, one ticked
            // and one open the label offers to select all; once the open one is ticked it offers
            // to select none. A pack held entirely gets no label.
            if (!isHeld) {
                anyOpen = true;
                allTicked = allTicked && ticked;
            }
        }
        if (anyOpen) {
            row.selectLabel = allTicked ? texts().pantryCommonSelectNone() : texts().pantryCommonSelectAll();
        }
        rows.append(row);
    }
    m_packs.setRows(rows);
}

void CommonIngredientsSheetModel::toggle(const QString &text)
{
    if (held(text)) {
        return;
    }
    // removeOne() reports whether the text was there, so one call both tests and unticks. New
    // ticks go to the end, which keeps the selection in the order of ticking.
    if (!m_selection.removeOne(text)) {
        m_selection.append(text);
    }
    draw();
}

void CommonIngredientsSheetModel::toggleAll(const QString &packId)
{
    for (const Pack &pack : packsShown()) {
        if (pack.key != packId) {
            continue;
        }
        QStringList open;
        for (const QString &item : pack.items) {
            if (!held(item)) {
                open.append(item);
            }
        }
        // The same rule as the label in redraw(), so the button does what it says. With four open
        // foods, two of them ticked, the first press ticks the other two and the next unticks all
        // four.
        const bool allTicked = std::all_of(open.cbegin(), open.cend(), [this](const QString &item) { return m_selection.contains(item); });
        for (const QString &item : std::as_const(open)) {
            if (allTicked) {
                // Removes this pack's open foods one by one, so ticks in other packs stay.
                m_selection.removeOne(item);
            } else if (!m_selection.contains(item)) {
                // The test before this keeps a food from being listed twice, which would raise the
                // count in addLabel() and survive a single removeOne().
                m_selection.append(item);
            }
        }
        draw();
        return;
    }
}

void CommonIngredientsSheetModel::add()
{
    if (!services() || m_selection.isEmpty()) {
        return;
    }
    // The foods and their count are taken now, so the banner names the number handed over even if
    // the selection changes later.
    const QStringList foods = m_selection;
    PantryNotifier &state = services()->state();
    // The local hides the method of the same name, hence this->. As a QPointer it lets the
    // callback notice that the services are gone, in which case the banner is skipped but the
    // sheet is still asked to close.
    QPointer<PantryServices> services = this->services();
    const auto done = [this, services, count = int(foods.size())] {
        if (services) {
            services->snackbar().info(services->texts().pantryCommonAdded(count), addedBannerMillis);
        }
        Q_EMIT closeRequested();
    };
    // The mode is read when adding, not when ticking, so it applies to the whole selection.
    if (m_alwaysHave) {
        change(state.addBasics(foods), u"Adding the common ingredients as basics"_s, done);
    } else {
        change(state.addAll(foods), u"Adding the common ingredients"_s, done);
    }
}

} // namespace bw
