/*
 * Keeps a working copy of the chosen allergens between the stored setting and the screen.
 * setServices() fills the copy from the setting; toggle(), selectAll() and clearAll() each build a
 * whole new list and hand it to edit(), and save() writes the copy back through the settings
 * notifier. Tiles and count text are computed on each read from the catalogue's current texts, so
 * a language change needs nothing but signals. Without services, texts and tiles are empty and
 * save() answers false.
 */
#include "app/ui/screens/settings/allergies/allergysettingsmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/settingsnotifier.h"
#include "app/ui/screens/settings/allergies/allergysettingsservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace bw {

AllergySettingsModel::AllergySettingsModel(QObject *parent) : QObject(parent)
{
}

AllergySettingsModel::~AllergySettingsModel() = default;

AllergySettingsServices *AllergySettingsModel::services() const
{
    return m_services;
}

void AllergySettingsModel::setServices(AllergySettingsServices *services)
{
    // The connection below is never undone here, so a second services object must not get past
    // this test while the first one lives.
    if (m_services || !services) {
        return;
    }
    m_services = services;
    m_selection.clear();
    for (const QString &key : services->parts().settings.settings().allergens) {
        const std::optional<Allergen> allergen = allergens::fromKey(key);
        // Keys that name no allergen are dropped, and a repeated key keeps its first place: a, b,
        // a becomes a, b. toggle() relies on this, since it takes out one occurrence only.
        if (allergen && !m_selection.contains(*allergen)) {
            m_selection.append(*allergen);
        }
    }
    connect(&services->parts().catalogue, &Catalogue::languageChanged, this, [this] {
        // Two signals, because the count line notifies through selectionChanged and the tile names
        // through textsChanged.
        Q_EMIT textsChanged();
        Q_EMIT selectionChanged();
    });
    Q_EMIT servicesChanged();
    Q_EMIT selectionChanged();
    Q_EMIT textsChanged();
}

QStringList AllergySettingsModel::selectedKeys() const
{
    QStringList keys;
    keys.reserve(m_selection.size());
    for (Allergen allergen : m_selection) {
        keys.append(allergens::storedKey(allergen));
    }
    return keys;
}

const QList<Allergen> &AllergySettingsModel::selection() const
{
    return m_selection;
}

QString AllergySettingsModel::countText() const
{
    return m_services ? m_services->parts().catalogue.texts().allergySelectedCount(static_cast<int>(m_selection.size())) : QString();
}

bool AllergySettingsModel::hasChanges() const
{
    return m_hasChanges;
}

QVariantList AllergySettingsModel::majorAllergens() const
{
    return tiles(0, majorCount);
}

QVariantList AllergySettingsModel::additionalAllergens() const
{
    // Picks up where majorAllergens() stops: with 14 allergens this would ask for 5 starting at
    // position 9. Both rely on allergens::all() listing the major ones first.
    return tiles(majorCount, allergenCount - majorCount);
}

QVariantList AllergySettingsModel::tiles(qsizetype first, qsizetype count) const
{
    QVariantList tiles;
    if (!m_services) {
        return tiles;
    }
    const AppLocalizations &texts = m_services->parts().catalogue.texts();
    for (Allergen allergen : allergens::all().mid(first, count)) {
        tiles.append(QVariantMap {
            { u"key"_s, allergens::storedKey(allergen) },
            { u"emoji"_s, allergens::emoji(allergen) },
            { u"name"_s, allergens::localizedName(allergen, texts) },
        });
    }
    return tiles;
}

void AllergySettingsModel::toggle(const QString &key)
{
    const std::optional<Allergen> allergen = allergens::fromKey(key);
    if (!allergen) {
        return;
    }
    // Works on a copy because edit() compares the new list with m_selection; changing the member
    // in place would hide the change. Toggling a in a, b, c gives b, c, and toggling it again
    // gives b, c, a.
    QList<Allergen> selection = m_selection;
    if (!selection.removeOne(*allergen)) {
        selection.append(*allergen);
    }
    edit(std::move(selection));
}

void AllergySettingsModel::selectAll()
{
    edit(allergens::all());
}

void AllergySettingsModel::clearAll()
{
    edit({});
}

void AllergySettingsModel::edit(QList<Allergen> selection)
{
    // Compared before the move overwrites the old list. The comparison includes order, so the same
    // allergens in another order count as a new selection.
    const bool changed = selection != m_selection;
    m_selection = std::move(selection);
    if (changed) {
        Q_EMIT selectionChanged();
    }
    // Set even when the list stayed equal, as with clearAll() on an empty selection. Nothing here
    // resets the flag, so its signal is sent at most once.
    if (!m_hasChanges) {
        m_hasChanges = true;
        Q_EMIT hasChangesChanged();
    }
}

bool AllergySettingsModel::save()
{
    if (!m_services) {
        return false;
    }
    const AllergySettingsServices::Dependencies &parts = m_services->parts();
    try {
        parts.settings.setAllergens(selectedKeys());
    } catch (...) {
        // std::current_exception() has the failure only while this handler runs, so the text is
        // made here. m_selection is left untouched.
        parts.snackbar.error(parts.catalogue.texts().somethingWentWrong(exceptionText(std::current_exception())));
        return false;
    }
    return true;
}

} // namespace bw

#include "moc_allergysettingsmodel.cpp"
