/*
 * Joins the settings table, the stored settings, the catalogue's texts and the sign-in state into
 * the lists and values that QML binds to. One pass, rebuild(), filters the table by the query and
 * refills the section list and the rows lists; it runs when the services arrive and when the
 * language, a setting or the query changes. The getters of settings and account values read
 * through m_services on each call and fall back to defaults without it. The setters check their
 * input and hand it to the settings notifier, whose change signal leads back into rebuild(). Until
 * the services are set, the lists stay empty and writes and navigation do nothing.
 */
#include "app/ui/screens/settings/settingsscreenmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/router.h"
#include "app/router/screenpages.h"
#include "app/ui/screens/settings/appearance/themechoices.h"
#include "app/ui/screens/settings/settingsrows.h"
#include "app/ui/shell/accountstatus.h"
#include "app/ui/widgets/sharing/accountavatar.h"
#include "app/utils/buildsettings.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw {

namespace rows = settingsrows;

namespace {

// Must hold every section in the order of the enum's values, which start at 1: rebuild() fills
// m_rows by the position here, while rowsOf() finds the same list by the enum value minus one. A
// section out of place would show another section's rows.
constexpr std::array allSections { rows::Section::Appearance,
    rows::Section::Recipes,
    rows::Section::ShoppingPlanning,
    rows::Section::Manage,
    rows::Section::Family,
    rows::Section::Data,
    rows::Section::About };

// These strings reach QML as the row's action, so a changed spelling has to be changed in the
// delegates as well.
QString actionName(rows::Action action)
{
    switch (action) {
    case rows::Action::Screen:
        return u"screen"_s;
    case rows::Action::Value:
        return u"value"_s;
    case rows::Action::Data:
        return u"data"_s;
    case rows::Action::Route:
        return u"route"_s;
    }
    return {};
}

} // namespace

// The page check is filled in here when none was given, so isBuilt() can call it without testing
// for an empty function.
SettingsScreenServices::SettingsScreenServices(Dependencies dependencies, QObject *parent) : QObject(parent), m_dependencies(std::move(dependencies))
{
    if (!m_dependencies.built) {
        m_dependencies.built = [](const QString &location) { return hasBuiltPage(location); };
    }
}

SettingsScreenServices::~SettingsScreenServices() = default;

const SettingsScreenServices::Dependencies &SettingsScreenServices::dependencies() const
{
    return m_dependencies;
}

bool SettingsScreenServices::isBuilt(const QString &location) const
{
    return m_dependencies.built(location);
}

// One rows list is made per section up front, before any services exist, so rowsOf() can hand out
// a list at any time. Later passes only refill these objects, which keeps pointers held by QML
// valid.
SettingsScreenModel::SettingsScreenModel(QObject *parent) : QObject(parent), m_sections(new SettingsSections(this))
{
    for (std::size_t index = 0; index < allSections.size(); ++index) {
        m_rows.push_back(new SettingsRows(this));
    }
}

SettingsScreenModel::~SettingsScreenModel() = default;

SettingsScreenServices *SettingsScreenModel::services() const
{
    return m_services;
}

void SettingsScreenModel::setServices(SettingsScreenServices *services)
{
    if (m_services || !services) {
        return;
    }
    // Stored before the rebuild below, which returns at once without services.
    m_services = services;
    const SettingsScreenServices::Dependencies &deps = services->dependencies();
    // The account card's fallback texts and the week day names come from the catalogue too, so a
    // change of language also announces the account and settings properties, although their stored
    // values are the same.
    connect(&deps.catalogue, &Catalogue::languageChanged, this, [this] {
        rebuild();
        Q_EMIT accountChanged();
        Q_EMIT settingsChanged();
    });
    connect(&deps.settings, &SettingsNotifier::settingsChanged, this, [this] {
        rebuild();
        Q_EMIT settingsChanged();
    });
    // A change of sign-in state needs no rebuild: no row's text or visibility reads it, only the
    // account properties do.
    if (deps.account) {
        connect(deps.account, &AccountStatus::authStateChanged, this, &SettingsScreenModel::accountChanged);
    }
    rebuild();
    Q_EMIT servicesChanged();
    Q_EMIT accountChanged();
    Q_EMIT settingsChanged();
}

