#include "app/ui/screens/share/shareviewermodel.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/shoppingdao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/l10n/followcatalogue.h"
#include "app/platform/clock.h"
#include "app/ui/screens/share/sharedrecipemodel.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/sharing/avatarstack.h"
#include "app/utils/diagnostics.h"

#include <QVariantMap>

#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw {

using family::InviteErrorKind;

namespace {

const QString homeLocation = u"/"_s;
const QString shoppingLocation = u"/shopping"_s;
const QString joinIcon = u"group_add"_s;

// A list item as the copy writes it, read and checked before anything is written.
struct CopiedItem
{
    QString name;
    std::optional<QString> quantity;
    std::optional<QString> unit;
    std::optional<QString> note;
    bool checked = false;
    qint64 sortOrder = 0;
};

// A member that must be text when present; null counts as missing.
std::optional<QString> optionalText(const Json &item, std::string_view key, int index)
{
    const Json &member = memberOrNull(item, key);
    if (member.is_null()) {
        return std::nullopt;
    }
    if (!member.is_string()) {
        throw std::runtime_error("item " + std::to_string(index + 1) + ": \"" + std::string(key) + "\" is not text");
    }
    return toQString(member);
}

QList<CopiedItem> readCopiedItems(const Json &items)
{
    QList<CopiedItem> copied;
    if (items.is_null()) {
        return copied;
    }
    if (!items.is_array()) {
        throw std::runtime_error("\"items\" is not a list");
    }
    int index = 0;
    for (const Json &item : items) {
        if (!item.is_object()) {
            throw std::runtime_error("item " + std::to_string(index + 1) + " is not an object");
        }
        CopiedItem one;
        one.name = optionalText(item, "name", index).value_or(QString());
        one.quantity = optionalText(item, "quantity", index);
        one.unit = optionalText(item, "unit", index);
        one.note = optionalText(item, "note", index);
        const Json &checked = memberOrNull(item, "isChecked");
        if (!checked.is_null()) {
            if (!checked.is_boolean()) {
                throw std::runtime_error("item " + std::to_string(index + 1) + ": \"isChecked\" is not true or false");
            }
            one.checked = checked.get<bool>();
        }
        const Json &order = memberOrNull(item, "sortOrder");
        if (!order.is_null()) {
            const double value = order.is_number() ? order.get<double>() : std::nan("");
            // The whole part of what fits a stored integer.
            if (!std::isfinite(value) || std::abs(value) > 9.0e15) {
                throw std::runtime_error("item " + std::to_string(index + 1) + ": \"sortOrder\" is not a number");
            }
            one.sortOrder = order.is_number_integer() ? order.get<qint64>() : qint64(std::trunc(value));
        }
        copied.append(std::move(one));
        ++index;
    }
    return copied;
}

// A member's text for the list rows: text as it is, a number as written; anything else none.
QString shownText(const Json &item, std::string_view key)
{
    const Json &member = memberOrNull(item, key);
    if (member.is_string()) {
        return toQString(member);
    }
    if (member.is_number()) {
        return toJsonText(member);
    }
    return {};
}

} // namespace

ShareViewerServices::ShareViewerServices(Parts parts, QObject *parent) : QObject(parent), m_parts(std::move(parts))
{
}

ShareViewerModel::ShareViewerModel(QObject *parent) : QObject(parent)
{
}

ShareViewerModel::~ShareViewerModel()
{
    *m_alive = false;
}

void ShareViewerModel::setServices(ShareViewerServices *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    followCatalogue(m_catalogue, services ? &services->parts().catalogue : nullptr, this, &ShareViewerModel::stateChanged);
    Q_EMIT servicesChanged();
}

void ShareViewerModel::setCode(const QString &code)
{
    if (m_code == code) {
        return;
    }
    m_code = code;
    Q_EMIT codeChanged();
}

const AppLocalizations &ShareViewerModel::texts() const
{
    return m_catalogue ? m_catalogue->texts() : Catalogue::unconnected();
}

AppSnackbar *ShareViewerModel::snackbar() const
{
    return m_services ? m_services->parts().snackbar.data() : nullptr;
}

QString ShareViewerModel::error() const
{
    switch (m_error) {
    case Error::None:
        return {};
    case Error::Expired:
        return u"expired"_s;
    case Error::NoConnection:
        return u"no_connection"_s;
    case Error::Failed:
        return u"failed"_s;
    }
    return {};
}

