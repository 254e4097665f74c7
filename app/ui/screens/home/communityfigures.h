#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace bw {

// The account's standing in the community as the more screen's card shows it.
struct CommunityFigures
{
    qint64 downloads = 0;
    qint64 followers = 0;
    qint64 following = 0;

    friend bool operator==(const CommunityFigures &, const CommunityFigures &) = default;
};

// What the card's load asks of the community: the download counts of the account's own publications,
// and the follower and following counts of its creator profile.
class CommunityFiguresSource
{
public:
    struct Profile
    {
        qint64 followers = 0;
        qint64 following = 0;
    };

    virtual ~CommunityFiguresSource() = default;

    // One count per publication; throws when the community cannot be asked.
    [[nodiscard]] virtual QCoro::Task<QList<qint64>> publicationDownloads() = 0;
    // None for an account without a profile; throws when the community cannot be asked.
    [[nodiscard]] virtual QCoro::Task<std::optional<Profile>> creatorProfile(QString userId) = 0;
};

// The source while the program has no community service: no publication and no profile, which the
// card answers by drawing nothing, as for an account without figures.
class NoCommunityFigures final : public CommunityFiguresSource
{
public:
    [[nodiscard]] QCoro::Task<QList<qint64>> publicationDownloads() override;
    [[nodiscard]] QCoro::Task<std::optional<Profile>> creatorProfile(QString userId) override;
};

// The one slot of figures for the whole process, owned by the composition root, so that a later visit
// shows the last figures at once. A load keeps them unless it finds a publication or a follower; a
// failing load leaves them as they were.
class CommunityFiguresSlot : public QObject
{
    Q_OBJECT

public:
    explicit CommunityFiguresSlot(CommunityFiguresSource &source, QObject *parent = nullptr);

    [[nodiscard]] const std::optional<CommunityFigures> &figures() const;
    // Asks the source for the account's figures; nothing for an empty id.
    [[nodiscard]] QCoro::Task<> load(QString userId);

    // The rule of a finished load: none when there is no publication and no follower, else the sum of
    // the downloads and the profile's counts (0 without a profile).
    [[nodiscard]] static std::optional<CommunityFigures> figuresOf(
        const QList<qint64> &downloads, const std::optional<CommunityFiguresSource::Profile> &profile);

Q_SIGNALS:
    void figuresChanged();

private:
    CommunityFiguresSource &m_source;
    std::optional<CommunityFigures> m_figures;
};

} // namespace bw
