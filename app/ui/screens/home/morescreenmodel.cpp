/*
 * Supplies the more screen with its header, community figures and menu rows, and carries out taps
 * on them. A fixed table gives each row its id, icon and route; rows() joins it with the current
 * texts, counts and the check whether the row's target is built. Nothing shown is cached: start
 * connects the catalogue, account, figures and database counts to the change signals, and the
 * getters compute their answer when read. The selected cookbook needs more care, since its recipe
 * count is a different state for each cookbook, so followCookbook moves that connection along.
 * Actions repeat the condition that shows them, so a call from QML at the wrong time does nothing.
 */
#include "app/ui/screens/home/morescreenmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/systemshare.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/router/router.h"
#include "app/router/screenpages.h"
#include "app/services/account/authnotifier.h"
#include "app/ui/screens/home/communityfigures.h"
#include "app/ui/screens/home/homescreenmodel.h"
#include "app/ui/shell/accountstatus.h"
#include "app/ui/shell/shelldestination.h"
#include "app/ui/widgets/sharing/accountavatar.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <array>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw {

namespace more {

namespace {

// Uses QStringView over literals, which live as long as the program, so the whole table can be
// constexpr. An empty location marks a row that opens no route.
struct RowInfo
{
    Row row;
    QStringView id;
    QStringView icon;
    QStringView location;
    bool chevron;
};

// The order must be that of the Row enum, because infoOf uses the enum's value as the index. An
// entry in the wrong place would give one row the id, icon and route of another.
constexpr std::array rowInfos {
    RowInfo { Row::AllRecipes, u"allRecipes", u"restaurant_outlined", u"/recipes", true },
    RowInfo { Row::Favorites, u"favorites", u"favorite_border", u"/recipes/favorites", true },
    RowInfo { Row::Cookbooks, u"cookbooks", u"menu_book_outlined", u"/cookbooks", true },
    RowInfo { Row::PantryCooking, u"pantryCooking", u"soup_kitchen", u"/pantry-cooking", true },
    RowInfo { Row::Pantry, u"pantry", u"kitchen", u"/pantry", true },
    RowInfo { Row::ImportRecipe, u"importRecipe", u"download", u"", false },
    RowInfo { Row::AddBook, u"addBook", u"qr_code_scanner", u"/cookbooks/add-book", true },
    RowInfo { Row::ImportGuides, u"importGuides", u"menu_book", u"/import-guides", true },
    RowInfo { Row::Transfer, u"transfer", u"swap_horiz", u"/transfer", true },
    RowInfo { Row::JoinWithLink, u"joinWithLink", u"group_add", u"", false },
    RowInfo { Row::Family, u"family", u"family_restroom", u"/settings/family", true },
    RowInfo { Row::InviteFriends, u"inviteFriends", u"share", u"", false },
    RowInfo { Row::Settings, u"settings", u"settings_outlined", u"/settings", true },
    RowInfo { Row::Help, u"help", u"help_outline", u"/help", true },
};

const RowInfo &infoOf(Row row)
{
    // at() throws for a value beyond the table, as a Row member added without an entry at the end
    // would be.
    return rowInfos.at(static_cast<std::size_t>(row));
}

struct RowTexts
{
    QString title;
    QString subtitle;
};

RowTexts rowTexts(Row row, const AppLocalizations &texts)
{
    // There is no default branch, so a compiler can warn when a new Row member has no texts. An
    // empty subtitle means the row has a title only.
    switch (row) {
    case Row::AllRecipes:
        return { destinationLabel(ShellDestination::AllRecipes, texts), {} };
    case Row::Favorites:
        return { destinationLabel(ShellDestination::Favorites, texts), {} };
    case Row::Cookbooks:
        return { texts.navCookbooks(), {} };
    case Row::PantryCooking:
        return { texts.pantryCookTitle(), texts.pantryCookPaletteSubtitle() };
    case Row::Pantry:
        return { texts.myPantry(), texts.moreMyPantrySubtitle() };
    case Row::ImportRecipe:
        return { texts.importRecipe(), texts.menuImportSubtitle() };
    case Row::AddBook:
        return { texts.isbnAddFromBarcode(), texts.isbnAddFromBarcodeSubtitle() };
    case Row::ImportGuides:
        return { texts.importGuides(), texts.menuDrawerImportSubtitle() };
    case Row::Transfer:
        return { texts.transferTitle(), texts.menuDrawerTransferSubtitle() };
    case Row::JoinWithLink:
        return { texts.joinLinkMenuLabel(), texts.joinLinkMenuSubtitle() };
    case Row::Family:
        return { texts.familySharing(), texts.familyManage() };
    case Row::InviteFriends:
        return { texts.inviteFriends(), {} };
    case Row::Settings:
        return { texts.settingsTitle(), texts.menuDrawerSettingsSubtitle() };
    case Row::Help:
        return { texts.menuHelpSupport(), {} };
    }
    return {};
}

// Covers both a missing state and one that holds no value yet, so callers can choose their own
// fallback with value_or.
template<typename T>
std::optional<T> known(const ObservableState<T> *state)
{
    return state && state->value() ? std::optional<T>(*state->value()) : std::nullopt;
}

} // namespace

QString rowId(Row row)
{
    return infoOf(row).id.toString();
}

std::optional<Row> rowOf(const QString &id)
{
    // Ids are compared exactly, including case. They come from QML as plain strings, so an unknown
    // one is an ordinary result and not an error.
    for (const RowInfo &info : rowInfos) {
        if (info.id == id) {
            return info.row;
        }
    }
    return std::nullopt;
}

QString rowLocation(Row row)
{
    return infoOf(row).location.toString();
}

} // namespace more

