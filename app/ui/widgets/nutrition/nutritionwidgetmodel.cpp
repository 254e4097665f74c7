/*
 * Holds the inputs of a nutrition panel and keeps the texts, rows and colours derived from them
 * ready for QML. Setters store an input, rebuild the derived members in update and then emit the
 * one changed signal that the properties share. The rebuild parses the JSON and servings text,
 * picks the values for the chosen form, and passes them through the nutrition functions to get
 * rows and legend. The donut's geometry is the exception: it is worked out from the current values
 * each time it is read.
 */
#include "app/ui/widgets/nutrition/nutritionwidgetmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/l10n/followcatalogue.h"
#include "app/providers/appsettings.h"
#include "app/theme/qtcolor.h"
#include "app/ui/widgets/nutrition/nutrientcatalogue.h"
#include "app/ui/widgets/nutrition/nutritionpanel.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

QString wholeText(double value)
{
    // The cast to an integer keeps large values out of the exponent form QString::number may
    // choose for a double.
    return QString::number(static_cast<qint64>(std::round(value)));
}

} // namespace

namespace nutrition {

QVariantList factRowMaps(const QList<nutrition::FactRow> &rows)
{
    QVariantList maps;
    for (const nutrition::FactRow &row : rows) {
        // The keys are what the QML side reads by name, so renaming one breaks the table without a
        // compile error. hasBar is separate because barFill is 0 both for no bar and for an empty
        // one.
        maps.append(QVariantMap {
            { u"label"_s, row.label },
            { u"amount"_s, row.amount },
            { u"percent"_s, row.percent },
            { u"indented"_s, row.indented },
            { u"divider"_s, row.divider },
            { u"hasBar"_s, row.barFill.has_value() },
            { u"barFill"_s, row.barFill.value_or(0) },
            { u"barColor"_s, toQColor(row.barColor) },
            { u"emphasized"_s, row.emphasized },
        });
    }
    return maps;
}

} // namespace nutrition

NutritionWidgetModel::NutritionWidgetModel(QObject *parent) : QObject(parent)
{
    // No catalogue is set yet, so this takes update's early return and leaves the model blank.
    update();
}

NutritionWidgetModel::~NutritionWidgetModel() = default;

// Shared by the plain setters. An equal value stops here, which spares the rebuild and keeps
// bindings from signalling in circles. The rebuild comes before the signal because handlers read
// the derived members at once.
template<typename T>
void NutritionWidgetModel::set(T &field, const T &value)
{
    if (field == value) {
        return;
    }
    field = value;
    update();
    Q_EMIT changed();
}

QString NutritionWidgetModel::nutritionJson() const
{
    return m_json;
}

void NutritionWidgetModel::setNutritionJson(const QString &json)
{
    set(m_json, json);
}

QString NutritionWidgetModel::servings() const
{
    return m_servings;
}

void NutritionWidgetModel::setServings(const QString &servings)
{
    set(m_servings, servings);
}

double NutritionWidgetModel::scale() const
{
    return m_scale;
}

void NutritionWidgetModel::setScale(double scale)
{
    set(m_scale, scale);
}

QString NutritionWidgetModel::chartStyle() const
{
    return m_chartStyle;
}

void NutritionWidgetModel::setChartStyle(const QString &style)
{
    set(m_chartStyle, style);
}

QString NutritionWidgetModel::palette() const
{
    return m_palette;
}

void NutritionWidgetModel::setPalette(const QString &palette)
{
    set(m_palette, palette);
}

QStringList NutritionWidgetModel::enabledNutrients() const
{
    return m_enabled;
}

void NutritionWidgetModel::setEnabledNutrients(const QStringList &keys)
{
    set(m_enabled, keys);
}

Catalogue *NutritionWidgetModel::catalogue() const
{
    return m_catalogue;
}

void NutritionWidgetModel::setCatalogue(Catalogue *catalogue)
{
    // The catalogue goes through followCatalogue instead of set, so the callback repeats set's
    // order: rebuild first, then signal.
    const auto retext = [this] {
        update();
        Q_EMIT changed();
    };
    followCatalogue(m_catalogue, catalogue, this, retext);
}

QColor NutritionWidgetModel::primaryColor() const
{
    return m_primary;
}

void NutritionWidgetModel::setPrimaryColor(const QColor &color)
{
    set(m_primary, color);
}

QColor NutritionWidgetModel::errorColor() const
{
    return m_error;
}