QString ShareViewerModel::shareType() const
{
    return stringAt(m_data, "type").value_or(QString());
}

bool ShareViewerModel::isCollab() const
{
    return stringAt(m_data, "kind") == u"collab"_s;
}

bool ShareViewerModel::showsList() const
{
    return !m_loading && m_error == Error::None && shareType() == u"shopping_list"_s;
}

QList<Json> ShareViewerModel::shownRecipes() const
{
    QList<Json> shown;
    const Json &recipe = memberOrNull(m_data, "recipe");
    if (recipe.is_object()) {
        shown.append(recipe);
        return shown;
    }
    const Json &recipes = memberOrNull(m_data, "recipes");
    if (recipes.is_array()) {
        for (const Json &one : recipes) {
            // Anything but a recipe object has nothing to show or save.
            if (one.is_object()) {
                shown.append(one);
            }
        }
    }
    return shown;
}

void ShareViewerModel::rebuildRecipes()
{
    const QList<QObject *> old = std::exchange(m_recipes, {});
    const QPointer<ShareViewerServices> services = m_services;
    const QString code = m_code;
    const SharePhotoAddressFunction photoAddress = [services, code](const QString &path) -> std::optional<QUrl> {
        if (!services) {
            return std::nullopt;
        }
        return services->parts().shares.sharePhotoAddress(code, path);
    };
    if (!showsList()) {
        for (const Json &recipe : shownRecipes()) {
            m_recipes.append(new SharedRecipeModel(recipe, photoAddress, this));
        }
    }
    Q_EMIT stateChanged();
    // The page may still hold the old ones until it has read the new list.
    for (QObject *one : old) {
        one->deleteLater();
    }
}

QString ShareViewerModel::title() const
{
    if (m_loading || m_error != Error::None) {
        return texts().shareViewerTitleLink();
    }
    const QString type = shareType();
    if (type == u"shopping_list"_s) {
        return texts().shareViewerTitleList();
    }
    if (type == u"cookbook"_s || m_recipes.size() > 1) {
        return texts().shareViewerTitleCookbook();
    }
    return texts().shareViewerSharedRecipe();
}

QString ShareViewerModel::errorIcon() const
{
    return m_error == Error::NoConnection ? u"wifi_off"_s : u"link_off"_s;
}

QString ShareViewerModel::errorMessage() const
{
    switch (m_error) {
    case Error::None:
        return {};
    case Error::Expired:
        return texts().shareViewerExpired();
    case Error::NoConnection:
        return texts().shareViewerNoConnection();
    case Error::Failed:
        return texts().shareViewerLoadFailed();
    }
    return {};
}

QString ShareViewerModel::errorHint() const
{
    return m_error == Error::Expired ? texts().shareViewerExpiredHint() : QString();
}

QString ShareViewerModel::errorActionLabel() const
{
    if (m_error == Error::None) {
        return {};
    }
    return m_error == Error::NoConnection ? texts().actionRetry() : texts().inviteTryAnother();
}

QString ShareViewerModel::goHomeLabel() const
{
    return m_error == Error::None || m_error == Error::NoConnection ? QString() : texts().shareViewerGoHome();
}

QString ShareViewerModel::sharerName() const
{
    // Not a catalogue text: the name stands in for a person's.
    return stringAt(memberOrNull(m_data, "sharedBy"), "name").value_or(u"Someone"_s);
}

QString ShareViewerModel::sharedByText() const
{
    return texts().shareViewerSharedBy(sharerName());
}

QUrl ShareViewerModel::avatarSource() const
{
    return bw::avatarSource(stringAt(memberOrNull(m_data, "sharedBy"), "avatarUrl").value_or(QString()));
}

QString ShareViewerModel::formatExpiry(const QDateTime &expiresAt) const
{
    const qint64 now = m_services ? m_services->parts().clock.nowMillis() : systemClock().nowMillis();
    const qint64 left = expiresAt.toMSecsSinceEpoch() - now;
    // Both cut towards zero, so a time past gives no whole minute either.
    const qint64 hours = left / 3'600'000;
    if (hours > 0) {
        return texts().shareViewerHoursRemaining(int(hours));
    }
    const qint64 minutes = left / 60'000;
    if (minutes < 1) {
        return texts().shareViewerExpiredLabel();
    }
    return texts().shareViewerMinutesRemaining(int(minutes));
}