using more::Row;

// The page check is held as a replaceable function, with the router's hasBuiltPage as its default.
MoreScreenModel::MoreScreenModel(QObject *parent) : QObject(parent), m_built([](const QString &location) { return hasBuiltPage(location); })
{
}

MoreScreenModel::~MoreScreenModel() = default;

HomeServices *MoreScreenModel::services() const
{
    return m_services;
}

void MoreScreenModel::setServices(HomeServices *services)
{
    if (m_services || !services) {
        return;
    }
    // Has to be set before start, which reads the dependencies through it.
    m_services = services;
    start();
    Q_EMIT servicesChanged();
}

void MoreScreenModel::setBuiltCheck(BuiltCheck check)
{
    // Sends no signal, so set the check before the rows are read; otherwise they keep the old
    // answer until the next rowsChanged. An empty function counts as "not built" for each row that
    // is looked up by its location.
    m_built = std::move(check);
}

void MoreScreenModel::start()
{
    const HomeServices::Dependencies &deps = m_services->dependencies();
    // Header and rows contain translated texts as well, so a new language has to refresh them
    // along with the plain labels.
    connect(&deps.catalogue, &Catalogue::languageChanged, this, [this] {
        Q_EMIT textsChanged();
        Q_EMIT headerChanged();
        Q_EMIT rowsChanged();
    });
    // Account and community figures are optional dependencies; without them the header shows a
    // guest and no figures are loaded.
    if (deps.account) {
        connect(deps.account, &AccountStatus::authStateChanged, this, &MoreScreenModel::headerChanged);
        connect(deps.account, &AccountStatus::authStateChanged, this, &MoreScreenModel::figuresChanged);
        // Signing in after the screen is open has to load the figures too, as the call at the end
        // of start found nobody signed in.
        connect(deps.account, &AccountStatus::authStateChanged, this, &MoreScreenModel::loadFigures);
    }
    if (deps.communityFigures) {
        connect(deps.communityFigures, &CommunityFiguresSlot::figuresChanged, this, &MoreScreenModel::figuresChanged);
    }
    connect(&deps.selection.selectedCookbook(), &ObservableStateBase::changed, this, &MoreScreenModel::followCookbook);
    connect(&deps.databases.favoriteCount(), &ObservableStateBase::changed, this, &MoreScreenModel::rowsChanged);
    connect(&deps.databases.cookbookCount(), &ObservableStateBase::changed, this, &MoreScreenModel::rowsChanged);
    // Called directly once, because the connections above report only later changes. It also sends
    // the first rowsChanged, which is why that signal is not among those below.
    followCookbook();
    loadFigures();
    Q_EMIT textsChanged();
    Q_EMIT headerChanged();
    Q_EMIT figuresChanged();
}

