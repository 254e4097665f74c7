/*
 * Connects the community widgets in QML with the rules and services behind them.
 * CommunityCardFormat turns records into view values and routes, while CommunityWidgetServices
 * hands the services to the items that need them. The tag picker and the creators rail hold back
 * their work until QML has finished setting their properties, because those arrive in no fixed
 * order. The frosted backdrops share one store of blurred photos, so several items over the same
 * photo cause one fetch and one blur.
 */
#include "app/ui/widgets/community/communitywidgetsqml.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/l10n.h"
#include "app/platform/clock.h"
#include "app/router/routepaths.h"
#include "app/services/community/communityservice.h"
#include "app/ui/widgets/community/communitytags.h"
#include "app/ui/widgets/community/frostedblur.h"
#include "app/ui/widgets/recipeimage/recipeimagechoice.h"
#include "app/ui/widgets/recipeimage/webphotos.h"
#include "app/ui/widgets/sharing/accountavatar.h"

#include <QCache>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

// Null until useClock is called; feedCard then reads the system clock. The clock is not owned and
// has to outlive its use here.
const Clock *theClock = nullptr;

} // namespace

QVariantList piecesView(const QList<MetaPiece> &pieces)
{
    QVariantList views;
    views.reserve(pieces.size());
    for (const MetaPiece &piece : pieces) {
        // Text that is neither bold nor a separator has both flags false, so QML needs no enum to
        // draw a piece.
        views.append(QVariant::fromValue(
            MetaPieceView { .text = piece.text, .bold = piece.kind == MetaPiece::Kind::Bold, .separator = piece.kind == MetaPiece::Kind::Separator }));
    }
    return views;
}

CommunityCardFormat::CommunityCardFormat(Catalogue &catalogue, QObject *parent) : QObject(parent), m_catalogue(&catalogue)
{
    // Passes the catalogue's signal on as this object's own, which lets QML bindings listen here
    // for a change of language.
    connect(&catalogue, &Catalogue::languageChanged, this, &CommunityCardFormat::languageChanged);
}

CommunityCardFormat *CommunityCardFormat::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    // Made without a parent, because the QML engine takes over the singleton that create returns.
    return new CommunityCardFormat(L10n::shownIn(qmlEngine));
}

CommunityCardFormat *CommunityCardFormat::texts()
{
    return this;
}

void CommunityCardFormat::useClock(const Clock &clock)
{
    theClock = &clock;
}

const AppLocalizations &CommunityCardFormat::catalogue() const
{
    // The fallback keeps the reference valid when m_catalogue is null.
    return m_catalogue ? m_catalogue->texts() : Catalogue::unconnected();
}

FeedCardView CommunityCardFormat::feedCard(const QVariant &item) const
{
    // QML can pass undefined while a delegate is being set up; a value of another type gives a
    // view with its default fields instead of a card built from an empty record.
    if (!item.canConvert<CommunityRecipeFeedItem>()) {
        return {};
    }
    const auto record = item.value<CommunityRecipeFeedItem>();
    const FeedCardTexts texts = feedCardTexts(catalogue(), theClock ? *theClock : systemClock(), record);
    return {
        .title = texts.title,
        .qualifier = texts.qualifier.value_or(QString()),
        .timeText = texts.timeText.value_or(QString()),
        .meta = piecesView(texts.meta),
        .newThisWeek = texts.newThisWeek,
        .bylineTitle = texts.bylineTitle,
        .bylineAuthor = texts.bylineAuthor,
        .bylineOpens = texts.bylineOpens,
        .publicationId = texts.publicationId,
        .imagePath = record.imagePath.value_or(QString()),
    };
}

CookbookCardView CommunityCardFormat::cookbookCard(const QVariant &item) const
{
    if (!item.canConvert<CommunityListItem>()) {
        return {};
    }
    const auto record = item.value<CommunityListItem>();
    const CookbookCardTexts texts = cookbookCardTexts(catalogue(), record);
    return {
        .id = record.id,
        .title = texts.title,
        .publisher = texts.publisher,
        .recipes = piecesView(texts.recipes),
        .saves = piecesView(texts.saves),
        .tag = texts.tag.value_or(QString()),
        .imagePath = record.imagePath.value_or(QString()),
        .recipeCount = record.recipeCount,
    };
}

QVariantList CommunityCardFormat::starFills(const QVariant &rating) const
{
    bool ok = false;
    const double value = rating.typeId() == QMetaType::QString ? std::nan("") : rating.toDouble(&ok);
    QVariantList fills;
    // The qualified name is needed: inside the class a plain starFills would find this method and
    // hide the free function.
    for (const StarFill fill : community::starFills(ok ? value : std::nan(""))) {
        fills.append(int(fill));
    }
    return fills;
}

