#pragma once

#include "app/services/community/communityrecords.h"
#include "app/utils/jsonfwd.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {
class Preferences;
}

namespace bw::community {

// What was last published for one publication.
struct PublishSnapshot
{
    // The published preparation's content hash; "outdated:" or "photos-missing:" in front make every
    // later comparison fail, so the publication counts as changed.
    QString contentHash;
    std::optional<QString> sourceName;
    bool includePhotos = true;
    bool includeNotes = false;
    QStringList offeredSubRecipeIds;
    QStringList includedSubRecipeIds;
    // Whole milliseconds since 1970.
    qint64 savedAt = 0;

    static constexpr QStringView outdatedPrefix = u"outdated:";
    static constexpr QStringView photosMissingPrefix = u"photos-missing:";

    // "h", "img" and "t" always; "n" when present, "nt" only when true, "o" and "x" when not empty.
    [[nodiscard]] Json toJson() const;
    // None unless an object with a non-empty text "h"; throws CommunityReadError for a
    // value of the wrong type.
    [[nodiscard]] static std::optional<PublishSnapshot> fromJson(const Json &value);

    friend bool operator==(const PublishSnapshot &, const PublishSnapshot &) = default;
};

// What a publication was made from.
struct PublishSource
{
    // "cookbook" or "recipe".
    QString kind;
    QString sourceId;

    friend bool operator==(const PublishSource &, const PublishSource &) = default;
};

// One photo on the server.
struct PhotoRecord
{
    qint64 bytes = 0;
    QString serverPath;

    friend bool operator==(const PhotoRecord &, const PhotoRecord &) = default;
};

// Upload key (account id "|" path "|" length "|" mtime ms) -> the photo on the server.
using PhotoRecords = QHash<QString, PhotoRecord>;

struct PublishKey
{
    QString key;
    bool sameContent = true;

    friend bool operator==(const PublishKey &, const PublishKey &) = default;
};

// The records the device keeps of its own publications, in the preferences, per installation (no
// account id in the keys; only the device wipe removes them). Everything runs on the UI thread and
// reads, changes and writes its value with no wait between, so two operations on one key never lose
// each other's entries. Nothing throws: a failure logs one "[Community] <operation>: " line and goes
// on as if nothing were stored. A stored value that cannot be read is kept aside under its key with
// ".damaged" appended (the first one only) and the map starts afresh, so one damaged value does not
// disable every later record.
class PublishRecords
{
public:
    static constexpr const char *snapshotsKey = "communityPublishSnapshots";
    static constexpr const char *keysKey = "communityPublishKeys";
    static constexpr const char *keySentKey = "communityPublishKeySent";
    static constexpr const char *sourcesKey = "communityPublishSources";
    static constexpr const char *publishedPhotosPrefix = "communityPublishedPhotos:";

    PublishRecords(Preferences &preferences, UuidSource uuids);

    void saveSnapshot(const QString &publicationId, const PublishSnapshot &snapshot);
    [[nodiscard]] std::optional<PublishSnapshot> lookupSnapshot(const QString &publicationId);
    void removeSnapshot(const QString &publicationId);

    // The idempotency key of a new publication of the source: a new v4 UUID at the first attempt;
    // sameContent false once an attempt with the key carried another send hash, for ever. A key is
    // also held in memory per source key for the life of the object, so a store that fails still
    // gives a retry the same key.
    [[nodiscard]] PublishKey publishKeyForContent(const QString &sourceKey, const QString &sendHash);
    void clearPublishKey(const QString &sourceKey);

    void recordPublishSource(const QString &publicationId, const QString &kind, const QString &sourceId);
    [[nodiscard]] std::optional<PublishSource> lookupPublishSource(const QString &publicationId);
    // Forgets the source, the snapshot and the published photos.
    void removePublishSource(const QString &publicationId);
    // The ids of the cookbooks that own publications were made from (kind "cookbook").
    [[nodiscard]] QStringList publishSourceCookbookIds();

    [[nodiscard]] PhotoRecords loadPublishedPhotos(const QString &publicationId);
    // An empty map removes the publication's key.
    void savePublishedPhotos(const QString &publicationId, const PhotoRecords &photos);
    void removePublishedPhotos(const QString &publicationId);

private:
    // A publish key made or read here, with the send hash recorded beside it: what a retry in this run
    // of the program uses when the store could not keep them.
    struct HeldKey
    {
        QString key;
        std::optional<QString> sentHash;
    };

    Preferences &m_preferences;
    UuidSource m_uuids;
    QHash<QString, HeldKey> m_heldKeys;
};

} // namespace bw::community