// Recomputes everything listed from the current query, texts and settings. Callers must have
// updated those first, since nothing is passed in.
void SettingsScreenModel::rebuild()
{
    if (!m_services) {
        return;
    }
    const SettingsScreenServices::Dependencies &deps = m_services->dependencies();
    const AppLocalizations &texts = deps.catalogue.texts();
    const AppSettings &settings = deps.settings.settings();
    // The function is optional, and calling an empty std::function throws, hence the test before
    // the call. The answer is taken once per pass and only picks the family row's subtitle.
    const bool knowsFamily = deps.knowsFamilyGroup && deps.knowsFamilyGroup();

    // Rows that hold a setting show its current value, which is why each settings change has to
    // run a whole pass; the others show a fixed text of the catalogue. The captures are references
    // to locals of this pass, so the lambda must not be kept beyond it.
    const auto subtitleOf = [&](rows::Row row) -> QString {
        switch (row) {
        case rows::Row::ThemeSelection:
            return themechoices::themeSubtitle(settings.appTheme, texts);
        case rows::Row::ThemeMode:
            return themechoices::modeLabel(settings.themeMode, texts);
        case rows::Row::Language:
            return rows::languageSubtitle(settings.languageCode, texts);
        case rows::Row::TextSize:
            return rows::textScaleLabel(settings.textScaleFactor, texts);
        case rows::Row::NutritionDisplay:
            return texts.nutritionDisplaySubtitle();
        case rows::Row::WeekStart:
            return rows::dayName(settings.weekStartDay, texts);
        case rows::Row::HomeScreen:
            return texts.settingsHomeScreenSubtitle();
        case rows::Row::IngredientLayout:
            return settings.ingredientLayout == IngredientLayout::Columnar ? texts.ingredientLayoutColumnar() : texts.ingredientLayoutInline();
        case rows::Row::Measurements:
            return rows::measurementSubtitle(settings.measurementSystem);
        case rows::Row::Allergies:
            return texts.settingsAllergiesSubtitle();
        case rows::Row::HouseholdSize:
            return rows::householdSubtitle(settings.householdServings, texts);
        case rows::Row::Pantry:
            return texts.itemsAlwaysOnHand();
        case rows::Row::ShoppingCategories:
            return texts.settingsShoppingCategoriesSubtitle();
        case rows::Row::Trash:
            return texts.trashSubtitle();
        case rows::Row::Tags:
            return texts.settingsManageTagsSubtitle();
        case rows::Row::Courses:
            return texts.settingsManageCoursesSubtitle();
        case rows::Row::Categories:
            return texts.settingsManageCategoriesSubtitle();
        case rows::Row::FamilySharing:
            return knowsFamily ? texts.familyManage() : texts.familySharingSubtitle();
        case rows::Row::Export:
            return texts.settingsExportSubtitle();
        case rows::Row::Import:
            return texts.settingsImportSubtitle();
        case rows::Row::RestoreDefaults:
            return texts.settingsRestoreDefaultsSubtitle();
        case rows::Row::DeleteData:
            return texts.settingsDeleteDataSubtitle();
        case rows::Row::About:
            return texts.settingsVersion(buildsettings::appVersion.toString());
        }
        return {};
    };

    QList<SettingsSectionEntry> listed;
    for (std::size_t index = 0; index < allSections.size(); ++index) {
        const rows::Section section = allSections[index];
        const QString title = rows::sectionTitle(section, texts);
        // A section with a test of its own is built only while the query passes it.
        const bool sectionPasses
            = !rows::sectionHasOwnTest(section) || rows::matches(m_query, rows::sectionTestTitle(section, texts), rows::sectionKeywords(section));
        QList<SettingsRowEntry> shown;
        // A row must pass up to three tests: its section's own test, a built page for rows that
        // open a location, and the query against its title and keywords. If the section's own test
        // fails, all its rows are skipped and the section drops out below.
        for (const rows::RowInfo &info : rows::rows()) {
            if (info.section != section || !sectionPasses) {
                continue;
            }
            // A row whose screen is not built is not listed.
            if ((info.action == rows::Action::Screen || info.action == rows::Action::Route) && !m_services->isBuilt(info.location.toString())) {
                continue;
            }
            const QString rowTitle = rows::rowTitle(info.row, texts);
            // The about section's test is its one row's: it passed, so the row is listed.
            if (section != rows::Section::About && !rows::matches(m_query, rowTitle, rows::rowKeywords(info.row, texts))) {
                continue;
            }
            // The theme mode row takes its icon from the current mode instead of the table.
            shown.append({ .key = info.id.toString(),
                .section = rows::sectionId(section),
                .icon = info.row == rows::Row::ThemeMode ? themechoices::modeIcon(settings.themeMode) : info.icon.toString(),
                .title = rowTitle,
                .subtitle = subtitleOf(info.row),
                .action = actionName(info.action),
                .destructive = info.destructive,
                .location = info.location.toString(),
                .dialogHeight = info.dialogHeight,
                .dialogWidth = info.dialogWidth });
        }
        // Set even when nothing is shown, so that a section filtered out loses its former rows.
        // Every rows list is filled before the section list changes further down, so a section
        // that appears there already has its rows.
        m_rows[index]->setRows(shown);
        if (!shown.isEmpty()) {
            listed.append({ .key = rows::sectionId(section), .title = title, .icon = rows::sectionIcon(section) });
        }
    }
    m_sections->setRows(listed);
    // The selection is announced as well because it depends on the list: without a remembered
    // section the first listed one counts as selected, and the pane is empty for a section that is
    // no longer listed.
    Q_EMIT listChanged();
    Q_EMIT selectionChanged();
}

