#pragma once

#include "app/services/community/communityrecords.h"
#include "app/ui/screens/community/creator/creatorpublicationsmodel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <optional>

namespace bw {

class AppLocalizations;
class CommunityScreens;

// A creator's profile as its page ("/community/creator/<id>") holds it: the profile, read once (a
// failed read is the not-found page, without Retry), whether the account follows the creator and the
// follower number shown, which a press on Follow changes at once and the answer confirms or puts back,
// one follow change at a time. Signed in (a user and a token) and not on the own profile, the page
// offers Follow and the account report. Every change and banner after a wait happens only while the
// page still lives.
class CreatorProfileState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CommunityScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY servicesChanged FINAL)
    // What the page shows: the spinner, the not-found text or the profile.
    Q_PROPERTY(int content READ content NOTIFY changed FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
    Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
    // The avatar's stand-in: the name's first character upper-cased, "?" for an empty name.
    Q_PROPERTY(QString initial READ initial NOTIFY changed FINAL)
    // The picture by the avatar rule; empty (the initial shows) without one or for one the rule refuses.
    Q_PROPERTY(QUrl avatar READ avatar NOTIFY changed FINAL)
    // "Member since Mar 2024", the sentence in the interface's language around the English date.
    Q_PROPERTY(QString memberSince READ memberSince NOTIFY textsChanged FINAL)
    // The figures as plain decimal numbers; the follower number is the one shown, which a follow moves.
    Q_PROPERTY(QString followersText READ followersText NOTIFY followChanged FINAL)
    Q_PROPERTY(QString followingText READ followingText NOTIFY changed FINAL)
    Q_PROPERTY(QString recipesText READ recipesText NOTIFY changed FINAL)
    Q_PROPERTY(QString downloadsText READ downloadsText NOTIFY changed FINAL)
    Q_PROPERTY(int followerCount READ followerCount NOTIFY followChanged FINAL)
    Q_PROPERTY(bool following READ following NOTIFY followChanged FINAL)
    Q_PROPERTY(bool followInProgress READ followInProgress NOTIFY followChanged FINAL)
    // The signed-in account's own profile.
    Q_PROPERTY(bool own READ own NOTIFY changed FINAL)
    // Signed in and not the own profile: the follow button and the report menu show.
    Q_PROPERTY(bool canFollow READ canFollow NOTIFY changed FINAL)
    // The collapsing header's full height, taller when the follow button shows.
    Q_PROPERTY(int headerHeight READ headerHeight NOTIFY changed FINAL)
    Q_PROPERTY(bw::CreatorPublicationsModel *publications READ publications CONSTANT FINAL)
    // The report sheet's reasons: {reason, label}.
    Q_PROPERTY(QVariantList reportReasons READ reportReasons NOTIFY textsChanged FINAL)

public:
    enum Content { Loading, NotFound, Profile };
    Q_ENUM(Content)

    explicit CreatorProfileState(QObject *parent = nullptr);
    ~CreatorProfileState() override;

    [[nodiscard]] CommunityScreens *services() const
    {
        return m_services;
    }
    // The page loads once it has both its services and the creator's id.
    void setServices(CommunityScreens *services);
    [[nodiscard]] const QString &userId() const
    {
        return m_userId;
    }
    void setUserId(const QString &userId);

    [[nodiscard]] int content() const;
    [[nodiscard]] bool loading() const
    {
        return m_loading;
    }
    [[nodiscard]] const std::optional<community::CreatorProfile> &profile() const
    {
        return m_profile;
    }
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString initial() const;
    [[nodiscard]] QUrl avatar() const;
    [[nodiscard]] QString memberSince() const;
    [[nodiscard]] QString followersText() const;
    [[nodiscard]] QString followingText() const;
    [[nodiscard]] QString recipesText() const;
    [[nodiscard]] QString downloadsText() const;
    [[nodiscard]] int followerCount() const
    {
        return m_followerCount;
    }
    [[nodiscard]] bool following() const
    {
        return m_following;
    }
    [[nodiscard]] bool followInProgress() const
    {
        return m_followInProgress;
    }
    [[nodiscard]] bool own() const;
    [[nodiscard]] bool canFollow() const;
    [[nodiscard]] int headerHeight() const;
    [[nodiscard]] CreatorPublicationsModel *publications()
    {
        return &m_publications;
    }
    [[nodiscard]] QVariantList reportReasons() const;

    // Follow or unfollow: shown at once, put back with a banner when the backend refuses. A press while
    // a change runs, or on the own profile, does nothing.
    Q_INVOKABLE void toggleFollow();
    // A reason of the report sheet, by what it sends.
    Q_INVOKABLE void report(const QString &reason);
    // A card of the grid: the publication's page, the id one encoded segment.
    Q_INVOKABLE void openPublication(const QString &publicationId);
    // The back button: the page closes.
    Q_INVOKABLE void back();

    // The steps as tasks, for tests that wait for them.
    [[nodiscard]] QCoro::Task<> loadProfile();
    [[nodiscard]] QCoro::Task<> sendFollow();
    [[nodiscard]] QCoro::Task<> sendReport(QString reason);

Q_SIGNALS:
    void servicesChanged();
    void changed();
    void followChanged();
    // The texts in the interface's language: given services, a read profile or another language.
    void textsChanged();

private:
    void startOnce();
    [[nodiscard]] const AppLocalizations &texts() const;

    QPointer<CommunityScreens> m_services;
    QMetaObject::Connection m_languageConnection;
    QString m_userId;
    bool m_started = false;
    std::optional<community::CreatorProfile> m_profile;
    bool m_loading = true;
    bool m_following = false;
    int m_followerCount = 0;
    bool m_followInProgress = false;
    CreatorPublicationsModel m_publications;
};

} // namespace bw