// Loads once for each signed-in user. Auth changes that leave the user the same find the id
// already noted and stop; signing out clears it, so the next sign-in loads again even for the same
// user.
void MoreScreenModel::loadFigures()
{
    CommunityFiguresSlot *figures = m_services->dependencies().communityFigures;
    const AccountStatus *status = account();
    if (!figures || !status || !status->authState().isSignedIn()) {
        m_figuresLoadedFor.clear();
        return;
    }
    const QString userId = status->authState().user->id;
    if (userId == m_figuresLoadedFor) {
        return;
    }
    // Noted before the load begins, so an auth change that arrives while it runs does not start a
    // second one.
    m_figuresLoadedFor = userId;
    // The result is not used here: the figures reach the screen through the slot's figuresChanged
    // signal.
    QCoro::connect(figures->load(userId), this, [] {});
}

void MoreScreenModel::followCookbook()
{
    const QString id = cookbookId();
    // The context is checked as well as the id, so the first call always connects, whatever
    // m_followedCookbook holds.
    if (m_cookbookContext && id == m_followedCookbook) {
        return;
    }
    m_followedCookbook = id;
    // The connection below is bound to this object, so replacing it destroys the old one and ends
    // the old connection. Without that, going from one cookbook to another would leave the first
    // one's count still sending rowsChanged.
    m_cookbookContext = std::make_unique<QObject>();
    connect(&m_services->dependencies().databases.recipeCountInCookbook(id), &ObservableStateBase::changed, m_cookbookContext.get(), [this] {
        Q_EMIT rowsChanged();
    });
    Q_EMIT rowsChanged();
}

AccountStatus *MoreScreenModel::account() const
{
    return m_services ? m_services->dependencies().account : nullptr;
}

bool MoreScreenModel::isBuilt(Row row) const
{
    if (!m_services) {
        return false;
    }
    // Rows without a route cannot be looked up by location and are decided one by one; the default
    // branch asks the page check about the others.
    const HomeServices::Dependencies &deps = m_services->dependencies();
    switch (row) {
    case Row::ImportRecipe:
        return true;
    case Row::JoinWithLink:
        return isJoinWithLinkBuilt();
    case Row::InviteFriends:
        return deps.share != nullptr;
    default:
        return m_built && m_built(more::rowLocation(row));
    }
}

QString MoreScreenModel::title() const
{
    if (!m_services) {
        return {};
    }
    const AppLocalizations &texts = m_services->dependencies().catalogue.texts();
    const AccountStatus *status = account();
    const AuthState state = status ? status->authState() : AuthState {};
    // Loading is tested first, so the progress text wins while a sign-in is under way. With no
    // account the default AuthState goes through the same tests.
    if (state.isLoading) {
        return texts.menuSigningIn();
    }
    if (state.isSignedIn()) {
        return state.user->displayName();
    }
    return texts.menuDrawerGuest();
}

QString MoreScreenModel::subtitle() const
{
    if (!m_services) {
        return {};
    }
    const AccountStatus *status = account();
    const AuthState state = status ? status->authState() : AuthState {};
    if (state.isSignedIn()) {
        return state.user->email;
    }
    return m_services->dependencies().catalogue.texts().menuSignInSync();
}

QString MoreScreenModel::initial() const
{
    const AccountStatus *status = account();
    // isSignedIn() has to hold before user is read. The name may still be empty, which gives no
    // initial; "anna" gives "A".
    if (!status || !status->authState().isSignedIn()) {
        return {};
    }
    const QString name = status->authState().user->displayName();
    return name.isEmpty() ? QString() : name.left(1).toUpper();
}

QUrl MoreScreenModel::avatarSource() const
{
    const AccountStatus *status = account();
    if (!status || !status->authState().isSignedIn()) {
        return {};
    }
    // The account's one rule: an https address with a host, or a two-part server path, each part
    // encoded; anything else leaves the initial or the icon.
    return accountAvatarSource(status->authState().user->avatarUrl.value_or(QString()), m_services->dependencies().backendUrl);
}