QString ShareViewerModel::expiryText() const
{
    const std::optional<QString> text = stringAt(m_data, "expiresAt");
    if (!text) {
        return {};
    }
    QDateTime expiresAt = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!expiresAt.isValid()) {
        expiresAt = QDateTime::fromString(*text, Qt::ISODate);
    }
    if (!expiresAt.isValid()) {
        return {};
    }
    return texts().shareViewerExpires(formatExpiry(expiresAt));
}

QList<QObject *> ShareViewerModel::recipes() const
{
    return m_recipes;
}

QVariantList ShareViewerModel::recipeList() const
{
    QVariantList list;
    for (QObject *recipe : m_recipes) {
        list.append(QVariant::fromValue(recipe));
    }
    return list;
}

SharedRecipeModel *ShareViewerModel::singleRecipe() const
{
    return m_recipes.size() == 1 ? qobject_cast<SharedRecipeModel *>(m_recipes.first()) : nullptr;
}

QString ShareViewerModel::countText() const
{
    if (m_loading || m_error != Error::None || showsList() || m_recipes.size() == 1) {
        return {};
    }
    return texts().shareViewerRecipeCount(int(m_recipes.size()));
}

QString ShareViewerModel::bottomBar() const
{
    if (m_loading || m_error != Error::None || showsList()) {
        return {};
    }
    if (shareType() == u"cookbook"_s && isCollab()) {
        return u"join"_s;
    }
    return m_recipes.size() == 1 ? u"save"_s : QString();
}

QString ShareViewerModel::bottomBarLabel() const
{
    const QString bar = bottomBar();
    if (bar == u"join"_s) {
        const QString name = stringAt(memberOrNull(m_data, "cookbook"), "name").value_or(texts().shareViewerTitleCookbook());
        return texts().shareViewerJoinCookbook(name);
    }
    return bar == u"save"_s ? texts().shortcutSaveRecipe() : QString();
}

QString ShareViewerModel::bottomBarIcon() const
{
    const QString bar = bottomBar();
    return bar == u"join"_s ? joinIcon : bar == u"save"_s ? u"bookmark"_s : QString();
}

QString ShareViewerModel::listName() const
{
    // Not a catalogue text, as the sharer's fallback name.
    return stringAt(memberOrNull(m_data, "shoppingList"), "name").value_or(u"Shopping list"_s);
}

QString ShareViewerModel::listSubtitle() const
{
    const Json &items = memberOrNull(m_data, "items");
    const int count = items.is_array() ? int(items.size()) : 0;
    QString subtitle = texts().shoppingItems(count);
    if (isCollab()) {
        subtitle += u" · "_s + texts().shareViewerLiveCollab();
    }
    return subtitle;
}

QVariantList ShareViewerModel::listItems() const
{
    QVariantList rows;
    const Json &items = memberOrNull(m_data, "items");
    if (!items.is_array()) {
        return rows;
    }
    for (const Json &item : items) {
        QStringList amount;
        for (const char *key : { "quantity", "unit" }) {
            const QString part = shownText(item, key);
            if (!part.isEmpty()) {
                amount.append(part);
            }
        }
        rows.append(QVariantMap {
            { u"checked"_s, boolAt(item, "isChecked").value_or(false) },
            { u"name"_s, stringAt(item, "name").value_or(QString()) },
            { u"amount"_s, amount.join(u' ') },
        });
    }
    return rows;
}

QString ShareViewerModel::listActionLabel() const
{
    return isCollab() ? texts().shareViewerJoinList() : texts().shareViewerAddToLists();
}

QString ShareViewerModel::listActionIcon() const
{
    return isCollab() ? joinIcon : u"playlist_add"_s;
}

void ShareViewerModel::setBusy(bool busy)
{
    if (m_busy == busy) {
        return;
    }
    m_busy = busy;
    Q_EMIT stateChanged();
}

void ShareViewerModel::clearChooser()
{
    m_chooserRecipe.reset();
    m_chooserTitle.clear();
    m_chooserCookbooks.clear();
    Q_EMIT chooserChanged();
}

void ShareViewerModel::load()
{
    fetchShareData();
}

void ShareViewerModel::activateErrorAction()
{
    if (m_error == Error::NoConnection) {
        fetchShareData();
    } else if (m_error != Error::None) {
        Q_EMIT anotherLinkRequested();
    }
}

void ShareViewerModel::goHome()
{
    Q_EMIT navigationRequested(homeLocation);
}