QString SettingsScreenModel::query() const
{
    return m_query;
}

bool SettingsScreenModel::hasQuery() const
{
    return !m_query.isEmpty();
}

TypedRowsModel *SettingsScreenModel::sections() const
{
    return m_sections;
}

bool SettingsScreenModel::noMatches() const
{
    return hasQuery() && m_sections->count() == 0;
}

// Reads the rows as filtered by the last rebuild, so a query shortens this list too.
QStringList SettingsScreenModel::dataRows() const
{
    return rowIdsOf(rows::sectionId(rows::Section::Data));
}

bool SettingsScreenModel::showsAccountCard() const
{
    return !hasQuery();
}

// A remembered key is returned even if its section is not listed at the moment; paneSection() does
// that check. With nothing remembered and a query that matches nothing, the result is the account
// key.
QString SettingsScreenModel::selectedKey() const
{
    if (!m_selected.isEmpty()) {
        return m_selected;
    }
    return m_sections->count() > 0 ? m_sections->keyAt(0) : accountKey.toString();
}

// Covers both the account key and a remembered section without listed rows, since paneSection() is
// empty for each.
bool SettingsScreenModel::paneShowsAccount() const
{
    return !hasQuery() && paneSection().isEmpty();
}

// The account key is not a section's key, so it finds no index and gives an empty result.
QString SettingsScreenModel::paneSection() const
{
    if (hasQuery()) {
        return {};
    }
    const QString key = selectedKey();
    return m_sections->indexOf(key) >= 0 ? key : QString();
}

QString SettingsScreenModel::paneSectionTitle() const
{
    const int index = m_sections->indexOf(paneSection());
    return index >= 0 ? m_sections->row(index).title : QString();
}

bool SettingsScreenModel::accountSelected() const
{
    return !hasQuery() && selectedKey() == accountKey;
}

namespace {

// Gives the default, signed-out state when the services or the account are absent, so callers need
// no null test of their own. They may read the user only after isSignedIn() has returned true.
AuthState authOf(const SettingsScreenServices *services)
{
    return services && services->dependencies().account ? services->dependencies().account->authState() : AuthState {};
}

} // namespace

bool SettingsScreenModel::isSignedIn() const
{
    return authOf(m_services).isSignedIn();
}

QString SettingsScreenModel::cardTitle() const
{
    if (!m_services) {
        return {};
    }
    const AppLocalizations &texts = m_services->dependencies().catalogue.texts();
    const AuthState auth = authOf(m_services);
    if (!auth.isSignedIn()) {
        return texts.signIn();
    }
    // An account without a display name gets the fallback text here; the sidebar's title has no
    // such fallback and stays empty.
    const QString name = auth.user->displayName();
    return name.isEmpty() ? texts.settingsUserFallback() : name;
}