bool MoreScreenModel::isSignedIn() const
{
    const AccountStatus *status = account();
    return status && status->authState().isSignedIn();
}

bool MoreScreenModel::isSigningIn() const
{
    const AccountStatus *status = account();
    return status && status->authState().isLoading;
}

bool MoreScreenModel::showsSignIn() const
{
    // Without an auth service there is nothing to sign in with, so the button stays away even for
    // a guest.
    return m_services && m_services->dependencies().auth && !isSignedIn() && !isSigningIn();
}

bool MoreScreenModel::isHeaderTappable() const
{
    // A guest can open the account page as well; only a sign-in under way or an unbuilt page
    // blocks the tap.
    return m_built && !isSigningIn() && m_built(destinationInfo(ShellDestination::Account).path.toString());
}

QString MoreScreenModel::signInLabel() const
{
    return m_services ? m_services->dependencies().catalogue.texts().continueWithGoogle() : QString();
}

bool MoreScreenModel::showsFigures() const
{
    // isSignedIn() comes first because it is true only with services present, which the rest of
    // the line reads. The figures stay hidden until a load has filled them.
    return isSignedIn() && m_services->dependencies().communityFigures && m_services->dependencies().communityFigures->figures().has_value();
}

namespace {

// One function serves the three figures through a pointer to member. showsFigures() has to be
// asked first, as the optional is dereferenced below.
QString figureText(const MoreScreenModel &model, qint64 CommunityFigures::*member)
{
    if (!model.showsFigures()) {
        return {};
    }
    // The star applies to the optional that figures() returns, and .* then picks the member from
    // the figures inside it.
    return QString::number(*model.services()->dependencies().communityFigures->figures().*member);
}

} // namespace

QString MoreScreenModel::followersText() const
{
    return figureText(*this, &CommunityFigures::followers);
}

QString MoreScreenModel::followingText() const
{
    return figureText(*this, &CommunityFigures::following);
}

QString MoreScreenModel::downloadsText() const
{
    return figureText(*this, &CommunityFigures::downloads);
}

QString MoreScreenModel::followersLabel() const
{
    return m_services ? m_services->dependencies().catalogue.texts().followers() : QString();
}

QString MoreScreenModel::followingLabel() const
{
    return m_services ? m_services->dependencies().catalogue.texts().followingLabel() : QString();
}

QString MoreScreenModel::downloadsLabel() const
{
    return m_services ? m_services->dependencies().catalogue.texts().communityStatDownloads() : QString();
}

bool MoreScreenModel::figuresTappable() const
{
    return showsFigures() && m_built && m_built(destinationInfo(ShellDestination::Community).path.toString());
}

void MoreScreenModel::openCommunity()
{
    // figuresTappable() includes showsFigures(), so the services are known to be present here.
    if (figuresTappable()) {
        m_services->dependencies().router.go(destinationInfo(ShellDestination::Community).path.toString());
    }
}

// Holds the group headings in one map, from which the label getters below each take one entry.
// Their keys must match these; a missing key, or no services at all, gives an empty string.
QVariantMap MoreScreenModel::groupLabels() const
{
    if (!m_services) {
        return {};
    }
    const AppLocalizations &texts = m_services->dependencies().catalogue.texts();
    return { { u"library"_s, texts.sidebarLibrary() },
        { u"kitchen"_s, texts.moreKitchen() },
        { u"addRecipes"_s, texts.moreAddRecipes() },
        { u"sharing"_s, texts.moreSharing() },
        { u"app"_s, texts.menuDrawerApp() } };
}

QString MoreScreenModel::libraryLabel() const
{
    return groupLabels().value(u"library"_s).toString();
}

QString MoreScreenModel::kitchenLabel() const
{
    return groupLabels().value(u"kitchen"_s).toString();
}

QString MoreScreenModel::addRecipesLabel() const
{
    return groupLabels().value(u"addRecipes"_s).toString();
}

QString MoreScreenModel::sharingLabel() const
{
    return groupLabels().value(u"sharing"_s).toString();
}

QString MoreScreenModel::appLabel() const
{
    return groupLabels().value(u"app"_s).toString();
}

