/*
 * Turns the stored home settings into rows of switches and sends switch and slider changes back to
 * them. Texts and state travel apart: retext builds the row lists from the catalogue and keeps
 * them, while the getters for switches and count read the settings afresh at each call. The key
 * string joins the two, since rows carry it, switchedOn lists it and setSwitch maps it back to a
 * setting. A write changes no field here; the new state returns through the notifier's
 * settingsChanged signal. Before a notifier is attached, the getters answer from a default
 * AppSettings and writes are dropped.
 */
#include "app/ui/screens/home/homesettingsmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/l10n/followcatalogue.h"
#include "app/providers/appsettings.h"
#include "app/providers/settingsnotifier.h"
#include "app/ui/screens/home/homescreenmodel.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

const QString sectionKeyPrefix = u"home-section-"_s;
const QString cravingKey = u"home-section-craving"_s;
const QString mealsKey = u"jump-back-in-meals"_s;
const QString pinnedKey = u"jump-back-in-pinned"_s;
const QString recentKey = u"jump-back-in-recent"_s;

QString sectionKey(HomeSection section)
{
    // memberName here and memberNamed in sectionOfKey have to stay inverse, or a row's key would
    // no longer lead back to its section.
    return sectionKeyPrefix + memberName(section);
}

// The section a switch's key names; none for the craving button's, a part's or an unknown key.
std::optional<HomeSection> sectionOfKey(const QString &key)
{
    if (!key.startsWith(sectionKeyPrefix)) {
        return std::nullopt;
    }
    return memberNamed<HomeSection>(key.mid(sectionKeyPrefix.size()));
}

QVariantMap sectionRow(HomeSection section, const QString &icon, const QString &title, const QString &subtitle)
{
    return {
        { u"key"_s, sectionKey(section) },
        { u"icon"_s, icon },
        { u"title"_s, title },
        { u"subtitle"_s, subtitle },
    };
}

// The rowsAfterParts entry is in the map even when empty, so values() can read the same two lists
// from each group.
QVariantMap group(const QString &title, const QVariantList &rows, const QVariantList &rowsAfterParts = {})
{
    return { { u"title"_s, title }, { u"rows"_s, rows }, { u"rowsAfterParts"_s, rowsAfterParts } };
}

// JumpBackIn ends the first list of its group because its parts follow that list. The craving row
// is spelled out by hand, since sectionRow takes a HomeSection and the craving button is none. A
// new section needs a row here to get an entry in values(); switchedOn finds it without one.
QVariantList switchGroups(const AppLocalizations &l10n)
{
    using S = HomeSection;
    return {
        group(l10n.homeSettingsGroupPlanning(),
            {
                sectionRow(S::NextSevenDays, u"calendar_today"_s, l10n.homeNextSevenDays(), l10n.homeSectionNextSevenDaysDesc()),
                sectionRow(S::ShoppingList, u"shopping_basket"_s, l10n.homeSectionShoppingList(), l10n.homeSectionShoppingListDesc()),
                sectionRow(S::WhatCanIMake, u"kitchen"_s, l10n.pantryCookTitle(), l10n.homeSectionWhatCanIMakeDesc()),
                sectionRow(S::DinnerIdeas, u"dinner_dining"_s, l10n.dinnerTitle(), l10n.homeSectionDinnerDesc()),
            }),
        // The recipes group shares its title with the library's own heading.
        group(l10n.recipesTitle(),
            {
                sectionRow(S::LibraryChips, u"restaurant_menu"_s, l10n.homeSectionLibraryChips(), l10n.homeSectionLibraryChipsDesc()),
                sectionRow(S::JumpBackIn, u"history"_s, l10n.homeJumpBackIn(), l10n.homeSectionJumpBackInDesc()),
            },
            {
                sectionRow(S::Favorites, u"favorite_border"_s, l10n.navFavorites(), l10n.homeSectionFavoritesDesc()),
                sectionRow(S::Browse, u"category"_s, l10n.homeSectionBrowse(), l10n.homeSectionBrowseDesc()),
                sectionRow(S::CookbookShelf, u"menu_book"_s, l10n.navCookbooks(), l10n.homeSectionCookbooksDesc()),
            }),
        group(l10n.homeSettingsGroupTips(),
            {
                QVariantMap {
                    { u"key"_s, cravingKey },
                    { u"icon"_s, u"auto_awesome"_s },
                    { u"title"_s, l10n.cravingCardTitle() },
                    { u"subtitle"_s, l10n.homeSectionCravingDesc() },
                },
                sectionRow(S::GuidesTip, u"lightbulb_outline"_s, l10n.homeSectionGuides(), l10n.homeSectionGuidesDesc()),
                sectionRow(S::BackupReminder, u"cloud_off"_s, l10n.homeSectionBackup(), l10n.homeSectionBackupDesc()),
                sectionRow(S::CookbookUpdates, u"update"_s, l10n.homeSectionCookbookUpdates(), l10n.homeSectionCookbookUpdatesDesc()),
            }),
    };
}

