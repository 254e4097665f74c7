#pragma once

#include "app/l10n/catalogue.h"
#include "app/ui/widgets/community/communitycardrules.h"
#include "app/ui/widgets/community/creatorcontrols.h"

#include <QAbstractListModel>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace bw {
class Clock;
class WebPhotoFetcher;
namespace account {
class AuthService;
}
} // namespace bw

namespace bw::community {

class CommunityService;

// One run of a meta line for QML: its text and whether it is the emphasised part or the separator.
struct MetaPieceView
{
    Q_GADGET
    QML_VALUE_TYPE(metaPiece)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool bold MEMBER bold CONSTANT)
    Q_PROPERTY(bool separator MEMBER separator CONSTANT)

public:
    QString text;
    bool bold = false;
    bool separator = false;
};

// The runs of a meta line as metaPiece values, for QML.
[[nodiscard]] QVariantList piecesView(const QList<MetaPiece> &pieces);

// The texts of a recipe card of the feed, worked out in C++ from its item.
struct FeedCardView
{
    Q_GADGET
    QML_VALUE_TYPE(feedCardView)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    // Empty for none.
    Q_PROPERTY(QString qualifier MEMBER qualifier CONSTANT)
    // Empty: no time chip.
    Q_PROPERTY(QString timeText MEMBER timeText CONSTANT)
    // metaPiece values in order; empty: no meta line.
    Q_PROPERTY(QVariantList meta MEMBER meta CONSTANT)
    Q_PROPERTY(bool newThisWeek MEMBER newThisWeek CONSTANT)
    // Empty for a single recipe, whose byline names only its author.
    Q_PROPERTY(QString bylineTitle MEMBER bylineTitle CONSTANT)
    Q_PROPERTY(QString bylineAuthor MEMBER bylineAuthor CONSTANT)
    Q_PROPERTY(bool bylineOpens MEMBER bylineOpens CONSTANT)
    Q_PROPERTY(QString publicationId MEMBER publicationId CONSTANT)
    // The photo's path within its publication; empty for none.
    Q_PROPERTY(QString imagePath MEMBER imagePath CONSTANT)

public:
    QString title;
    QString qualifier;
    QString timeText;
    QVariantList meta;
    bool newThisWeek = false;
    QString bylineTitle;
    QString bylineAuthor;
    bool bylineOpens = false;
    QString publicationId;
    QString imagePath;
};

// The texts of a publication card of the feed.
struct CookbookCardView
{
    Q_GADGET
    QML_VALUE_TYPE(cookbookCardView)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString publisher MEMBER publisher CONSTANT)
    Q_PROPERTY(QVariantList recipes MEMBER recipes CONSTANT)
    // Empty when the publication has no saves.
    Q_PROPERTY(QVariantList saves MEMBER saves CONSTANT)
    // The first tag, shown only without saves; empty for none.
    Q_PROPERTY(QString tag MEMBER tag CONSTANT)
    Q_PROPERTY(QString imagePath MEMBER imagePath CONSTANT)
    Q_PROPERTY(int recipeCount MEMBER recipeCount CONSTANT)

public:
    QString id;
    QString title;
    QString publisher;
    QVariantList recipes;
    QVariantList saves;
    QString tag;
    QString imagePath;
    int recipeCount = 0;
};

// The community cards' texts and the star rule for QML, in the language L10n shows; `texts` is
// announced again on a change of language, so bindings through it follow it.
class CommunityCardFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bw::community::CommunityCardFormat *texts READ texts NOTIFY languageChanged FINAL)

public:
    explicit CommunityCardFormat(Catalogue &catalogue, QObject *parent = nullptr);

    static CommunityCardFormat *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    [[nodiscard]] CommunityCardFormat *texts();

    // The item is a CommunityRecipeFeedItem; anything else gives an empty card.
    Q_INVOKABLE bw::community::FeedCardView feedCard(const QVariant &item) const;
    // The item is a CommunityListItem.
    Q_INVOKABLE bw::community::CookbookCardView cookbookCard(const QVariant &item) const;
    // Five fills, 0 empty, 1 half, 2 full; any value that is not a number gives five empty stars.
    Q_INVOKABLE QVariantList starFills(const QVariant &rating) const;
    Q_INVOKABLE QString ratingCount(int count) const;
    // The gradient fallback's icon: 0 or less for a box without a height.
    Q_INVOKABLE int fallbackIconSize(double height) const;
    Q_INVOKABLE QString creatorInitial(const QString &name) const;
    Q_INVOKABLE QString creatorRecipes(int count) const;
    Q_INVOKABLE QString tagLabel(const QString &tag) const;
    // The routes of a publication and of a creator, each id one encoded segment.
    Q_INVOKABLE QString publicationRoute(const QString &publicationId) const;
    Q_INVOKABLE QString creatorRoute(const QString &userId) const;

    // The clock the "New this week" mark is judged by; the system's until the root gives its own.
    static void useClock(const Clock &clock);

Q_SIGNALS:
    void languageChanged();

private:
    [[nodiscard]] const AppLocalizations &catalogue() const;

    QPointer<Catalogue> m_catalogue;
};

// What the community controls reach outside themselves: the client for follows and photo addresses,
// the account, and the web photo fetcher for the frosted backdrops. App.communityWidgets in the program;
// tests make their own.
class CommunityWidgetServices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root or a test fixture")

