/*
 * Builds the entries of a cookbook's share sheet, runs the one the user picks, and makes, copies
 * and shares the one-time link. runEntry passes the action to a service or to createOneTimeLink,
 * which checks the preconditions, sets the busy flag and starts the makeLink coroutine. makeLink
 * reads the cookbook, creates the link and reports through the snackbar and linkCreated. Because
 * it suspends, it holds guarded pointers to this object and to the services, and looks at them
 * again after the waits.
 */
#include "app/ui/screens/cookbooks/sharing/cookbooksharing.h"

#include "app/database/daos/cookbookdao.h"
#include "app/database/executor.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clipboard.h"
#include "app/platform/systemshare.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/observablestate.h"
#include "app/services/family/resourcesharesheet.h"
#include "app/services/sharesnapshot/cookbooksharelink.h"
#include "app/ui/screens/cookbooks/cookbookscreens.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/sharing/sharesheetentries.h"
#include "app/utils/diagnostics.h"

using namespace Qt::StringLiterals;

namespace bw {

CookbookSharing::CookbookSharing(QObject *parent) : QObject(parent)
{
}

CookbookSharing::~CookbookSharing() = default;

CookbookScreens *CookbookSharing::services() const
{
    return m_services;
}

// languageChanged goes out here too, not just from the catalogue: other services can mean another
// catalogue, so texts already read have to be read again.
void CookbookSharing::setServices(CookbookScreens *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    // The old catalogue's connection goes first, or its language changes would still be passed on.
    // On the first call the handle is empty and this does nothing.
    disconnect(m_languageConnection);
    if (m_services) {
        m_languageConnection = connect(&m_services->options().catalogue, &Catalogue::languageChanged, this, [this] { Q_EMIT languageChanged(); });
    }
    Q_EMIT languageChanged();
    Q_EMIT servicesChanged();
}

bool CookbookSharing::busy() const
{
    return m_busy;
}

const AppLocalizations &CookbookSharing::texts() const
{
    return m_services->options().catalogue.texts();
}

// The entries depend on what the services offer: the link entry is unconditional, the other two
// need their service. Without services the map is empty, since texts() may not be called then.
QVariantMap CookbookSharing::shareSheet(const QString &cookbookName) const
{
    if (!m_services) {
        return {};
    }
    QVariantList entries { sharing::shareSheetEntry(u"link"_s, u"link"_s, texts().oneTimeLink(), texts().oneTimeLinkDescription()) };
    if (m_services && m_services->options().familySheet) {
        entries.append(sharing::shareSheetEntry(u"family"_s, u"family_restroom"_s, texts().familyShare(), texts().familyShareDescription()));
    }
    if (m_services->options().publishCookbook) {
        entries.append(sharing::shareSheetEntry(u"community"_s, u"public"_s, texts().postToCommunity(), texts().postToCommunityDescription()));
    }
    return { { u"title"_s, texts().shareNamedCookbook(cookbookName) }, { u"entries"_s, entries } };
}

// The action strings must match those shareSheet puts in its entries; an unknown one does nothing.
// The optional services are checked again here, at the time of use.
void CookbookSharing::runEntry(const QString &action, const QString &cookbookId, const QString &cookbookName)
{
    if (action == u"link") {
        createOneTimeLink(cookbookId);
    } else if (action == u"family") {
        if (m_services && m_services->options().familySheet) {
            m_services->options().familySheet->show(cookbookId, cookbookName, family::cookbookResource.toString());
        }
    } else if (action == u"community") {
        if (m_services && m_services->options().publishCookbook) {
            m_services->options().publishCookbook(cookbookId);
        }
    }
}

void CookbookSharing::createOneTimeLink(const QString &cookbookId)
{
    if (!m_services || !m_services->options().snackbar || m_busy) {
        return;
    }
    const CookbookScreens::Options &options = m_services->options();
    // signedIn is a callable that may be unset, so it is tested before it is called. makeLink
    // dereferences family without a check and relies on this one.
    if (!options.signedIn || !options.signedIn() || !options.family) {
        options.snackbar->info(texts().signInToShare());
        return;
    }
    // Set before the coroutine starts, so a second tap while a link is being made returns at the
    // check above.
    m_busy = true;
    Q_EMIT busyChanged();
    makeLink(cookbookId);
}

// The id is taken by value because the coroutine outlives the caller's string once it suspends.
QCoro::Task<> CookbookSharing::makeLink(QString cookbookId)
{
    QPointer<CookbookSharing> guard(this);
    QPointer<CookbookScreens> services = m_services;
    AppSnackbar *snackbar = services->options().snackbar;
    // The texts are read from the services' catalogue at each use: the screen's sharing may go while the
    // link is made, and the language may change.
    snackbar->loading(services->options().catalogue.texts().generatingLink());
    std::optional<family::CookbookShareLinkResult> result;
    std::exception_ptr failure;
    try {
        AppDatabase &database = services->options().databases.database();
        QCoro::Task<std::optional<Cookbook>> reading
            = database.run([cookbookId](Executor &executor) { return CookbookDao(executor).getCookbookById(cookbookId); });
        const std::optional<Cookbook> cookbook = co_await std::move(reading);
        if (services && cookbook) {
            QCoro::Task<family::CookbookShareLinkResult> creating
                = family::createCookbookShareLink(database, *cookbook, *services->options().family, services->options().photos);
            result = co_await std::move(creating);
        }
    } catch (...) {
        // The exception is kept instead of reported here, so that a failure also passes through
        // the clean-up below.
        failure = std::current_exception();
    }
    // The snackbar pointer came from the services' options, so it is not used once they are gone.
    if (!services) {
        co_return;
    }
    // The loading banner goes on every end, also when the screen closed meanwhile: then nothing else shows.
    snackbar->dismissCurrent();
    if (!guard) {
        co_return;
    }
    m_busy = false;
    Q_EMIT busyChanged();
    const AppLocalizations &texts = services->options().catalogue.texts();
    if (failure) {
        diag(u"Share", u"cookbook link failed: "_s + failureMessage(failure));
        snackbar->error(texts.errorDetail(failureMessage(failure)));
    } else if (result && result->link) {
        // The link is announced before the note on photos. With photosLeftOut at 2, linkCreated
        // comes first and then the info banner for 2; at 0 there is no banner.
        Q_EMIT linkCreated(result->link->url);
        if (result->photosLeftOut > 0) {
            snackbar->info(texts.shareLinkPhotosLeftOut(result->photosLeftOut));
        }
    } else if (result && result->tooLarge) {
        snackbar->error(texts.shareCookbookTooLarge());
    } else {
        // Also reached when no cookbook has this id: the result then stays empty without any
        // exception.
        snackbar->error(texts.failedToCreateLink());
    }
}

// The clipboard is required, the snackbar is not: without it the link is copied with no
// confirmation.
void CookbookSharing::copyLink(const QString &url)
{
    if (!m_services || !m_services->options().clipboard) {
        return;
    }
    m_services->options().clipboard->setText(url);
    if (m_services->options().snackbar) {
        m_services->options().snackbar->success(texts().linkCopied());
    }
}

void CookbookSharing::shareLink(const QString &url, const QRectF &anchor)
{
    if (!m_services || !m_services->options().share) {
        return;
    }
    sharing::shareLink(*m_services->options().share, url, anchor);
}

} // namespace bw

#include "moc_cookbooksharing.cpp"