void ShareViewerModel::activateBottomBar()
{
    if (m_busy) {
        return;
    }
    const QString bar = bottomBar();
    if (bar == u"join"_s) {
        joinCollabCookbook();
    } else if (bar == u"save"_s) {
        saveRecipeAt(0);
    }
}

void ShareViewerModel::saveRecipeAt(int index)
{
    if (m_busy || index < 0 || index >= m_recipes.size()) {
        return;
    }
    const auto *recipe = qobject_cast<SharedRecipeModel *>(m_recipes.at(index));
    if (recipe) {
        promptSave(recipe->recipe());
    }
}

void ShareViewerModel::activateListAction()
{
    if (m_busy || !showsList()) {
        return;
    }
    if (isCollab()) {
        joinCollabList();
    } else {
        importSnapshotList();
    }
}

void ShareViewerModel::chooseCookbook(const QString &cookbookId)
{
    if (!m_chooserRecipe) {
        return;
    }
    Json recipe = std::move(*m_chooserRecipe);
    clearChooser();
    if (m_busy) {
        return;
    }
    saveRecipe(std::move(recipe), cookbookId);
}

void ShareViewerModel::dismissChooser()
{
    if (m_chooserRecipe) {
        clearChooser();
    }
}

QCoro::Task<> ShareViewerModel::fetchShareData()
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<ShareViewerServices> services = m_services;
    if (!services) {
        co_return;
    }
    const int load = ++m_loads;
    m_loading = true;
    m_error = Error::None;
    Q_EMIT stateChanged();
    QCoro::Task<family::ShareRead> reading = services->parts().shares.readShare(m_code);
    family::ShareRead read = co_await std::move(reading);
    if (!*alive || !services || load != m_loads) {
        co_return;
    }
    m_loading = false;
    switch (read.outcome) {
    case family::ShareRead::Outcome::Content:
        m_data = std::move(read.data);
        break;
    case family::ShareRead::Outcome::Expired:
        m_error = Error::Expired;
        break;
    case family::ShareRead::Outcome::Failed:
        m_error = Error::Failed;
        break;
    case family::ShareRead::Outcome::NoConnection:
        m_error = Error::NoConnection;
        break;
    }
    rebuildRecipes();
}

QCoro::Task<> ShareViewerModel::promptSave(Json recipe)
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<ShareViewerServices> services = m_services;
    if (!services || m_busy) {
        co_return;
    }
    AppDatabase &database = services->parts().database;
    QList<Cookbook> cookbooks;
    try {
        QCoro::Task<QList<Cookbook>> reading = database.run([](Executor &executor) { return CookbookDao(executor).getAllCookbooks(); });
        cookbooks = co_await std::move(reading);
    } catch (const std::exception &failure) {
        diag(u"Share", u"save: "_s + QString::fromUtf8(failure.what()));
        if (*alive && snackbar()) {
            snackbar()->error(texts().communitySaveRecipeFailed());
        }
        co_return;
    }
    if (!*alive || !services) {
        co_return;
    }
    cookbooks.erase(std::remove_if(cookbooks.begin(), cookbooks.end(), [](const Cookbook &one) { return one.deletedAt().has_value(); }), cookbooks.end());
    if (cookbooks.isEmpty()) {
        const QString id = u"cb_"_s + QString::number(services->parts().clock.nowMillis());
        const QString name = texts().defaultCookbookName();
        try {
            QCoro::Task<qint64> making
                = database.run([id, name](Executor &executor) { return CookbookDao(executor).insertCookbook({ .id = id, .name = name }); });
            co_await std::move(making);
        } catch (const std::exception &failure) {
            diag(u"Share", u"save: "_s + QString::fromUtf8(failure.what()));
            if (*alive && snackbar()) {
                snackbar()->error(texts().communitySaveRecipeFailed());
            }
            co_return;
        }
        if (!*alive || !services) {
            co_return;
        }
        co_await saveRecipe(std::move(recipe), id);
        co_return;
    }
    if (cookbooks.size() == 1) {
        co_await saveRecipe(std::move(recipe), cookbooks.first().id());
        co_return;
    }
    m_chooserTitle = texts().communitySaveRecipeTo(stringAt(recipe, "title").value_or(QString()));
    m_chooserCookbooks.clear();
    for (const Cookbook &one : cookbooks) {
        m_chooserCookbooks.append(QVariantMap { { u"id"_s, one.id() }, { u"name"_s, one.name() } });
    }
    m_chooserRecipe = std::move(recipe);
    Q_EMIT chooserChanged();
    Q_EMIT chooserRequested();
}