QString SettingsScreenModel::cardSubtitle() const
{
    if (!m_services) {
        return {};
    }
    const AuthState auth = authOf(m_services);
    return auth.isSignedIn() ? auth.user->email : m_services->dependencies().catalogue.texts().signInDescription();
}

QString SettingsScreenModel::sidebarTitle() const
{
    if (!m_services) {
        return {};
    }
    const AuthState auth = authOf(m_services);
    return auth.isSignedIn() ? auth.user->displayName() : m_services->dependencies().catalogue.texts().signIn();
}

QString SettingsScreenModel::sidebarSubtitle() const
{
    if (!m_services) {
        return {};
    }
    const AuthState auth = authOf(m_services);
    return auth.isSignedIn() ? auth.user->email : m_services->dependencies().catalogue.texts().sidebarSignInToSync();
}

QString SettingsScreenModel::avatarLetter() const
{
    const AuthState auth = authOf(m_services);
    return accountAvatarLetter(auth.isSignedIn() ? auth.user->displayName() : QString());
}

QUrl SettingsScreenModel::avatarSource() const
{
    const AuthState auth = authOf(m_services);
    if (!auth.isSignedIn()) {
        return {};
    }
    // m_services needs no test here: authOf() reports a signed-in state only when the services
    // exist.
    return accountAvatarSource(auth.user->avatarUrl.value_or(QString()), m_services->dependencies().backendUrl);
}

QString SettingsScreenModel::languageCode() const
{
    return m_services ? m_services->dependencies().settings.settings().languageCode : QString();
}

double SettingsScreenModel::textScale() const
{
    return m_services ? m_services->dependencies().settings.settings().textScaleFactor : 1.0;
}

int SettingsScreenModel::weekStartDay() const
{
    return m_services ? m_services->dependencies().settings.settings().weekStartDay : 1;
}

// Anything but a stored metric system reads as "us", also before the services are set.
QString SettingsScreenModel::measurementSystem() const
{
    const bool metric = m_services && m_services->dependencies().settings.settings().measurementSystem == MeasurementSystem::Metric;
    return metric ? u"metric"_s : u"us"_s;
}

// An unset size is returned as a null pointer value, which QML reads as null; an invalid QVariant
// would arrive as undefined.
QVariant SettingsScreenModel::householdServings() const
{
    const std::optional<int> value = rows::householdValue(m_services ? m_services->dependencies().settings.settings().householdServings : 0);
    return value ? QVariant(*value) : QVariant::fromValue(nullptr);
}

// The names are fixed texts, so the list is complete even without services. A stored code that has
// no entry leaves every row unchecked.
QVariantList SettingsScreenModel::languages() const
{
    const QString stored = languageCode();
    QVariantList list;
    for (const rows::SupportedLanguage &language : rows::supportedLanguages()) {
        list.append(QVariantMap { { u"code"_s, language.code.toString() },
            { u"nativeName"_s, language.nativeName.toString() },
            { u"englishName"_s, language.englishName.toString() },
            { u"flag"_s, language.flag.toString() },
            { u"checked"_s, language.code == stored } });
    }
    return list;
}

QVariantList SettingsScreenModel::weekDays() const
{
    if (!m_services) {
        return {};
    }
    const AppLocalizations &texts = m_services->dependencies().catalogue.texts();
    const int stored = weekStartDay();
    QVariantList list;
    for (int day = 1; day <= 7; ++day) {
        list.append(QVariantMap { { u"day"_s, day }, { u"name"_s, rows::dayName(day, texts) }, { u"checked"_s, day == stored } });
    }
    return list;
}

double SettingsScreenModel::textScaleFrom()
{
    return rows::textScaleMinimum;
}

double SettingsScreenModel::textScaleTo()
{
    return rows::textScaleMaximum;
}

// The range divided by the number of steps: (1.3 - 0.8) / 5 gives stops 0.1 apart.
double SettingsScreenModel::textScaleStep()
{
    return (rows::textScaleMaximum - rows::textScaleMinimum) / rows::textScaleSteps;
}

void SettingsScreenModel::setSearchText(const QString &text)
{
    // Compared after trimming, so a space typed at the end of "soup" causes no rebuild.
    const QString trimmed = text.trimmed();
    if (trimmed == m_query) {
        return;
    }
    // The query is stored first because rebuild() filters by it and its signals make QML read
    // noMatches and the pane properties, which test it. By the time queryChanged is emitted the
    // lists already match the new text.
    m_query = trimmed;
    rebuild();
    Q_EMIT queryChanged();
}