void NutritionWidgetModel::setErrorColor(const QColor &color)
{
    set(m_error, color);
}

bool NutritionWidgetModel::perServing() const
{
    return m_perServing;
}

void NutritionWidgetModel::setPerServing(bool perServing)
{
    set(m_perServing, perServing);
}

// Rebuilds the derived members from scratch. Order matters: m_nutrition and m_servingsCount must
// be in place before showsToggle is asked, and m_values before the rows, legend and calorie texts
// are made from it.
void NutritionWidgetModel::update()
{
    // Cleared first so that each early return below leaves isEmpty true.
    m_nutrition.reset();
    // The QPointer turns null when the catalogue is destroyed, so this can be true again after
    // texts were shown.
    if (!m_catalogue) {
        // Nothing shows until the catalogue is given.
        m_values = {};
        m_servingsLabel.clear();
        m_kcalLine.clear();
        m_legend.clear();
        m_mainRows.clear();
        m_moreRows.clear();
        m_caloriesLabel.clear();
        m_moreLabel.clear();
        m_caloriesText.clear();
        return;
    }
    const AppLocalizations &catalogue = m_catalogue->texts();
    if (!m_json.isEmpty()) {
        // Text that cannot be read and a record with nothing to show end alike: m_nutrition stays
        // unset.
        if (NutritionJsonRead read = readNutritionJson(m_json); read.value && read.value->isNotEmpty()) {
            m_nutrition = std::move(read.value);
        }
    }
    m_servingsCount = m_servings.isEmpty() ? std::nullopt : servingsCountOf(m_servings);
    m_servingsLabel.clear();
    m_kcalLine.clear();
    m_legend.clear();
    m_mainRows.clear();
    m_moreRows.clear();
    // The two labels and the calorie colour are set before the empty check, so they follow
    // language and palette even without nutrition.
    m_caloriesLabel = catalogue.nutrientCalories();
    m_moreLabel = nutrition::moreLabel(catalogue);
    const NutritionPalette palette = memberNamed<NutritionPalette>(m_palette).value_or(AppSettings {}.nutritionPalette);
    const nutrition::NutritionColors colors = nutrition::nutritionColors(palette);
    m_caloriesColor = toQColor(colors.calories);
    if (!m_nutrition) {
        m_values = {};
        m_caloriesText = u"0"_s;
        return;
    }
    // Without a choice of servings the header reads "Total Recipe", so the values are the whole
    // recipe's: a stored total for several servings is not divided by a count the recipe no longer
    // names, and one serving of "1" is the whole anyway.
    const bool perServing = showsToggle() && m_perServing;
    m_values = nutrition::displayedValues(*m_nutrition, m_servingsCount, m_scale, perServing);
    // The label counts the scaled servings, but showsToggle looks at the unscaled count: 2
    // servings at scale 0.5 are labelled as 1 and still offer the toggle.
    if (const std::optional<qint64> effective = nutrition::effectiveServings(m_servingsCount, m_scale); effective && showsToggle()) {
        m_servingsLabel = catalogue.nutritionServings(static_cast<int>(*effective));
    }
    const std::optional<double> calories = m_values.value(NutritionData::Calories);
    // Missing calories read as 0 here; hasCalories is what tells them from a stored 0.
    m_caloriesText = wholeText(calories.value_or(0));
    // The line names the form not on show, the total beside one serving and one serving beside the
    // total. It also needs calories in the displayed values, so it never stands under a made-up 0.
    if (const std::optional<qint64> other = nutrition::otherFormCalories(*m_nutrition, m_servingsCount, m_scale, perServing); other && calories) {
        m_kcalLine = perServing ? catalogue.nutritionKcalTotal(static_cast<int>(*other)) : catalogue.nutritionKcalPerServing(static_cast<int>(*other));
    }

    const Argb primary = argbOf(m_primary);
    const bool bars = isBars();
    // The bar flag is passed twice, for including the macros and for giving the rows colours. In
    // the donut view the legend carries the macros, so the rows leave them out.
    const nutrition::NutritionFacts facts = nutrition::nutritionFacts(m_values, m_enabled, bars, bars, colors, primary, catalogue);
    m_mainRows = nutrition::factRowMaps(nutrition::factRows(facts.macronutrients, true, bars, primary, argbOf(m_error)));
    m_moreRows = nutrition::factRowMaps(nutrition::factRows(facts.others, true, bars, primary, argbOf(m_error)));

    const nutrition::MacroShares shares = nutrition::macroShares(m_values);
    const struct
    {
        QString name;
        NutritionData::Nutrient nutrient;
        double share;
        Argb color;
    } legendRows[] = {
        { catalogue.nutrientCarbs(), NutritionData::Carbohydrates, shares.carbs, colors.carbs },
        { catalogue.nutrientFat(), NutritionData::Fat, shares.fat, colors.fat },
        { catalogue.nutrientProtein(), NutritionData::Protein, shares.protein, colors.protein },
    };
    // A macro without a value still gets its legend entry, with an amount of 0 and a share of 0%.
    for (const auto &row : legendRows) {
        // The QString wrappers matter where string concatenation yields a QStringBuilder proxy,
        // which a QVariant could not take as text.
        m_legend.append(QVariantMap {
            { u"name"_s, row.name },
            { u"amount"_s, QString(nutrition::formatNutrientAmount(m_values.value(row.nutrient).value_or(0)) + u" g"_s) },
            { u"share"_s, QString(wholeText(row.share * 100) + u'%') },
            { u"color"_s, toQColor(row.color) },
        });
    }
}

