/*
 * Shares one shopping list as a one-time link, as plain text or through the family sheet, and
 * supplies the banner and member rows the screen shows for it. The screen builds a sheet from
 * shareSheet and hands the chosen action back to runEntry, which picks the matching method. Making
 * a link and sending text are coroutines that the plain methods start after checking the services.
 * Since the screen or the services can go during a wait, both hold guarded pointers and test them
 * after it. The busy flag covers link making alone.
 */
#include "app/ui/screens/shopping/sharing/shoppinglistsharing.h"

#include "app/database/daos/shoppingdao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/neighbourservices.h"
#include "app/platform/clipboard.h"
#include "app/platform/systemshare.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/observablestate.h"
#include "app/services/family/familyservice.h"
#include "app/services/family/resourcesharesheet.h"
#include "app/services/family/sharedmembers.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/sharing/avatarstack.h"
#include "app/ui/widgets/sharing/sharesheetentries.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QStringBuilder>

#include <chrono>

using namespace Qt::StringLiterals;

namespace bw {

// For a list "Weekly" with milk ticked and eggs open this gives "Weekly", the rule, "☑ Milk" and
// "☐ Eggs", each line ended by a newline. An empty list gives just the name and the rule.
QString shoppingListShareText(const QString &listName, const QList<ShoppingListItem> &items)
{
    QString text = listName + u'\n' + QString(20, QChar(0x2500)) + u'\n';
    for (const ShoppingListItem &item : items) {
        text += (item.isChecked() ? QChar(0x2611) : QChar(0x2610)) % u' ' % item.name() % u'\n';
    }
    return text;
}

// Holds only icon and text; collabBanner adds the "shown" flag that the screen reads first.
QVariantMap collabBannerOf(const QString &permission, const AppLocalizations &texts)
{
    if (permission == u"check") {
        return { { u"icon"_s, u"check_circle_outline"_s }, { u"text"_s, texts.shoppingSharedCanTick() } };
    }
    return { { u"icon"_s, u"visibility"_s }, { u"text"_s, texts.shoppingSharedViewOnly() } };
}

ShoppingListSharing::ShoppingListSharing(QObject *parent) : QObject(parent)
{
}

ShoppingListSharing::~ShoppingListSharing() = default;

ShoppingServices *ShoppingListSharing::services() const
{
    return m_services;
}

// Setting the same services again changes nothing and signals nothing. Null is allowed and leaves
// the object unconnected.
void ShoppingListSharing::setServices(ShoppingServices *services)
{
    if (m_services == services) {
        return;
    }
    // The members object is optional, so its connection is kept as a handle that can be dropped
    // without reaching the old object. On the first call the handle is still empty and this does
    // nothing.
    disconnect(m_membersConnection);
    if (m_services) {
        // Cuts every connection from the old catalogue to this object. Otherwise a language change
        // there would go on signalling membersChanged after the services were replaced.
        disconnect(&m_services->dependencies().catalogue, nullptr, this, nullptr);
    }
    m_services = services;
    if (m_services) {
        // The avatars' nameless members are named in the language shown.
        connect(&m_services->dependencies().catalogue, &Catalogue::languageChanged, this, &ShoppingListSharing::membersChanged);
    }
    // The connection is made before watch(), so a change signalled during that call is not missed.
    if (family::SharedMembers *members = m_services ? m_services->dependencies().members : nullptr) {
        m_membersConnection = connect(members, &family::SharedMembers::changed, this, &ShoppingListSharing::membersChanged);
        members->watch();
    }
    Q_EMIT servicesChanged();
    // Also sent when the services were cleared: the avatars ask again and membersOf then gives an
    // empty list.
    Q_EMIT membersChanged();
}

bool ShoppingListSharing::busy() const
{
    return m_busy;
}

// Without services the texts come from the unconnected catalogue, so callers need no null check of
// their own.
const AppLocalizations &ShoppingListSharing::texts() const
{
    return m_services ? m_services->dependencies().catalogue.texts() : Catalogue::unconnected();
}

// The first argument of each entry is the action that runEntry compares against, so the two must
// change together.
QVariantMap ShoppingListSharing::shareSheet(const QString &listName) const
{
    QVariantList entries { sharing::shareSheetEntry(u"link"_s, u"link"_s, texts().oneTimeLink(), texts().oneTimeLinkDescription()) };
    if (m_services && m_services->dependencies().familySheet) {
        entries.append(sharing::shareSheetEntry(u"family"_s, u"family_restroom"_s, texts().familyShare(), texts().familyShareDescription()));
    }
    entries.append(sharing::shareSheetEntry(u"text"_s, u"short_text"_s, texts().shareAsText(), texts().shareAsTextDescription()));
    return { { u"title"_s, texts().shareNamedList(listName) }, { u"entries"_s, entries } };
}

// An action that matches none of the three is ignored.
void ShoppingListSharing::runEntry(const QString &action, const QString &listId, const QString &listName, const QRectF &anchor)
{
    if (action == u"link") {
        createOneTimeLink(listId);
    } else if (action == u"family") {
        showFamilyShare(listId, listName);
    } else if (action == u"text") {
        shareAsText(listId, listName, anchor);
    }
}

void ShoppingListSharing::createOneTimeLink(const QString &listId)
{
    if (!m_services || m_busy) {
        return;
    }
    const ShoppingServices::Dependencies &deps = m_services->dependencies();
    // A missing signedIn callback counts as signed out, since calling an empty function would
    // throw.
    if (!deps.signedIn || !deps.signedIn()) {
        deps.snackbar.info(texts().signInToShare());
        return;
    }
    // Set before the coroutine starts, because it runs at once up to its first wait. A second call
    // meanwhile returns at the busy check above.
    m_busy = true;
    Q_EMIT busyChanged();
    makeLink(listId);
}

// Needs services to be set, which createOneTimeLink has checked. The id is taken by value because
// the coroutine outlives the caller's reference.
QCoro::Task<> ShoppingListSharing::makeLink(QString listId)
{
    QPointer<ShoppingListSharing> guard(this);
    QPointer<ShoppingServices> services = m_services;
    AppSnackbar &snackbar = services->dependencies().snackbar;
    // The screen's sharing may go while the link is made: the texts come from the services' catalogue,
    // read anew after each wait, since the language may change meanwhile.
    snackbar.loading(services->dependencies().catalogue.texts().generatingLink());
    std::optional<family::ShareLinkInfo> link;
    // The exception is kept and not handled in the catch block, so that success and failure pass
    // through the same clearing of the banner and the busy flag below.
    std::exception_ptr failure;
    try {
        QCoro::Task<std::optional<Json>> snapshotting = services->dependencies().collab.buildListSnapshot(listId);
        std::optional<Json> snapshot = co_await std::move(snapshotting);
        // Checked between the two waits, as the next call reaches through the services again.
        if (!services) {
            co_return;
        }
        QCoro::Task<std::optional<family::ShareLinkInfo>> creating = services->dependencies().family.createShareLink(
            family::shoppingListResource.toString(), listId, std::move(snapshot), std::chrono::milliseconds(15'000));
        link = co_await std::move(creating);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!services) {
        co_return;
    }
    // The loading banner goes on every end, also when the screen closed meanwhile: then nothing else shows.
    snackbar.dismissCurrent();
    if (!guard) {
        co_return;
    }
    // Cleared before any result is told, so whoever receives linkCreated already finds the object
    // free for another link.
    m_busy = false;
    Q_EMIT busyChanged();
    const AppLocalizations &texts = services->dependencies().catalogue.texts();
    // Three ends: an exception shows its own message, an empty result the general failure text,
    // and a link goes to the screen.
    if (failure) {
        diag(u"Share", u"createLink: "_s + failureMessage(failure));
        snackbar.error(texts.errorDetail(failureMessage(failure)));
    } else if (!link) {
        snackbar.error(texts.failedToCreateLink());
    } else {
        Q_EMIT linkCreated(link->url);
    }
}

void ShoppingListSharing::shareAsText(const QString &listId, const QString &listName, const QRectF &anchor)
{
    if (m_services && m_services->dependencies().share) {
        sendText(listId, listName, anchor);
    }
}

// Like makeLink it needs services to be set and takes its arguments by value, since they are used
// after the wait.
QCoro::Task<> ShoppingListSharing::sendText(QString listId, QString listName, QRectF anchor)
{
    QPointer<ShoppingListSharing> guard(this);
    QPointer<ShoppingServices> services = m_services;
    QList<ShoppingListItem> items;
    try {
        QCoro::Task<QList<ShoppingListItem>> reading
            = services->dependencies().databases.database().run([listId](Executor &executor) { return ShoppingDao(executor).getItemsForList(listId); });
        items = co_await std::move(reading);
    } catch (...) {
        // texts() reads a member, so the guard must hold before it is called.
        if (guard && services) {
            diag(u"Shopping", u"Reading the list to share failed: "_s + failureMessage(std::current_exception()));
            services->dependencies().snackbar.error(texts().errorGeneric());
        }
        co_return;
    }
    // The share facility is looked up anew, because the check in shareAsText was made before the
    // database read.
    if (!services || !services->dependencies().share) {
        co_return;
    }
    // The list name is passed twice: as the first line of the text and as a separate argument of
    // the share call.
    QCoro::Task<ShareOutcome> sharing = services->dependencies().share->shareText(shoppingListShareText(listName, items), listName, anchor);
    co_await std::move(sharing);
}

void ShoppingListSharing::showFamilyShare(const QString &listId, const QString &listName)
{
    if (m_services && m_services->dependencies().familySheet) {
        m_services->dependencies().familySheet->show(listId, listName, family::shoppingListResource.toString());
    }
}

// Without a clipboard nothing happens, so the success banner appears only after the text was
// handed over.
void ShoppingListSharing::copyLink(const QString &url)
{
    if (!m_services || !m_services->dependencies().clipboard) {
        return;
    }
    m_services->dependencies().clipboard->setText(url);
    m_services->dependencies().snackbar.success(texts().linkCopied());
}

void ShoppingListSharing::shareLink(const QString &url, const QRectF &anchor)
{
    if (!m_services || !m_services->dependencies().share) {
        return;
    }
    // The namespace is needed: inside this class a bare shareLink would find this method and not
    // the free function.
    sharing::shareLink(*m_services->dependencies().share, url, anchor);
}

// The banner is shown only for a collaborative list with a known permission that does not allow
// editing. A list with "check" and no edit right gets the tick banner, while one that can be
// edited gets { shown: false }.
QVariantMap ShoppingListSharing::collabBanner(const QString &listId) const
{
    if (!m_services) {
        return { { u"shown"_s, false } };
    }
    const neighbours::CollabService &collab = m_services->dependencies().collab;
    const std::optional<QString> permission = collab.permissionFor(listId);
    if (!collab.isCollab(listId) || !permission || collab.canEdit(listId)) {
        return { { u"shown"_s, false } };
    }
    QVariantMap banner = collabBannerOf(*permission, texts());
    banner.insert(u"shown"_s, true);
    return banner;
}

// Gives no rows without a members object. The text for nameless members is passed in here, which
// is why a language change has to signal membersChanged.
QVariantList ShoppingListSharing::membersOf(const QString &listId) const
{
    family::SharedMembers *members = m_services ? m_services->dependencies().members : nullptr;
    return members ? memberRows(members->members(family::shoppingListResource, listId), texts().sharedMemberNameless()) : QVariantList();
}

} // namespace bw

#include "moc_shoppinglistsharing.cpp"