// Section values start at 1 and the lists at 0: "manage" has the value 4 and gets the list at
// index 3.
TypedRowsModel *SettingsScreenModel::rowsOf(const QString &section) const
{
    const std::optional<rows::Section> known = rows::sectionOf(section);
    return known ? m_rows[static_cast<std::size_t>(*known) - 1] : nullptr;
}

QStringList SettingsScreenModel::rowIdsOf(const QString &section) const
{
    QStringList ids;
    const TypedRowsModel *listed = rowsOf(section);
    for (int index = 0; listed && index < listed->count(); ++index) {
        ids.append(listed->keyAt(index));
    }
    return ids;
}

// An unknown key is ignored and the former selection stays. A known section is accepted even while
// the query hides it, and takes effect in the pane once it is listed again.
void SettingsScreenModel::selectSection(const QString &key)
{
    if (key != accountKey && !rows::sectionOf(key)) {
        return;
    }
    m_selected = key;
    Q_EMIT selectionChanged();
}

void SettingsScreenModel::openRoute(const QString &rowId)
{
    const std::optional<rows::Row> row = rows::rowOf(rowId);
    // Rows that open a picker or start a data action have no page to push, so a tap on them ends
    // here. The row is tested before infoOf() dereferences it.
    if (!m_services || !row || (rows::infoOf(*row).action != rows::Action::Screen && rows::infoOf(*row).action != rows::Action::Route)) {
        return;
    }
    m_services->dependencies().router.push(rows::infoOf(*row).location.toString());
}

void SettingsScreenModel::openAccount()
{
    if (m_services) {
        m_services->dependencies().router.push(u"/settings/account"_s);
    }
}

QString SettingsScreenModel::textScaleLabel(double factor) const
{
    // Without services the name comes from the unconnected catalogue, so the slider's label can be
    // read early.
    return rows::textScaleLabel(factor, m_services ? m_services->dependencies().catalogue.texts() : Catalogue::unconnected());
}

QString SettingsScreenModel::textScalePercent(double factor) const
{
    return rows::textScalePercent(factor);
}

void SettingsScreenModel::setLanguage(const QString &code)
{
    // Only codes from the table of supported languages are stored; any other leaves the setting as
    // it is.
    if (m_services && rows::languageOf(code)) {
        m_services->dependencies().settings.setLanguage(code);
    }
}

void SettingsScreenModel::setTextScale(double factor)
{
    // Keeps NaN and infinity out of the stored settings, as neither is a usable factor. The
    // slider's range is not applied here.
    if (m_services && std::isfinite(factor)) {
        m_services->dependencies().settings.setTextScaleFactor(factor);
    }
}

void SettingsScreenModel::setWeekStartDay(int day)
{
    if (m_services && day >= 1 && day <= 7) {
        m_services->dependencies().settings.setWeekStartDay(day);
    }
}

// Takes the same two strings that measurementSystem() returns; any other string changes nothing.
void SettingsScreenModel::setMeasurementSystem(const QString &system)
{
    if (!m_services) {
        return;
    }
    if (system == u"metric") {
        m_services->dependencies().settings.setMeasurementSystem(MeasurementSystem::Metric);
    } else if (system == u"us") {
        m_services->dependencies().settings.setMeasurementSystem(MeasurementSystem::Us);
    }
}

void SettingsScreenModel::setHouseholdServings(const QVariant &servings)
{
    if (!m_services) {
        return;
    }
    bool number = false;
    // An invalid or null value leaves number false, and so does text that is not a number; each of
    // these unsets the size below. A count of 0 converts well but is below 1, so it unsets the
    // size too.
    const int count = servings.isValid() && !servings.isNull() ? servings.toInt(&number) : 0;
    if (!number || count < 1) {
        m_services->dependencies().settings.setHouseholdServings(std::nullopt);
        return;
    }
    // Counts above the maximum are lowered to it instead of refused: 150 is stored as 99, 4 as 4.
    m_services->dependencies().settings.setHouseholdServings(std::min(count, rows::householdMaximum));
}

} // namespace bw