QString CommunityCardFormat::ratingCount(int count) const
{
    return ratingCountText(count);
}

int CommunityCardFormat::fallbackIconSize(double height) const
{
    // An item not laid out yet has height 0; that is passed on as no height rather than as a size
    // to scale from.
    return photoFallbackIconSize(height > 0 ? std::optional(height) : std::nullopt);
}

QString CommunityCardFormat::creatorInitial(const QString &name) const
{
    return accountAvatarLetter(name);
}

QString CommunityCardFormat::creatorRecipes(int count) const
{
    return catalogue().creatorRecipesCount(count);
}

QString CommunityCardFormat::tagLabel(const QString &tag) const
{
    return communityTagLabel(tag);
}

QString CommunityCardFormat::publicationRoute(const QString &publicationId) const
{
    return routepaths::communityDetail(publicationId);
}

QString CommunityCardFormat::creatorRoute(const QString &userId) const
{
    return routepaths::creatorProfile(userId);
}

// The parts refer to services owned elsewhere, so those must live longer than this object.
CommunityWidgetServices::CommunityWidgetServices(Parts parts, QObject *parent) : QObject(parent), m_parts(std::move(parts))
{
}

QUrl CommunityWidgetServices::photoSource(const QString &publicationId, const QString &photoPath) const
{
    // An empty URL stands for no photo, both for a missing path and for a path the service gives
    // no address for.
    if (photoPath.isEmpty()) {
        return {};
    }
    const std::optional<QString> address = m_parts.community.communityImageUrl(publicationId, photoPath);
    return address ? photoImageUrl(*address) : QUrl();
}

QUrl CommunityWidgetServices::avatarSource(const QString &reference) const
{
    return accountAvatarSource(reference, m_parts.backendUrl);
}

CommunityService &CommunityWidgetServices::community() const
{
    return m_parts.community;
}

account::AuthService &CommunityWidgetServices::auth() const
{
    return m_parts.auth;
}

WebPhotoFetcher &CommunityWidgetServices::photos() const
{
    return m_parts.photos;
}

CommunityTagPickerModel::CommunityTagPickerModel(QObject *parent) : QObject(parent)
{
}

QStringList CommunityTagPickerModel::tags() const
{
    return m_tags;
}

void CommunityTagPickerModel::setTags(const QStringList &tags)
{
    // The comparison stops a host that binds tags to its own list from setting off a round of
    // signals with an equal list.
    if (m_tags == tags) {
        return;
    }
    m_tags = tags;
    Q_EMIT inputChanged();
    // New tags alone do not replace the choice, since takeOver copies only under a new revision. A
    // host may thus store the list from tagsEdited and hand it back without disturbing the picker.
    takeOverLater();
}

int CommunityTagPickerModel::revision() const
{
    return m_revision;
}

void CommunityTagPickerModel::setRevision(int revision)
{
    if (m_revision == revision) {
        return;
    }
    m_revision = revision;
    Q_EMIT inputChanged();
    takeOverLater();
}

// A host sets the tags and the revision one after the other, in either order: the copy waits until
// both have been given.
void CommunityTagPickerModel::takeOverLater()
{
    // Before completion nothing is scheduled, because componentComplete takes over by itself.
    // Afterwards, setting both properties in one go leads to one copy, not two.
    if (!m_complete || m_scheduled) {
        return;
    }
    m_scheduled = true;
    // The zero timer runs once control is back in the event loop, after the host's other
    // assignments. With this as its context it is dropped if the model is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        takeOver();
    });
}

void CommunityTagPickerModel::takeOver()
{
    // With revision 1 taken, new tags under revision 1 are left alone; setting revision 2 copies
    // the tags that are current by then and discards the picker's own edits.
    if (m_takenRevision == m_revision) {
        return;
    }
    m_takenRevision = m_revision;
    m_chosen = m_tags;
    Q_EMIT chosenChanged();
}

QStringList CommunityTagPickerModel::chosen() const
{
    return m_chosen;
}

QStringList CommunityTagPickerModel::customTags() const
{
    QStringList custom;
    for (const QString &tag : m_chosen) {
        // The presets have chips of their own, so this leaves the typed tags, in the order they
        // were chosen.
        if (!communityTagPreset(tag)) {
            custom.append(tag);
        }
    }
    return custom;
}

