/*
 * Stores the figures a macro ring is given and derives what it shows anew on each read, caching
 * nothing. The number setters share one compare-and-store helper, and a single changed signal
 * serves all the properties, so one new value makes bindings read every figure again. The
 * nutrition functions do the arithmetic; the getters repack their results as maps and lists that
 * QML can read.
 */
#include "app/ui/widgets/nutrition/macroringmodel.h"

#include "app/l10n/followcatalogue.h"
#include "app/theme/qtcolor.h"
#include "app/ui/widgets/nutrition/nutritionpanel.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw {

MacroRingModel::MacroRingModel(QObject *parent) : QObject(parent)
{
}

MacroRingModel::~MacroRingModel() = default;

void MacroRingModel::set(double &field, double value)
{
    if (field == value) {
        return;
    }
    // Stored before the signal, since directly connected slots read the getters while it is being
    // emitted.
    field = value;
    Q_EMIT changed();
}

double MacroRingModel::calories() const
{
    return m_calories;
}

void MacroRingModel::setCalories(double calories)
{
    set(m_calories, calories);
}

double MacroRingModel::protein() const
{
    return m_protein;
}

void MacroRingModel::setProtein(double grams)
{
    set(m_protein, grams);
}

double MacroRingModel::carbs() const
{
    return m_carbs;
}

void MacroRingModel::setCarbs(double grams)
{
    set(m_carbs, grams);
}

double MacroRingModel::fat() const
{
    return m_fat;
}

void MacroRingModel::setFat(double grams)
{
    set(m_fat, grams);
}

double MacroRingModel::width() const
{
    return m_width;
}

void MacroRingModel::setWidth(double width)
{
    set(m_width, width);
}

Catalogue *MacroRingModel::catalogue() const
{
    return m_catalogue;
}

void MacroRingModel::setCatalogue(Catalogue *catalogue)
{
    // The changed signal goes along because the labels in stats() come from the catalogue.
    followCatalogue(m_catalogue, catalogue, this, &MacroRingModel::changed);
}

QString MacroRingModel::caloriesText() const
{
    // Rounding comes first because the cast alone truncates: 519.6 gives "520", not "519".
    return QString::number(static_cast<qint64>(std::round(m_calories)));
}

QVariantMap MacroRingModel::ring() const
{
    const nutrition::MacroShares shares = nutrition::macroShares(m_protein, m_carbs, m_fat);
    // The arguments run carbs, fat, protein here but protein, carbs, fat in macroShares; mixing
    // them up would give arcs the wrong shares.
    const nutrition::ChartGeometry geometry = nutrition::ringGeometry(shares.carbs, shares.fat, shares.protein, nutrition::macroRingSize);
    QVariantList arcs;
    for (const nutrition::Arc &arc : geometry.arcs) {
        arcs.append(QVariantMap { { u"start"_s, arc.start }, { u"sweep"_s, arc.sweep }, { u"color"_s, toQColor(arc.color) } });
    }
    return { { u"radius"_s, geometry.radius }, { u"stroke"_s, geometry.stroke }, { u"arcs"_s, arcs } };
}

QVariantList MacroRingModel::stats() const
{
    // The QPointer is null until a catalogue is set and again once it is destroyed; the
    // unconnected texts then stand in.
    const AppLocalizations &texts = m_catalogue ? m_catalogue->texts() : Catalogue::unconnected();
    QVariantList stats;
    for (const nutrition::MacroStat &stat : nutrition::macroStats(m_protein, m_carbs, m_fat, texts)) {
        stats.append(QVariantMap {
            { u"percent"_s, stat.percent },
            { u"grams"_s, stat.grams },
            { u"label"_s, stat.label },
            { u"color"_s, toQColor(stat.color) },
        });
    }
    return stats;
}

bool MacroRingModel::sideBySide() const
{
    return nutrition::macroRingSideBySide(m_width);
}

} // namespace bw

#include "moc_macroringmodel.cpp"
