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

} // namespace bw::community