public:
    struct Parts
    {
        CommunityService &community;
        account::AuthService &auth;
        WebPhotoFetcher &photos;
        QString backendUrl;
    };

    explicit CommunityWidgetServices(Parts parts, QObject *parent = nullptr);

    // The image address of a community photo through the web photo provider; empty for an empty path
    // or one that names no photo, so no request is made.
    Q_INVOKABLE QUrl photoSource(const QString &publicationId, const QString &photoPath) const;
    // A creator's or account's picture by the avatar rule; empty: the initial shows.
    Q_INVOKABLE QUrl avatarSource(const QString &reference) const;

    [[nodiscard]] CommunityService &community() const;
    [[nodiscard]] account::AuthService &auth() const;
    [[nodiscard]] WebPhotoFetcher &photos() const;

private:
    Parts m_parts;
};

// The tag picker's working copy of the choice. It takes the host's tags when it is made and again
// whenever the host raises the revision; tags handed back with the same revision (the picker's own
// list) leave the choice as it is. Every change is reported whole through tagsEdited, a refused sixth
// tag too.
class CommunityTagPickerModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QStringList tags READ tags WRITE setTags NOTIFY inputChanged FINAL)
    Q_PROPERTY(int revision READ revision WRITE setRevision NOTIFY inputChanged FINAL)
    // The choice in the order it was made.
    Q_PROPERTY(QStringList chosen READ chosen NOTIFY chosenChanged FINAL)
    // The chosen tags that are not presets, in the order of the choice.
    Q_PROPERTY(QStringList customTags READ customTags NOTIFY chosenChanged FINAL)
    // Each preset as {tag, label, emoji}, in the presets' order; the same list for the picker's life, so
    // its chips are made once.
    Q_PROPERTY(QVariantList presets READ presets CONSTANT FINAL)
    // How many tags are chosen, for the counter (shown from one tag on).
    Q_PROPERTY(int chosenCount READ chosenCount NOTIFY chosenChanged FINAL)
    Q_PROPERTY(bool atLimit READ atLimit NOTIFY chosenChanged FINAL)

public:
    explicit CommunityTagPickerModel(QObject *parent = nullptr);

    [[nodiscard]] QStringList tags() const;
    void setTags(const QStringList &tags);
    [[nodiscard]] int revision() const;
    void setRevision(int revision);
    [[nodiscard]] QStringList chosen() const;
    [[nodiscard]] QStringList customTags() const;
    [[nodiscard]] QVariantList presets() const;
    [[nodiscard]] int chosenCount() const;
    [[nodiscard]] bool atLimit() const;

    Q_INVOKABLE void toggle(const QString &tag);
    // True when the typed tag was added, so the field is cleared; false leaves the field's text.
    Q_INVOKABLE bool addCustom(const QString &typed);

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void inputChanged();
    void chosenChanged();
    void tagsEdited(const QStringList &tags);

private:
    void takeOverLater();
    void takeOver();

    QStringList m_tags;
    int m_revision = 0;
    std::optional<int> m_takenRevision;
    QStringList m_chosen;
    bool m_complete = false;
    bool m_scheduled = false;
};

// The followed creators of the rail as rows, loaded once the services are given.
class CreatorsRailModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bw::community::CommunityWidgetServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // Whether the rail shows anything: loaded and at least one creator.
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged FINAL)

public:
    enum Role {
        CreatorIdRole = Qt::UserRole + 1,
        NameRole,
        InitialRole,
        AvatarRole,
    };

    explicit CreatorsRailModel(QObject *parent = nullptr);

    [[nodiscard]] CommunityWidgetServices *services() const;
    void setServices(CommunityWidgetServices *services);
    [[nodiscard]] bool shown() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void servicesChanged();
    void shownChanged();

private:
    void startLoad();

    QPointer<CommunityWidgetServices> m_services;
    CreatorsRailState m_state;
    QList<FollowedCreator> m_rows;
    bool m_complete = false;
};

// The frosted backdrop under a card's time chip and save button: the part of the photo under the
// item, blurred. The blurred picture is made once per photo address (three box passes at a small size)
// and shared by every backdrop over that photo; the item draws the part of it that lies under itself
// within the frame the photo covers.
class FrostedBackdropItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FrostedBackdrop)
    Q_PROPERTY(bw::community::CommunityWidgetServices *services READ services WRITE setServices NOTIFY inputChanged FINAL)
    // The photo's image address as CommunityImage loads it; empty: a plain tint only.
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY inputChanged FINAL)
    // The item the photo covers (cropped to fill it).
    Q_PROPERTY(QQuickItem *frame READ frame WRITE setFrame NOTIFY inputChanged FINAL)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY inputChanged FINAL)
    // Whether a blurred picture is drawn.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged FINAL)

public:
    explicit FrostedBackdropItem(QQuickItem *parent = nullptr);

    [[nodiscard]] CommunityWidgetServices *services() const;
    void setServices(CommunityWidgetServices *services);
    [[nodiscard]] QUrl source() const;
    void setSource(const QUrl &source);
    [[nodiscard]] QQuickItem *frame() const;
    void setFrame(QQuickItem *frame);
    [[nodiscard]] qreal radius() const;
    void setRadius(qreal radius);
    [[nodiscard]] bool ready() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void inputChanged();
    void readyChanged();

private:
    void request();
    void take(const QImage &blurred);

    QPointer<CommunityWidgetServices> m_services;
    QUrl m_source;
    QPointer<QQuickItem> m_frame;
    qreal m_radius = 0;
    QImage m_blurred;
};

} // namespace bw::community