QVariantList CommunityTagPickerModel::presets() const
{
    QVariantList presets;
    for (const CommunityTagData &preset : communityTagPresets()) {
        presets.append(QVariantMap { { u"tag"_s, preset.tag }, { u"label"_s, preset.displayName }, { u"emoji"_s, preset.emoji } });
    }
    return presets;
}

int CommunityTagPickerModel::chosenCount() const
{
    return int(m_chosen.size());
}

bool CommunityTagPickerModel::atLimit() const
{
    return m_chosen.size() >= communityTagLimit;
}

void CommunityTagPickerModel::toggle(const QString &tag)
{
    if (toggleCommunityTag(m_chosen, tag)) {
        Q_EMIT chosenChanged();
    }
    // Sent even when the limit refused the tag, then with the list unchanged; chosenChanged goes
    // out only for a real change.
    Q_EMIT tagsEdited(m_chosen);
}

bool CommunityTagPickerModel::addCustom(const QString &typed)
{
    // A refusal sends no signal, and false lets the caller keep the typed text in its field.
    if (addCustomCommunityTag(m_chosen, typed) == CustomTagOutcome::Refused) {
        return false;
    }
    Q_EMIT chosenChanged();
    Q_EMIT tagsEdited(m_chosen);
    return true;
}

void CommunityTagPickerModel::classBegin()
{
}

void CommunityTagPickerModel::componentComplete()
{
    m_complete = true;
    // Called directly, since the initial properties are set by now and the first chips need not
    // wait for the event loop.
    takeOver();
}

CreatorsRailModel::CreatorsRailModel(QObject *parent) : QAbstractListModel(parent)
{
    connect(&m_state, &CreatorsRailState::creatorsChanged, this, [this] {
        beginResetModel();
        // The rows are a copy that changes only between the begin and end of a reset, so views
        // never meet a row count they were not told about.
        m_rows = m_state.creators();
        endResetModel();
        Q_EMIT shownChanged();
    });
}

CommunityWidgetServices *CreatorsRailModel::services() const
{
    return m_services;
}

void CreatorsRailModel::setServices(CommunityWidgetServices *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    Q_EMIT servicesChanged();
    // Services can arrive before or after completion; both paths call startLoad, which does
    // nothing until it has both.
    startLoad();
}

bool CreatorsRailModel::shown() const
{
    return !m_rows.isEmpty();
}

int CreatorsRailModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CreatorsRailModel::data(const QModelIndex &index, int role) const
{
    // Turns away an invalid or outdated index before at(), which requires a row within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const FollowedCreator &creator = m_rows.at(index.row());
    switch (role) {
    case CreatorIdRole:
        return creator.id;
    case NameRole:
        return creator.name;
    case InitialRole:
        return accountAvatarLetter(creator.name);
    case AvatarRole:
        // Without services the avatar is an empty URL, and the initial is still there to show.
        return m_services ? m_services->avatarSource(creator.avatarUrl.value_or(QString())) : QUrl();
    default:
        return {};
    }
}

QHash<int, QByteArray> CreatorsRailModel::roleNames() const
{
    return { { CreatorIdRole, "creatorId" }, { NameRole, "name" }, { InitialRole, "initial" }, { AvatarRole, "avatar" } };
}

void CreatorsRailModel::classBegin()
{
}

void CreatorsRailModel::componentComplete()
{
    m_complete = true;
    startLoad();
}

void CreatorsRailModel::startLoad()
{
    if (m_complete && m_services) {
        m_state.load(m_services->auth(), m_services->community());
    }
}

namespace {

// The blurred pictures by address, shared by the backdrops over one photo; the last few kept.
struct BlurredPictures
{
    // Insertions use the default cost of 1, so the limit means 48 pictures; the least recently
    // used go first.
    QCache<QString, QImage> done { 48 };
    // An entry means that a fetch for its address is under way. The pointers are guarded because
    // an item can be destroyed while it waits.
    QHash<QString, QList<QPointer<FrostedBackdropItem>>> waiting;
};

BlurredPictures &blurredPictures()
{
    // Shared without a lock, so access has to stay on one thread.
    static BlurredPictures pictures;
    return pictures;
}

// The width the photo is blurred at: the blur hides any detail a larger copy would keep.
constexpr int blurWidth = 240;
// Sigma 8 at the size of a card of about 360 pixels, scaled to the smaller copy.
constexpr double blurSigma = 8.0 * blurWidth / 360.0;

} // namespace

FrostedBackdropItem::FrostedBackdropItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
}

CommunityWidgetServices *FrostedBackdropItem::services() const
{
    return m_services;
}

void FrostedBackdropItem::setServices(CommunityWidgetServices *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    Q_EMIT inputChanged();
    request();
}