QVariantList partRows(const AppLocalizations &l10n)
{
    return {
        QVariantMap { { u"key"_s, mealsKey }, { u"title"_s, l10n.homeJumpBackInMeals() } },
        QVariantMap { { u"key"_s, pinnedKey }, { u"title"_s, l10n.homeJumpBackInPinned() } },
        QVariantMap { { u"key"_s, recentKey }, { u"title"_s, l10n.homeJumpBackInRecent() } },
    };
}

} // namespace

HomeSettingsModel::HomeSettingsModel(QObject *parent) : QObject(parent)
{
    // Fills the lists at once from the unconnected catalogue, so groups and parts have their rows
    // before a real catalogue arrives.
    retext();
}

HomeSettingsModel::~HomeSettingsModel() = default;

HomeServices *HomeSettingsModel::services() const
{
    return m_services;
}

void HomeSettingsModel::setServices(HomeServices *services)
{
    // The first services given are kept and a null is ignored. As m_services is a QPointer, it
    // reads null again once the services are destroyed, and new ones are then accepted.
    if (m_services || !services) {
        return;
    }
    m_services = services;
    // Runs before servicesChanged, so a handler of that signal already reads the new settings.
    attach(services->dependencies().settings, services->dependencies().catalogue);
    Q_EMIT servicesChanged();
}

void HomeSettingsModel::attach(SettingsNotifier &settings, Catalogue &catalogue)
{
    // Attaching the same notifier again must not connect twice, or one change would be signalled
    // twice.
    if (m_settings != &settings) {
        if (m_settings) {
            // Cuts only the connections from the old notifier to this model. The old pointer is
            // null at the first attach, or when that notifier is already gone.
            QObject::disconnect(m_settings.data(), nullptr, this, nullptr);
        }
        m_settings = &settings;
        connect(m_settings.data(), &SettingsNotifier::settingsChanged, this, &HomeSettingsModel::settingsChanged);
        // The new notifier may hold other values, so whatever was read from the old one or from
        // the defaults has to be read again.
        Q_EMIT settingsChanged();
    }
    // Stands outside the check above, so a new catalogue is taken even when the notifier stays the
    // same.
    followCatalogue(m_catalogue, &catalogue, this, &HomeSettingsModel::retext);
}

void HomeSettingsModel::retext()
{
    const AppLocalizations &l10n = m_catalogue ? m_catalogue->texts() : Catalogue::unconnected();
    // Both lists are replaced before the signal, because a binding reads them again as soon as it
    // is told. The titles and the introduction are looked up at each call and need only the
    // signal.
    m_groups = switchGroups(l10n);
    m_parts = partRows(l10n);
    Q_EMIT textsChanged();
}

QString HomeSettingsModel::title() const
{
    return (m_catalogue ? m_catalogue->texts() : Catalogue::unconnected()).settingsHomeScreen();
}

QString HomeSettingsModel::intro() const
{
    return (m_catalogue ? m_catalogue->texts() : Catalogue::unconnected()).homeSettingsIntro();
}

QString HomeSettingsModel::countTitle() const
{
    return (m_catalogue ? m_catalogue->texts() : Catalogue::unconnected()).homeJumpBackInRecentCount();
}

QVariantList HomeSettingsModel::groups() const
{
    return m_groups;
}

