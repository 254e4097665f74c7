/*
 * Turns the stored nutrition display settings and the constant lists of palettes and nutrients
 * into strings and variant lists for QML. The shell answers the settings getters afresh on each
 * read, while the catalogue fills two cached lists that retext rebuilds. A choice is checked
 * against the known names or keys and handed to the shell's settings notifier, whose
 * settingsChanged comes back through the connection made in setShell. Without a shell the getters
 * give defaults and choices do nothing; without a catalogue the lists are empty.
 */
#include "app/ui/screens/settings/nutritionsettingsmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/followcatalogue.h"
#include "app/models/nutritiondata.h"
#include "app/providers/appsettings.h"
#include "app/providers/settingsnotifier.h"
#include "app/theme/qtcolor.h"
#include "app/ui/shell/shellstate.h"
#include "app/ui/widgets/nutrition/nutrientcatalogue.h"
#include "app/ui/widgets/nutrition/nutritionpanel.h"
#include "app/utils/json.h"

#include <QLocale>
#include <QVariantMap>

#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

QString paletteName(NutritionPalette palette, const AppLocalizations &l10n)
{
    switch (palette) {
    case NutritionPalette::Classic:
        return l10n.paletteClassic();
    case NutritionPalette::Warm:
        return l10n.paletteWarm();
    case NutritionPalette::Cool:
        return l10n.paletteCool();
    case NutritionPalette::Mono:
        return l10n.paletteMono();
    }
    return {};
}

// The value is the member's name as palette() returns it and choosePalette() takes it back, so the
// current choice can be found by comparing the two; only the name depends on the language.
QVariantList paletteChoices(const AppLocalizations &l10n)
{
    QVariantList choices;
    for (const NutritionPalette palette : allMembers<NutritionPalette>()) {
        const nutrition::NutritionColors colors = nutrition::nutritionColors(palette);
        choices.append(QVariantMap {
            { u"value"_s, memberName(palette) },
            { u"name"_s, paletteName(palette, l10n) },
            { u"dots"_s, QVariantList { toQColor(colors.carbs), toQColor(colors.fat), toQColor(colors.protein) } },
        });
    }
    return choices;
}

// Groups the flat catalogue through parallel lists: rows[i] holds the rows of categories[i], so
// both must grow together. Entries of categories A, B, A get the indexes 0, 1 and 0 again, hence
// two groups with A first, holding two rows.
QVariantList nutrientGroups(const AppLocalizations &l10n)
{
    // Upper-casing follows the language of the texts, not the process's default locale.
    const QLocale locale(l10n.localeName());
    QList<QStringView> categories;
    QList<QVariantList> rows;
    for (const nutrition::NutrientInfo &info : nutrition::nutrientCatalogue()) {
        qsizetype group = categories.indexOf(info.category);
        if (group < 0) {
            group = categories.size();
            categories.append(info.category);
            rows.append(QVariantList());
        }
        // The calories test is the one toggleNutrient refuses by; the two must agree, or a row
        // would offer a switch that does nothing.
        rows[group].append(QVariantMap {
            { u"key"_s, info.key.toString() },
            { u"label"_s, nutrition::localizedNutrientLabel(info.key, l10n) },
            { u"secondary"_s, info.isSub },
            { u"alwaysOn"_s, info.nutrient == NutritionData::Calories },
        });
    }
    QVariantList groups;
    for (qsizetype group = 0; group < categories.size(); ++group) {
        groups.append(QVariantMap {
            { u"title"_s, locale.toUpper(nutrition::localizedNutrientCategory(categories.at(group), l10n)) },
            { u"rows"_s, rows.at(group) },
        });
    }
    return groups;
}

} // namespace

NutritionSettingsModel::NutritionSettingsModel(QObject *parent) : QObject(parent)
{
}

NutritionSettingsModel::~NutritionSettingsModel() = default;

ShellState *NutritionSettingsModel::shell() const
{
    return m_shell;
}

