#pragma once

#include "app/services/community/communityrecords.h"
#include "app/services/community/publish/publicationupdater.h"
#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/screens/community/publications/mypublicationsmodel.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

namespace bw {

class AppLocalizations;
struct CommunityPublishing;

// The my-publications screen's state ("/community/my-publications"): the signed-in account's own
// publications in the backend's order, the change marks of the cookbook publications whose source on
// this device changed since they were published, the change check that finds them one publication at
// a time, and the actions on one publication (edit, unpublish, push update) or on all changed ones
// (update all).
//
// The update of all and a publish from the wizard are process-wide: their progress values and the one
// update-all slot live in the screens' publishing services and outlive this state, so a screen opened
// during a run shows it, and a run started here goes on when the screen closes. A check run stops at
// its next step once a newer check starts, an update of all starts or the state goes; every rebuild and
// banner after a wait happens only while the state still lives.
class MyPublicationsState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CommunityScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged FINAL)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged FINAL)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged FINAL)
    Q_PROPERTY(QAbstractItemModel *publications READ publications CONSTANT FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    Q_PROPERTY(int changedCount READ changedCount NOTIFY changedCountChanged FINAL)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged FINAL)
    Q_PROPERTY(int checkDone READ checkDone NOTIFY checkDoneChanged FINAL)
    Q_PROPERTY(int checkTotal READ checkTotal NOTIFY checkTotalChanged FINAL)
    // The check of a single cookbook runs without a line.
    Q_PROPERTY(bool showCheckingLine READ showCheckingLine NOTIFY showCheckingLineChanged FINAL)
    // A publish of the wizard runs: its progress is there and neither done nor failed.
    Q_PROPERTY(bool uploading READ uploading NOTIFY uploadingChanged FINAL)
    Q_PROPERTY(bool updateAllRunning READ updateAllRunning NOTIFY updateAllRunningChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
    Q_PROPERTY(bool updateAllEnabled READ updateAllEnabled NOTIFY updateAllEnabledChanged FINAL)
    // The floating publish button, hidden while the user scrolls toward later cards.
    Q_PROPERTY(bool publishButtonVisible READ publishButtonVisible NOTIFY publishButtonVisibleChanged FINAL)
    Q_PROPERTY(bool showPublishAnother READ showPublishAnother NOTIFY showPublishAnotherChanged FINAL)
    // The update of all has a progress or a summary to show.
    Q_PROPERTY(bool hasUpdateAllProgress READ hasUpdateAllProgress NOTIFY hasUpdateAllProgressChanged FINAL)

public:
    explicit MyPublicationsState(QObject *parent = nullptr);
    ~MyPublicationsState() override;

    [[nodiscard]] CommunityScreens *services() const
    {
        return m_services;
    }
    // The state starts loading once it has its services (once only).
    void setServices(CommunityScreens *services);

    [[nodiscard]] bool loading() const
    {
        return m_loading;
    }
    [[nodiscard]] bool loadFailed() const
    {
        return m_loadFailed;
    }
    [[nodiscard]] bool signedIn() const
    {
        return m_signedIn;
    }
    [[nodiscard]] QAbstractItemModel *publications()
    {
        return &m_model;
    }
    [[nodiscard]] const MyPublicationsModel &model() const
    {
        return m_model;
    }
    [[nodiscard]] const QList<community::MyPublication> &publicationList() const
    {
        return m_publications;
    }
    // The last check result per publication; single recipes never have one.
    [[nodiscard]] const QHash<QString, community::PublicationChange> &changeMarks() const
    {
        return m_marks;
    }
    [[nodiscard]] int count() const
    {
        return int(m_publications.size());
    }
    [[nodiscard]] int changedCount() const;
    [[nodiscard]] bool checking() const
    {
        return m_checking;
    }
    [[nodiscard]] int checkDone() const
    {
        return m_checkDone;
    }
    [[nodiscard]] int checkTotal() const
    {
        return m_checkTotal;
    }
    [[nodiscard]] bool showCheckingLine() const
    {
        return m_checking && m_checkTotal >= 2;
    }
    [[nodiscard]] bool uploading() const;
    [[nodiscard]] bool updateAllRunning() const;
    [[nodiscard]] bool busy() const
    {
        return updateAllRunning() || uploading();
    }
    [[nodiscard]] bool updateAllEnabled() const
    {
        return !busy() && !m_checking;
    }
    [[nodiscard]] bool publishButtonVisible() const
    {
        return m_publishButtonVisible;
    }
    [[nodiscard]] bool showPublishAnother() const
    {
        return count() >= 1 && count() <= 4;
    }
    [[nodiscard]] bool hasUpdateAllProgress() const;

    // Reads the list again (Retry, pull to refresh); a check of the new list follows.
    Q_INVOKABLE void load();
    // The list scrolled: toward later items hides the floating publish button, toward earlier ones
    // shows it again.
    Q_INVOKABLE void scrolled(bool towardLaterItems);
    // The edit page's Save: the description trimmed (also when empty) and the tags, never the title.
    Q_INVOKABLE void saveEdit(const QString &publicationId, const QString &description, const QStringList &tagList);
    // After the user confirmed: removes the publication from the community and forgets its source.
    Q_INVOKABLE void unpublish(const QString &publicationId);
    // After the user confirmed: opens the wizard on the publication's source, when this device has it.
    Q_INVOKABLE void republish(const QString &publicationId);
    // After the user confirmed: republishes every changed cookbook, one after the other.
    Q_INVOKABLE void updateAllChanged();
    Q_INVOKABLE void stopUpdateAll();
    // The summary's Close.
    Q_INVOKABLE void dismissUpdateAll();
    // A new publication; the list is read again when the wizard returns.
    Q_INVOKABLE void openPublish();
    // The publish-another tile: the same wizard, without a reload.
    Q_INVOKABLE void openPublishAnother();

    // The steps as tasks, for tests that wait for them.
    [[nodiscard]] QCoro::Task<> loadPublications();
    [[nodiscard]] QCoro::Task<> checkChanges();
    [[nodiscard]] QCoro::Task<> sendEdit(QString publicationId, QString description, QStringList tagList);
    [[nodiscard]] QCoro::Task<> sendUnpublish(QString publicationId);
    // Starts the update of all and answers its run, which ends by itself when nobody waits for it. None
    // runs when another one does.
    [[nodiscard]] QCoro::Task<> startUpdateAll();

Q_SIGNALS:
    void servicesChanged();
    void loadingChanged();
    void loadFailedChanged();
    void signedInChanged();
    void countChanged();
    void changedCountChanged();
    void checkingChanged();
    void checkDoneChanged();
    void checkTotalChanged();
    void showCheckingLineChanged();
    void uploadingChanged();
    void updateAllRunningChanged();
    void busyChanged();
    void updateAllEnabledChanged();
    void publishButtonVisibleChanged();
    void showPublishAnotherChanged();
    void hasUpdateAllProgressChanged();

private:
    // Every value a property reads, to tell which ones a change touched.
    struct Shown
    {
        bool loading = false;
        bool loadFailed = false;
        bool signedIn = false;
        int count = 0;
        int changedCount = 0;
        bool checking = false;
        int checkDone = 0;
        int checkTotal = 0;
        bool showCheckingLine = false;
        bool uploading = false;
        bool updateAllRunning = false;
        bool busy = false;
        bool updateAllEnabled = false;
        bool publishButtonVisible = false;
        bool showPublishAnother = false;
        bool hasUpdateAllProgress = false;
    };

    [[nodiscard]] Shown shown() const;
    // Tells of every value that differs from the one told last.
    void notify();
    void rebuildRows();
    void onProgressChange();
    void onUpdateAllChange();
    [[nodiscard]] CommunityPublishing *publishing() const;
    [[nodiscard]] const AppLocalizations &texts() const;
    [[nodiscard]] const community::MyPublication *find(const QString &publicationId) const;
    void successBanner(const QString &text) const;
    void errorBanner(const QString &text) const;

    QPointer<CommunityScreens> m_services;
    bool m_started = false;
    bool m_loading = true;
    bool m_loadFailed = false;
    bool m_signedIn = false;
    // Only the newest read shows: a reload overtakes one still on its way.
    int m_loadGeneration = 0;
    QList<community::MyPublication> m_publications;
    QHash<QString, community::PublicationChange> m_marks;
    int m_checkGeneration = 0;
    bool m_checking = false;
    int m_checkDone = 0;
    int m_checkTotal = 0;
    bool m_publishButtonVisible = true;
    // The summary this state has reacted to, by identity; the one present at the start counts as seen.
    std::shared_ptr<const community::UpdateAllSummary> m_lastSummary;
    MyPublicationsModel m_model;
    Shown m_shown;
};

} // namespace bw
