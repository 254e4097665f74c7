#pragma once

#include "app/services/community/communityrecords.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace bw::account {
class AuthService;
}

namespace bw::community {

class CommunityService;

// The creators the signed-in account follows, for the feed's rail: none until loaded, loaded once.
// Signed out (no user or no token) the list is empty at once and nothing is asked.
class CreatorsRailState : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts the one load; a second call does nothing.
    void load(account::AuthService &auth, CommunityService &community);

    [[nodiscard]] bool loaded() const;
    // Empty while not loaded.
    [[nodiscard]] const QList<FollowedCreator> &creators() const;

Q_SIGNALS:
    void creatorsChanged();

private:
    QCoro::Task<> fetch(QPointer<CommunityService> community);

    bool m_started = false;
    std::optional<QList<FollowedCreator>> m_creators;
};

// A creator's profile as its screen holds it: the profile (none until loaded or when it could not be
// read), whether it is loading, whether the account follows the creator, the follower number shown and
// whether a follow request runs.
class CreatorProfileState : public QObject
{
    Q_OBJECT

public:
    explicit CreatorProfileState(QString userId, QObject *parent = nullptr);

    // Starts the one load of the profile.
    void load(CommunityService &community);

    [[nodiscard]] const QString &userId() const;
    [[nodiscard]] const std::optional<CreatorProfile> &profile() const;
    [[nodiscard]] bool loading() const;
    [[nodiscard]] bool following() const;
    [[nodiscard]] int followerCount() const;
    [[nodiscard]] bool followInProgress() const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetch(QPointer<CommunityService> community);

    QString m_userId;
    std::optional<CreatorProfile> m_profile;
    bool m_loading = true;
    bool m_following = false;
    int m_followerCount = 0;
    bool m_followInProgress = false;
    bool m_started = false;
};

} // namespace bw::community