void NutritionSettingsModel::setShell(ShellState *shell)
{
    if (shell == m_shell) {
        return;
    }
    if (m_shell) {
        // Must come before m_shell changes, or the former shell's settings would go on notifying
        // this model. The null signal and slot cut every connection between the two objects.
        QObject::disconnect(&m_shell->settings(), nullptr, this, nullptr);
    }
    m_shell = shell;
    if (m_shell) {
        connect(&m_shell->settings(), &SettingsNotifier::settingsChanged, this, &NutritionSettingsModel::settingsChanged);
    }
    Q_EMIT settingsChanged();
}

Catalogue *NutritionSettingsModel::catalogue() const
{
    return m_catalogue;
}

void NutritionSettingsModel::setCatalogue(Catalogue *catalogue)
{
    // Sends no signal itself: textsChanged, which also announces the catalogue property, comes
    // from retext.
    followCatalogue(m_catalogue, catalogue, this, &NutritionSettingsModel::retext);
}

// Both lists are replaced before the signal, so a reader it wakes does not see palettes in one
// language and groups in another.
void NutritionSettingsModel::retext()
{
    m_palettes = m_catalogue ? paletteChoices(m_catalogue->texts()) : QVariantList();
    m_groups = m_catalogue ? nutrientGroups(m_catalogue->texts()) : QVariantList();
    Q_EMIT textsChanged();
}

QString NutritionSettingsModel::chartStyle() const
{
    return memberName(m_shell ? m_shell->settings().settings().nutritionChartStyle : AppSettings {}.nutritionChartStyle);
}

QString NutritionSettingsModel::palette() const
{
    return memberName(m_shell ? m_shell->settings().settings().nutritionPalette : AppSettings {}.nutritionPalette);
}

QStringList NutritionSettingsModel::enabledNutrients() const
{
    return m_shell ? m_shell->settings().settings().enabledNutrients : defaultEnabledNutrients();
}

QVariantList NutritionSettingsModel::palettes() const
{
    return m_palettes;
}

QVariantList NutritionSettingsModel::groups() const
{
    return m_groups;
}

QString NutritionSettingsModel::previewNutrition()
{
    using N = NutritionData;
    // Built once, at the first call, which suits a CONSTANT property. The record goes through
    // NutritionData's own toJson, so the preview follows the stored form if that changes;
    // nutrients not listed here are never set.
    static const QString json = [] {
        NutritionData sample;
        for (const auto &[nutrient, value] : std::initializer_list<std::pair<N::Nutrient, double>> { { N::Calories, 520 },
                 { N::Protein, 28 },
                 { N::Carbohydrates, 62 },
                 { N::Fat, 18 },
                 { N::Fiber, 8 },
                 { N::Sugar, 12 },
                 { N::SaturatedFat, 5 },
                 { N::Sodium, 680 },
                 { N::Potassium, 820 },
                 { N::Calcium, 120 },
                 { N::Iron, 3.2 },
                 { N::VitaminA, 180 },
                 { N::VitaminC, 15 },
                 { N::Cholesterol, 45 } }) {
            sample.setValue(nutrient, value);
        }
        return toJsonText(sample.toJson());
    }();
    return json;
}

void NutritionSettingsModel::chooseChartStyle(const QString &style)
{
    if (const std::optional<NutritionChartStyle> chosen = memberNamed<NutritionChartStyle>(style); chosen && m_shell) {
        m_shell->settings().setNutritionChartStyle(*chosen);
    }
}

void NutritionSettingsModel::choosePalette(const QString &palette)
{
    if (const std::optional<NutritionPalette> chosen = memberNamed<NutritionPalette>(palette); chosen && m_shell) {
        m_shell->settings().setNutritionPalette(*chosen);
    }
}

void NutritionSettingsModel::toggleNutrient(const QString &key)
{
    // The lookup comes first so that a key missing from the catalogue is dropped instead of
    // reaching the stored list; the null test must stay ahead of the nutrient comparison.
    const nutrition::NutrientInfo *info = nutrition::getNutrientInfo(key);
    if (info && info->nutrient != NutritionData::Calories && m_shell) {
        m_shell->settings().toggleNutrient(key);
    }
}

void NutritionSettingsModel::resetNutrients()
{
    if (m_shell) {
        m_shell->settings().setEnabledNutrients(defaultEnabledNutrients());
    }
}

} // namespace bw
