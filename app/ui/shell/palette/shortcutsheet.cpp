/*
 * Builds the rows of the shortcuts sheet from the application's key bindings and the texts of one
 * language. shortcutGroups() makes the typed groups, groupsForQml() turns them into maps, and
 * ShortcutSheetContent keeps the result in m_groups. Setting the catalogue is what starts a
 * rebuild; the getters only read the stored list, and the two column getters cut it at the same
 * point.
 */
#include "app/ui/shell/palette/shortcutsheet.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/l10n/followcatalogue.h"
#include "app/ui/shell/shelldestination.h"
#include "app/ui/shell/shortcuts.h"
#include "app/utils/diagnostics.h"

#include <QLocale>
#include <QStringView>
#include <QVariantMap>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

QVariantList groupsForQml(const AppLocalizations &l10n)
{
    // Titles are upper-cased by the rules of the catalogue's language, which need not be the
    // system's.
    const QLocale locale(l10n.localeName());
    QVariantList groups;
    for (const ShortcutGroup &group : shortcutGroups(l10n)) {
        QVariantList entries;
        for (const ShortcutEntry &entry : group.entries) {
            entries.append(QVariantMap { { u"label"_s, entry.label }, { u"keys"_s, entry.keys } });
        }
        groups.append(QVariantMap { { u"title"_s, locale.toUpper(group.title) }, { u"entries"_s, entries } });
    }
    return groups;
}

} // namespace

QList<ShortcutGroup> shortcutGroups(const AppLocalizations &l10n)
{
    const auto ctrl = [&](QStringView key) -> QString { return shortcutLabel(l10n, key); };
    // The mouse rows name a key and a click, which read better apart than the bare "+" of a chord.
    const auto withClick = [&](const QString &key) -> QString { return key + u" + "_s + l10n.shortcutClick(); };

    // Only the keys that do something are listed: a binding to a screen not built yet is left out.
    const QList<ShortcutBinding> offered = offeredShortcutBindings();
    // Bindings are matched by their key text, so a text in the table below has to equal the
    // binding's keyText exactly; otherwise its row is left out without any error.
    const auto isOffered = [&](QStringView key) {
        return std::any_of(offered.cbegin(), offered.cend(), [&](const ShortcutBinding &binding) { return binding.keyText == key; });
    };
    const QList<std::pair<QString, QStringView>> generalBindings {
        { l10n.shortcutCommandPalette(), u"K" },
        { l10n.searchTitle(), u"F" },
        { l10n.shortcutNewRecipe(), u"N" },
        { l10n.shortcutToggleSidebar(), u"B" },
        { l10n.settingsTitle(), u"," },
        { l10n.shortcutGoBack(), u"[" },
        { l10n.shortcutsTitle(), u"/" },
    };
    ShortcutGroup general { l10n.shortcutsGeneral(), {} };
    for (const auto &[label, key] : generalBindings) {
        if (isOffered(key)) {
            general.entries.append({ label, ctrl(key) });
        }
    }
    // Added without asking for a binding, so this group has at least one row even when no binding
    // is offered.
    general.entries.append({ l10n.shortcutDismiss(), l10n.keyEsc() });

    ShortcutGroup navigation { l10n.shortcutsNavigation(), {} };
    for (const ShortcutBinding &binding : offered) {
        // Settings already has its "," row in the general group and would be listed twice. A
        // GoToDestination binding must carry a destination: an empty one also differs from
        // Settings, and it is dereferenced in the next step.
        if (binding.command == ShortcutCommand::GoToDestination && binding.destination != ShellDestination::Settings) {
            navigation.entries.append({ destinationLabel(*binding.destination, l10n), ctrl(binding.keyText) });
        }
    }

    // The order matters beyond display: the column getters split by position, so general and
    // navigation must stay the first two.
    return {
        general,
        navigation,
        { l10n.shortcutsRecipes(),
            {
                { l10n.shortcutMoveSelection(), u"↑  ↓"_s },
                { l10n.shortcutOpenRecipe(), l10n.keyEnter() },
                { l10n.shortcutAddToSelection(), withClick(l10n.keyCtrl()) },
                { l10n.shortcutRangeSelect(), withClick(l10n.keyShift()) },
                { l10n.shortcutTrash(), l10n.keyDelete() },
            } },
        { l10n.shortcutsShopping(),
            {
                { l10n.shortcutAddItem(), l10n.keyEnter() },
                { l10n.shortcutToggleItem(), l10n.keySpace() },
            } },
        { l10n.shortcutsEditor(), { { l10n.shortcutSaveRecipe(), ctrl(u"S") } } },
    };
}

ShortcutSheetContent::ShortcutSheetContent(QObject *parent) : QObject(parent)
{
}

ShortcutSheetContent::~ShortcutSheetContent() = default;

Catalogue *ShortcutSheetContent::catalogue() const
{
    return m_catalogue;
}

void ShortcutSheetContent::setCatalogue(Catalogue *catalogue)
{
    // Reads m_catalogue when it runs instead of capturing the argument, so a catalogue that has
    // been cleared or destroyed by then gives an empty list rather than a dangling pointer. The
    // groups are replaced before the signal, since QML reads them again in answer to it.
    const auto regroup = [this] {
        m_groups = m_catalogue ? groupsForQml(m_catalogue->texts()) : QVariantList();
        Q_EMIT languageChanged();
    };
    followCatalogue(m_catalogue, catalogue, this, regroup);
}

QVariantList ShortcutSheetContent::groups() const
{
    return m_groups;
}

QVariantList ShortcutSheetContent::firstColumnGroups() const
{
    // first() must not be asked for more than the list holds, hence the minimum: five groups give
    // two here, and none give an empty list before a catalogue is set.
    return m_groups.first(std::min(m_groups.size(), shortcutGroupsInFirstColumn));
}

QVariantList ShortcutSheetContent::secondColumnGroups() const
{
    // Starts where the first column ends: with five groups it skips two and returns three. With
    // none it slices at 0, which is valid for an empty list.
    return m_groups.sliced(std::min(m_groups.size(), shortcutGroupsInFirstColumn));
}

} // namespace bw

#include "moc_shortcutsheet.cpp"