QVariantList HomeSettingsModel::jumpBackInParts() const
{
    return m_parts;
}

QStringList HomeSettingsModel::switchedOn() const
{
    // One copy serves the whole list, so all its entries describe the same moment.
    const AppSettings settings = m_settings ? m_settings->settings() : AppSettings {};
    QStringList on;
    for (const HomeSection section : allMembers<HomeSection>()) {
        if (settings.showsHomeSection(section)) {
            on.append(sectionKey(section));
        }
    }
    if (settings.showSurpriseMe) {
        on.append(cravingKey);
    }
    if (settings.quickAccessShowMealPlan) {
        on.append(mealsKey);
    }
    if (settings.quickAccessShowPinned) {
        on.append(pinnedKey);
    }
    if (settings.quickAccessShowHistory) {
        on.append(recentKey);
    }
    return on;
}

// Walks the built rows, not the enum, so a key is present with false when its switch is off. With
// the pinned part as the only switch on, "jump-back-in-pinned" maps to true and the other keys to
// false.
QVariantMap HomeSettingsModel::values() const
{
    const QStringList on = switchedOn();
    QVariantMap values;
    for (const QVariant &group : m_groups) {
        for (const QString &rows : { u"rows"_s, u"rowsAfterParts"_s }) {
            for (const QVariant &row : group.toMap().value(rows).toList()) {
                const QString key = row.toMap().value(u"key"_s).toString();
                values.insert(key, on.contains(key));
            }
        }
    }
    for (const QVariant &part : m_parts) {
        const QString key = part.toMap().value(u"key"_s).toString();
        values.insert(key, on.contains(key));
    }
    return values;
}

bool HomeSettingsModel::partsShown() const
{
    return (m_settings ? m_settings->settings() : AppSettings {}).showsHomeSection(HomeSection::JumpBackIn);
}

bool HomeSettingsModel::countShown() const
{
    // Both switches count: with the history part on but the JumpBackIn section off, the count row
    // stays hidden along with the parts.
    return partsShown() && (m_settings ? m_settings->settings() : AppSettings {}).quickAccessShowHistory;
}

int HomeSettingsModel::countFrom()
{
    return minimumCount;
}

int HomeSettingsModel::countTo()
{
    return maximumCount;
}

int HomeSettingsModel::countPosition() const
{
    // The clamp is for the slider alone and stores nothing. A stored 50 puts the slider at 20, and
    // a stored 1 at 3, while countText still says 50 or 1.
    return std::clamp((m_settings ? m_settings->settings() : AppSettings {}).quickAccessHistoryCount, minimumCount, maximumCount);
}

QString HomeSettingsModel::countText() const
{
    return QString::number((m_settings ? m_settings->settings() : AppSettings {}).quickAccessHistoryCount);
}

void HomeSettingsModel::setSwitch(const QString &key, bool on)
{
    if (!m_settings) {
        return;
    }
    // Sections are tried first. The craving key has the section prefix too, so it reaches its own
    // branch only as long as no HomeSection member is named "craving".
    if (const std::optional<HomeSection> section = sectionOfKey(key)) {
        m_settings->setHomeSectionShown(*section, on);
    } else if (key == cravingKey) {
        m_settings->setShowSurpriseMe(on);
    } else if (key == mealsKey) {
        m_settings->setQuickAccessShowMealPlan(on);
    } else if (key == pinnedKey) {
        m_settings->setQuickAccessShowPinned(on);
    } else if (key == recentKey) {
        m_settings->setQuickAccessShowHistory(on);
    }
}

void HomeSettingsModel::moveCount(double position)
{
    // Infinity and NaN are refused here, since clamp would turn an infinity into an end of the
    // slider and let a NaN through to the rounding.
    if (!m_settings || !std::isfinite(position)) {
        return;
    }
    // Clamping before rounding keeps the number small enough for int. A position of 7.5 stores 8,
    // as lround rounds halves away from zero; 0.4 stores 3 and 50 stores 20.
    m_settings->setQuickAccessHistoryCount(static_cast<int>(std::lround(std::clamp(position, double(minimumCount), double(maximumCount)))));
}

} // namespace bw