QCoro::Task<> ShareViewerModel::saveRecipe(Json recipe, QString cookbookId)
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<ShareViewerServices> services = m_services;
    if (!services || m_busy) {
        co_return;
    }
    setBusy(true);
    const QString title = stringAt(recipe, "title").value_or(QString());
    try {
        QCoro::Task<community::SharedRecipeSaved> saving = services->parts().saveSharedRecipe(std::move(recipe), shownRecipes(), cookbookId, m_code);
        const community::SharedRecipeSaved saved = co_await std::move(saving);
        if (!*alive) {
            co_return;
        }
        if (AppSnackbar *banners = snackbar()) {
            const QString message = texts().communityRecipeSaved(title);
            if (saved.failedPhotos == 0) {
                banners->success(message);
            } else {
                banners->warning(message + u'\n' + texts().communityPhotosNotDownloaded(saved.failedPhotos));
            }
        }
    } catch (const std::exception &failure) {
        diag(u"Share", u"save: "_s + QString::fromUtf8(failure.what()));
        if (!*alive) {
            co_return;
        }
        if (AppSnackbar *banners = snackbar()) {
            banners->error(texts().communitySaveRecipeFailed());
        }
    }
    setBusy(false);
}

QCoro::Task<> ShareViewerModel::importSnapshotList()
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<ShareViewerServices> services = m_services;
    if (!services || m_busy) {
        co_return;
    }
    setBusy(true);
    const Json &list = memberOrNull(m_data, "shoppingList");
    const Json items = memberOrNull(m_data, "items");
    const qint64 now = services->parts().clock.nowMicros();
    const QString listId = u"list_shr_"_s + QString::number(now);
    const QString name = stringAt(list, "name").value_or(u"Shared list"_s);
    const Json &colorMember = memberOrNull(list, "color");
    const std::optional<QString> color = colorMember.is_string() ? std::optional(toQString(colorMember)) : std::nullopt;
    std::optional<QString> failed;
    try {
        if (!colorMember.is_null() && !colorMember.is_string()) {
            throw std::runtime_error("the list's \"color\" is not text");
        }
        // Every item is read before the first row is written, and all rows go in one transaction,
        // so a bad item leaves no half list behind.
        const QList<CopiedItem> copied = readCopiedItems(items);
        QCoro::Task<> writing = services->parts().database.transaction([listId, name, color, copied, now](Executor &executor) {
            ShoppingDao dao(executor);
            dao.insertList({ .id = listId, .name = name, .color = color });
            for (qsizetype i = 0; i < copied.size(); ++i) {
                const CopiedItem &item = copied.at(i);
                dao.insertItem({
                    .id = QString(u"item_shr_"_s + QString::number(now) + u'_' + QString::number(i)),
                    .listId = listId,
                    .name = item.name,
                    .quantity = item.quantity,
                    .unit = item.unit,
                    .isChecked = item.checked,
                    .note = item.note,
                    .sortOrder = item.sortOrder,
                });
            }
        });
        co_await std::move(writing);
    } catch (const std::exception &failure) {
        failed = QString::fromUtf8(failure.what());
    }
    if (!*alive) {
        co_return;
    }
    if (failed) {
        diag(u"Share", u"list copy: "_s + *failed);
        if (AppSnackbar *banners = snackbar()) {
            banners->error(texts().importFailed(*failed));
        }
        setBusy(false);
        co_return;
    }
    if (AppSnackbar *banners = snackbar()) {
        banners->success(texts().shareViewerAddedToLists());
    }
    setBusy(false);
    Q_EMIT navigationRequested(shoppingLocation);
}