QUrl FrostedBackdropItem::source() const
{
    return m_source;
}

void FrostedBackdropItem::setSource(const QUrl &source)
{
    if (m_source == source) {
        return;
    }
    m_source = source;
    Q_EMIT inputChanged();
    // Drops the old picture before asking for the new one, so the previous photo's blur does not
    // stay under a new photo. It must come first, because request may deliver a cached picture at
    // once.
    take({});
    request();
}

QQuickItem *FrostedBackdropItem::frame() const
{
    return m_frame;
}

void FrostedBackdropItem::setFrame(QQuickItem *frame)
{
    if (m_frame == frame) {
        return;
    }
    m_frame = frame;
    Q_EMIT inputChanged();
    // Only paint reads the frame, so a repaint is enough and the picture stays.
    update();
}

qreal FrostedBackdropItem::radius() const
{
    return m_radius;
}

void FrostedBackdropItem::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius)) {
        return;
    }
    m_radius = radius;
    Q_EMIT inputChanged();
    update();
}

bool FrostedBackdropItem::ready() const
{
    return !m_blurred.isNull();
}

void FrostedBackdropItem::take(const QImage &blurred)
{
    const bool was = ready();
    m_blurred = blurred;
    // Replacing one picture by another repaints without the signal, as ready does not change.
    if (was != ready()) {
        Q_EMIT readyChanged();
    }
    update();
}

void FrostedBackdropItem::request()
{
    if (!m_services || m_source.isEmpty()) {
        return;
    }
    // The photo's web address is carried in the source's path after the leading slash, which
    // mid(1) removes. The path is read fully encoded so that escapes within it are not decoded on
    // the way.
    const QUrl address = webPhotoAddress(m_source.path(QUrl::FullyEncoded).mid(1));
    if (address.isEmpty()) {
        return;
    }
    const QString key = address.toString();
    BlurredPictures &pictures = blurredPictures();
    if (const QImage *done = pictures.done.object(key)) {
        // QImage shares its data, so the item's copy is cheap and outlives the cache entry.
        take(*done);
        return;
    }
    QList<QPointer<FrostedBackdropItem>> &waiting = pictures.waiting[key];
    waiting.append(this);
    // The first item to wait starts the fetch and later ones only join the list.
    if (waiting.size() > 1) {
        return;
    }
    // The callback captures the key and not the item, so the result still reaches the cache and
    // the other waiters if this item is gone. The reference to the list must not be used after
    // this call, since the callback removes the entry.
    m_services->photos().fetch(address, QSize(blurWidth, 0), [key](QImage image, const QString &) {
        BlurredPictures &pictures = blurredPictures();
        // Taken out before the failure check: an entry left behind would make later requests join
        // a list that no fetch serves. After a failure the next request starts a new one.
        const QList<QPointer<FrostedBackdropItem>> waiters = pictures.waiting.take(key);
        if (image.isNull()) {
            return;
        }
        image = frostedBlur(std::move(image), blurSigma);
        // The cache owns its copy and may delete it at any later insertion, so the waiters are
        // served from the local image.
        pictures.done.insert(key, new QImage(image));
        for (const QPointer<FrostedBackdropItem> &waiter : waiters) {
            // An item may have moved to another photo while it waited, so its present address has
            // to match the one fetched.
            if (waiter && webPhotoAddress(waiter->m_source.path(QUrl::FullyEncoded).mid(1)).toString() == key) {
                waiter->take(image);
            }
        }
    });
}

void FrostedBackdropItem::paint(QPainter *painter)
{
    if (m_blurred.isNull() || !m_frame) {
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(boundingRect(), m_radius, m_radius);
    // Keeps the picture within the item's rounded corners, since it is usually drawn larger than
    // the item.
    painter->setClipPath(clip);
    // The picture covers the frame as the photo does; this item shows the part under it.
    const QSizeF frameSize(m_frame->width(), m_frame->height());
    const QSizeF picture = QSizeF(m_blurred.size()).scaled(frameSize, Qt::KeepAspectRatioByExpanding);
    // A 240 by 160 picture over a 360 by 360 frame scales to 540 by 360 and starts at (-90, 0) in
    // the frame. For an item at (0, 240) in that frame this maps to (-90, -240), so it shows the
    // photo's lower band in line with the sharp photo.
    const QPointF origin = mapFromItem(m_frame, QPointF((frameSize.width() - picture.width()) / 2, (frameSize.height() - picture.height()) / 2));
    painter->drawImage(QRectF(origin, picture), m_blurred);
}

} // namespace bw::community
