#pragma once

#include "app/ui/screens/admin/moderationcards.h"
#include "app/ui/screens/admin/moderationqueuemodel.h"
#include "app/ui/screens/community/communityscreens.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

namespace bw {

class AppLocalizations;

// The moderation screen's state: the four review queues, read together, as list models of their
// cards; the back button's delay; and the moderator's decisions with their banners. A queue that
// could not be read is no empty queue: any of the four failing shows the failure view, never "All
// clear!". What the queues hold (reporters' and reported accounts' names and e-mail addresses) lives
// only in this object, which lives as long as the screen: nothing is written anywhere. After close()
// or the object's end, answers still on their way change nothing and show nothing.
class ModerationState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CommunityScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // What the body shows: the spinner, the failure view, the queues or "All clear!".
    Q_PROPERTY(int content READ content NOTIFY changed FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
    // Whether the chips show counts: the last load read all four queues.
    Q_PROPERTY(bool counted READ counted NOTIFY changed FINAL)
    // The top bar's back button, shown one second after the screen opened.
    Q_PROPERTY(bool backShown READ backShown NOTIFY backShownChanged FINAL)
    Q_PROPERTY(bw::ModerationQueueModel *publications READ publications CONSTANT FINAL)
    Q_PROPERTY(bw::ModerationQueueModel *reports READ reports CONSTANT FINAL)
    Q_PROPERTY(bw::ModerationQueueModel *flags READ flags CONSTANT FINAL)
    Q_PROPERTY(bw::ModerationQueueModel *accountReports READ accountReports CONSTANT FINAL)

public:
    enum Content { Loading, Failed, Queues, AllClear };
    Q_ENUM(Content)
    // The decisions on an item; the removing ones ask first (asksFirst).
    enum Decision {
        ApprovePublication,
        RemovePublication,
        ApproveFlag,
        RejectFlag,
        RemoveReported,
        DismissReport,
        ResolveAccountReport,
        DismissAccountReport,
    };
    Q_ENUM(Decision)

    explicit ModerationState(QObject *parent = nullptr);
    ~ModerationState() override;

    [[nodiscard]] CommunityScreens *services() const
    {
        return m_services;
    }
    // The screen opens once it has its services: the queues load and the back button's second starts.
    void setServices(CommunityScreens *services);

    [[nodiscard]] int content() const;
    [[nodiscard]] bool loading() const
    {
        return m_loading;
    }
    [[nodiscard]] bool counted() const
    {
        return !m_loading && !m_failed;
    }
    [[nodiscard]] bool backShown() const
    {
        return m_backShown;
    }
    [[nodiscard]] ModerationQueueModel *publications()
    {
        return &m_publications;
    }
    [[nodiscard]] ModerationQueueModel *reports()
    {
        return &m_reports;
    }
    [[nodiscard]] ModerationQueueModel *flags()
    {
        return &m_flags;
    }
    [[nodiscard]] ModerationQueueModel *accountReports()
    {
        return &m_accountReports;
    }

    // Reads the four queues again (the refresh button, a pull, Retry, after an accepted decision).
    Q_INVOKABLE void load();
    // Whether the decision takes content out of the community, so that the screen asks first.
    [[nodiscard]] Q_INVOKABLE static bool asksFirst(int decision);
    // The question before a removing decision: {title, message, confirm, cancel}; empty for the others.
    [[nodiscard]] Q_INVOKABLE QVariantMap confirmation(int decision, const QString &title) const;
    // Sends the decision on the item (the title names a waiting publication in its banners).
    Q_INVOKABLE void decide(int decision, const QString &id, const QString &title = {});
    // The reported publication's page; nothing for an item without a publication id.
    Q_INVOKABLE void openPublication(const QString &publicationId);
    // The screen closes: what is still on its way ends without a trace.
    Q_INVOKABLE void close();

    // The steps as tasks, for tests that wait for them.
    [[nodiscard]] QCoro::Task<> loadQueues();
    [[nodiscard]] QCoro::Task<> sendDecision(Decision decision, QString id, QString title);

Q_SIGNALS:
    void servicesChanged();
    void changed();
    void backShownChanged();

private:
    [[nodiscard]] const AppLocalizations &texts() const;
    [[nodiscard]] bool shown() const
    {
        return m_services && !m_closed;
    }

    QPointer<CommunityScreens> m_services;
    ModerationQueueModel m_publications;
    ModerationQueueModel m_reports;
    ModerationQueueModel m_flags;
    ModerationQueueModel m_accountReports;
    bool m_loading = true;
    bool m_failed = false;
    bool m_backShown = false;
    bool m_closed = false;
    // Only the latest load fills the lists: an earlier one that answers later is dropped.
    quint64 m_loadRound = 0;
};

} // namespace bw