// Each row of the table gets an entry, keyed by its id. One that is not built has shown set to
// false instead of being left out, so QML can look up the same ids at all times.
QVariantMap MoreScreenModel::rows() const
{
    QVariantMap rows;
    if (!m_services) {
        return rows;
    }
    const HomeServices::Dependencies &deps = m_services->dependencies();
    const AppLocalizations &texts = deps.catalogue.texts();
    // Only three rows have a count; the others report 0, as does a count that is not known yet.
    const auto countOf = [&](Row row) -> qint64 {
        switch (row) {
        case Row::AllRecipes:
            // Uses the cookbook that followCookbook is connected to, so the number shown and the
            // signal that refreshes it belong to the same cookbook.
            return more::known(static_cast<const ObservableState<qint64> *>(&deps.databases.recipeCountInCookbook(m_followedCookbook))).value_or(0);
        case Row::Favorites:
            return more::known(static_cast<const ObservableState<qint64> *>(&deps.databases.favoriteCount())).value_or(0);
        case Row::Cookbooks:
            return more::known(static_cast<const ObservableState<qint64> *>(&deps.databases.cookbookCount())).value_or(0);
        default:
            return 0;
        }
    };
    for (const more::RowInfo &info : more::rowInfos) {
        const more::RowTexts shown = more::rowTexts(info.row, texts);
        rows.insert(info.id.toString(),
            QVariantMap { { u"shown"_s, isBuilt(info.row) },
                { u"icon"_s, info.icon.toString() },
                { u"title"_s, shown.title },
                { u"subtitle"_s, shown.subtitle },
                { u"chevron"_s, info.chevron },
                { u"count"_s, static_cast<int>(std::min<qint64>(countOf(info.row), std::numeric_limits<int>::max())) } });
    }
    return rows;
}

QString MoreScreenModel::cookbookId() const
{
    if (!m_services) {
        return u"starter"_s;
    }
    const QString id = m_services->dependencies().selection.selectedId();
    // An empty selection falls back to the same id as missing services, so followCookbook has a
    // cookbook to count in either case.
    return id.isEmpty() ? u"starter"_s : id;
}

QString MoreScreenModel::versionText() const
{
    if (!m_services) {
        return {};
    }
    const HomeServices::Dependencies &deps = m_services->dependencies();
    // An ellipsis stands in for the version while none is given, so the sentence around it stays
    // whole.
    return deps.catalogue.texts().menuAppVersion(deps.appVersion.isEmpty() ? u"…"_s : deps.appVersion);
}

void MoreScreenModel::signInWithGoogle()
{
    // The button's own condition also proves that auth is set, and it turns a second tap away once
    // the state is loading.
    if (!showsSignIn()) {
        return;
    }
    // Progress and failures show through the sign-in state the header follows.
    QCoro::connect(m_services->dependencies().auth->signInWithGoogle(), this, [] {});
}

void MoreScreenModel::openAccount()
{
    if (isHeaderTappable()) {
        m_services->dependencies().router.push(destinationInfo(ShellDestination::Account).path.toString());
    }
}

void MoreScreenModel::activate(const QString &id, const QRectF &anchor)
{
    const std::optional<Row> row = more::rowOf(id);
    // Stops for an unknown id, missing services and rows that are not shown, so QML may pass on a
    // tap without testing these itself.
    if (!m_services || !row || !isBuilt(*row)) {
        return;
    }
    const HomeServices::Dependencies &deps = m_services->dependencies();
    // isBuilt has already required a share service for this row, so deps.share is set. The anchor
    // is handed on with the text, and the outcome is ignored.
    if (*row == Row::InviteFriends) {
        const AppLocalizations &texts = deps.catalogue.texts();
        QCoro::connect(deps.share->shareText(texts.menuShareMessage(), texts.appTitle(), anchor), this, [](ShareOutcome) {});
        return;
    }
    const QString location = more::rowLocation(*row);
    // ImportRecipe and JoinWithLink have an empty location in the table, so activating them pushes
    // no route.
    if (!location.isEmpty()) {
        deps.router.push(location);
    }
}

} // namespace bw
