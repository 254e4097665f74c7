/*
 * Turns the built-in substitution table into cards, narrowed by either a search text or one
 * category. Each change of search, category or catalogue stores its value first and then calls
 * rebuild(), which computes all cards anew and hands them to the keyed list. Signals to QML follow
 * the rebuild, so a handler that reads the cards finds the new ones.
 */
#include "app/ui/screens/settings/substitutions/substitutionsmodel.h"

#include "app/data/ingredientsubstitutions.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/followcatalogue.h"

#include <QVariantMap>

#include <array>

using namespace Qt::StringLiterals;

namespace bw {

namespace substitutions {

namespace {

// Pairs a category's exact name in the substitution table with its glyph name. The name is also
// the chip's label and the filter value, so a spelling that differs from the entries would leave
// that chip without cards.
struct CategoryGlyph
{
    QStringView category;
    QStringView icon;
};

// The chips' order is this table's.
constexpr std::array categoryGlyphs {
    CategoryGlyph { u"Dairy & Eggs", u"egg_outlined" },
    CategoryGlyph { u"Fats & Oils", u"water_drop_outlined" },
    CategoryGlyph { u"Sweeteners", u"cake_outlined" },
    CategoryGlyph { u"Flour & Grains", u"grass" },
    CategoryGlyph { u"Leavening", u"bubble_chart_outlined" },
    CategoryGlyph { u"Proteins", u"set_meal_outlined" },
    CategoryGlyph { u"Vegetables", u"eco_outlined" },
    CategoryGlyph { u"Herbs & Spices", u"spa_outlined" },
    CategoryGlyph { u"Sauces & Condiments", u"local_dining" },
    CategoryGlyph { u"Liquids", u"local_drink_outlined" },
    CategoryGlyph { u"Nuts & Seeds", u"park_outlined" },
    CategoryGlyph { u"Thickeners", u"science_outlined" },
};

} // namespace

const QStringList &categoryNames()
{
    // Built once, on the first call; the returned reference stays valid for the rest of the
    // program.
    static const QStringList names = [] {
        QStringList list;
        for (const CategoryGlyph &glyph : categoryGlyphs) {
            list.append(glyph.category.toString());
        }
        return list;
    }();
    return names;
}

QString categoryIcon(QStringView category)
{
    for (const CategoryGlyph &glyph : categoryGlyphs) {
        if (glyph.category == category) {
            return glyph.icon.toString();
        }
    }
    return u"restaurant_outlined"_s;
}

} // namespace substitutions

// The card list is created with the model as its parent and stays the same object for the model's
// life, which is why the cards property can be constant.
IngredientSubstitutionsModel::IngredientSubstitutionsModel(QObject *parent) : QObject(parent), m_cards(new SubstitutionCards(this))
{
}

IngredientSubstitutionsModel::~IngredientSubstitutionsModel() = default;

Catalogue *IngredientSubstitutionsModel::catalogue() const
{
    return m_catalogue;
}

void IngredientSubstitutionsModel::setCatalogue(Catalogue *catalogue)
{
    // The subtitles are stored in the cards as finished text, so a new language means building
    // them again; the chips are made on each read and need only the signal.
    followCatalogue(m_catalogue, catalogue, this, [this] {
        rebuild();
        Q_EMIT textsChanged();
    });
}

QString IngredientSubstitutionsModel::initialQuery() const
{
    return m_initialQuery;
}

void IngredientSubstitutionsModel::setInitialQuery(const QString &query)
{
    // An empty query on a fresh model equals the initial value and stops here; the cards then come
    // from the rebuild that setting the catalogue brings.
    if (query == m_initialQuery) {
        return;
    }
    m_initialQuery = query;
    // Opening with a query is a search of it; without one the whole table shows.
    search(query);
}

QString IngredientSubstitutionsModel::searchText() const
{
    return m_searchText;
}

bool IngredientSubstitutionsModel::showsChips() const
{
    return m_searchText.isEmpty();
}

QString IngredientSubstitutionsModel::selectedCategory() const
{
    return m_category;
}

QVariantList IngredientSubstitutionsModel::chips() const
{
    QVariantList chips;
    // The empty category is what chooseCategory() takes as "no filter". Its label alone is
    // translated; the others show the table's own names.
    chips.append(QVariantMap { { u"category"_s, QString() }, { u"label"_s, m_catalogue ? m_catalogue->texts().substitutionsAll() : QString() } });
    for (const QString &name : substitutions::categoryNames()) {
        chips.append(QVariantMap { { u"category"_s, name }, { u"label"_s, name } });
    }
    return chips;
}

TypedRowsModel *IngredientSubstitutionsModel::cards() const
{
    return m_cards;
}

bool IngredientSubstitutionsModel::isEmpty() const
{
    return m_cards->count() == 0;
}

const QList<SubstitutionCard> &IngredientSubstitutionsModel::shown() const
{
    return m_cards->rows();
}

void IngredientSubstitutionsModel::search(const QString &text)
{
    m_searchText = text;
    // Must be cleared before the rebuild, because a category left in place would win over the new
    // text.
    m_category.clear();
    rebuild();
    Q_EMIT searchChanged();
}

void IngredientSubstitutionsModel::chooseCategory(const QString &category)
{
    // The search text is left alone; while a category is set rebuild() ignores it, and choosing
    // the empty category brings its results back.
    m_category = category;
    rebuild();
    Q_EMIT searchChanged();
}

void IngredientSubstitutionsModel::rebuild()
{
    QList<IngredientSubEntry> entries;
    if (!m_category.isEmpty()) {
        for (const IngredientSubEntry &entry : ingredientSubstitutions()) {
            // Compared exactly, case included.
            if (entry.category == m_category) {
                entries.append(entry);
            }
        }
    } else {
        entries = searchSubstitutions(m_searchText);
    }
    QList<SubstitutionCard> cards;
    cards.reserve(entries.size());
    for (const IngredientSubEntry &entry : entries) {
        QVariantList substitutes;
        for (const IngredientSub &sub : entry.substitutes) {
            substitutes.append(QVariantMap { { u"name"_s, sub.name }, { u"ratio"_s, sub.ratio }, { u"note"_s, sub.note } });
        }
        // The ingredient doubles as the key by which the list recognises a card across rebuilds,
        // so each entry needs an ingredient name of its own.
        cards.append({ .key = entry.ingredient,
            .ingredient = entry.ingredient,
            .category = entry.category,
            .icon = substitutions::categoryIcon(entry.category),
            .subtitle = m_catalogue ? m_catalogue->texts().substitutionsCount(int(entry.substitutes.size()), entry.category) : QString(),
            .substitutes = substitutes });
    }
    // Taken before setRows(), as isEmpty() reads the live list. The signal is sent only when
    // emptiness flips: going from 12 cards to 3 is silent here, going from 3 to 0 is announced.
    const bool wasEmpty = isEmpty();
    m_cards->setRows(cards);
    if (wasEmpty != isEmpty()) {
        Q_EMIT cardsChanged();
    }
}

} // namespace bw

#include "moc_substitutionsmodel.cpp"