bool NutritionWidgetModel::isEmpty() const
{
    return !m_nutrition.has_value();
}

bool NutritionWidgetModel::showsToggle() const
{
    // Uses members that update fills, so inside update it is valid only after both are set. A
    // count of 1 gives no toggle, since one serving is the whole recipe.
    return m_nutrition && m_servingsCount && *m_servingsCount > 1;
}

QString NutritionWidgetModel::servingsLabel() const
{
    return m_servingsLabel;
}

bool NutritionWidgetModel::isDonut() const
{
    // Defined as the opposite of isBars, so exactly one of the two views is on.
    return !isBars();
}

QString NutritionWidgetModel::caloriesText() const
{
    return m_caloriesText;
}

bool NutritionWidgetModel::hasCalories() const
{
    return m_values.value(NutritionData::Calories).has_value();
}

QString NutritionWidgetModel::caloriesLabel() const
{
    return m_caloriesLabel;
}

QColor NutritionWidgetModel::caloriesColor() const
{
    return m_caloriesColor;
}

QString NutritionWidgetModel::kcalLine() const
{
    return m_kcalLine;
}

QVariantList NutritionWidgetModel::legend() const
{
    return m_legend;
}

QVariantList NutritionWidgetModel::mainRows() const
{
    return m_mainRows;
}

QVariantList NutritionWidgetModel::moreRows() const
{
    return m_moreRows;
}

QString NutritionWidgetModel::moreLabel() const
{
    return m_moreLabel;
}

bool NutritionWidgetModel::isBars() const
{
    // Looked up from the name at each call, so update and the getters agree without a cached flag.
    return memberNamed<NutritionChartStyle>(m_chartStyle).value_or(AppSettings {}.nutritionChartStyle) == NutritionChartStyle::Bars;
}

double NutritionWidgetModel::donutSize() const
{
    return m_donutSize;
}

// The rebuild does not use the size; it is the changed signal that makes bound views read
// donutChart again.
void NutritionWidgetModel::setDonutSize(double size)
{
    set(m_donutSize, size);
}

QVariantMap NutritionWidgetModel::donutChart() const
{
    // The shares come from the displayed values. Without energy from macros they are all 0, and
    // the chart has a radius and stroke but no arcs.
    const nutrition::MacroShares shares = nutrition::macroShares(m_values);
    const nutrition::NutritionColors colors = nutrition::nutritionColors(memberNamed<NutritionPalette>(m_palette).value_or(AppSettings {}.nutritionPalette));
    // Arcs run protein, carbohydrates, fat, while the legend lists carbohydrates, fat, protein;
    // entries match by colour, not by index. Segments too thin to draw are also missing from the
    // arcs, so the two lists can differ in length.
    const nutrition::ChartGeometry geometry = nutrition::donutGeometry(
        { { shares.protein, colors.protein }, { shares.carbs, colors.carbs }, { shares.fat, colors.fat } }, m_donutSize, m_donutSize);
    QVariantList arcs;
    for (const nutrition::Arc &arc : geometry.arcs) {
        arcs.append(QVariantMap { { u"start"_s, arc.start }, { u"sweep"_s, arc.sweep }, { u"color"_s, toQColor(arc.color) } });
    }
    return { { u"radius"_s, geometry.radius }, { u"stroke"_s, geometry.stroke }, { u"arcs"_s, arcs } };
}

} // namespace bw

#include "moc_nutritionwidgetmodel.cpp"