QCoro::Task<std::optional<family::ShareJoinInfo>> ShareViewerModel::joinInvite(QString signInMessage)
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<ShareViewerServices> services = m_services;
    if (!services || m_busy) {
        co_return std::nullopt;
    }
    const auto shown = [alive] { return *alive; };
    co_await services->parts().waitForAuthReady();
    if (!*alive || !services) {
        co_return std::nullopt;
    }
    if (!services->parts().signedIn()) {
        const bool signedIn = co_await services->parts().promptSignIn(signInMessage, joinIcon, shown);
        if (!signedIn || !*alive || !services) {
            co_return std::nullopt;
        }
    }
    setBusy(true);
    family::JoinShareResult answer = co_await services->parts().shares.joinShareLink(m_code);
    if (!*alive || !services) {
        co_return std::nullopt;
    }
    if (answer.error && answer.error->kind == InviteErrorKind::SessionExpired) {
        co_await services->parts().signOut();
        if (!*alive || !services) {
            co_return std::nullopt;
        }
        if (AppSnackbar *banners = snackbar()) {
            banners->info(texts().inviteErrorSessionExpired());
        }
        const bool signedIn = co_await services->parts().promptSignIn(signInMessage, joinIcon, shown);
        if (!*alive || !services) {
            co_return std::nullopt;
        }
        if (!signedIn) {
            setBusy(false);
            co_return std::nullopt;
        }
        answer = co_await services->parts().shares.joinShareLink(m_code);
        if (!*alive || !services) {
            co_return std::nullopt;
        }
    }
    if (answer.joined) {
        co_return answer.joined;
    }
    setBusy(false);
    const InviteErrorKind kind = answer.error ? answer.error->kind : InviteErrorKind::Other;
    AppSnackbar *banners = snackbar();
    switch (kind) {
    case InviteErrorKind::NotFound:
        m_error = Error::Expired;
        rebuildRecipes();
        break;
    case InviteErrorKind::NotCollab:
        if (banners) {
            banners->error(texts().shareViewerNotCollab());
        }
        break;
    case InviteErrorKind::Network:
        if (banners) {
            banners->error(texts().inviteErrorNetwork());
        }
        break;
    default: {
        const std::optional<QString> message = answer.error ? answer.error->message : std::nullopt;
        if (banners) {
            banners->error(message && !message->isEmpty() ? *message : texts().shareViewerJoinFailed());
        }
        break;
    }
    }
    co_return std::nullopt;
}

QCoro::Task<> ShareViewerModel::joinCollabList()
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<ShareViewerServices> services = m_services;
    if (!services) {
        co_return;
    }
    const std::optional<family::ShareJoinInfo> joined = co_await joinInvite(texts().shareViewerSignInToJoinList());
    if (!joined || !*alive || !services) {
        co_return;
    }
    if (joined->owner) {
        setBusy(false);
        if (AppSnackbar *banners = snackbar()) {
            banners->info(texts().shareViewerOwnItem());
        }
    } else {
        co_await services->parts().markCollab(joined->resourceId, joined->permission);
        if (!*alive || !services) {
            co_return;
        }
        co_await services->parts().syncAfterJoin();
        if (!*alive || !services) {
            co_return;
        }
        setBusy(false);
        if (AppSnackbar *banners = snackbar()) {
            banners->success(texts().shareViewerJoinedList());
        }
    }
    Q_EMIT navigationRequested(shoppingLocation);
}

QCoro::Task<> ShareViewerModel::joinCollabCookbook()
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<ShareViewerServices> services = m_services;
    if (!services) {
        co_return;
    }
    const std::optional<family::ShareJoinInfo> joined = co_await joinInvite(texts().shareViewerSignInToJoinCookbook());
    if (!joined || !*alive || !services) {
        co_return;
    }
    if (joined->owner) {
        setBusy(false);
        if (AppSnackbar *banners = snackbar()) {
            banners->info(texts().shareViewerOwnItem());
        }
        services->parts().selectCookbook(joined->resourceId);
    } else {
        const Json &owner = memberOrNull(m_data, "sharedBy");
        const std::optional<QString> ownerId = stringAt(owner, "id");
        // Without the owner's id there is no one to record.
        const std::optional<QString> ownerName = ownerId ? stringAt(owner, "name") : std::nullopt;
        const std::optional<QString> ownerAvatar = ownerId ? stringAt(owner, "avatarUrl") : std::nullopt;
        co_await services->parts().markCollabCookbook(joined->resourceId, joined->permission, ownerAvatar, ownerId, ownerName);
        if (!*alive || !services) {
            co_return;
        }
        co_await services->parts().pullSharedNow();
        if (!*alive || !services) {
            co_return;
        }
        setBusy(false);
        services->parts().selectCookbook(joined->resourceId);
        if (AppSnackbar *banners = snackbar()) {
            banners->success(texts().shareViewerJoinedCookbook());
        }
    }
    Q_EMIT navigationRequested(homeLocation);
}

} // namespace bw

#include "moc_shareviewermodel.cpp"
