#pragma once

#include "app/ui/widgets/backup_reminder_banner/backupreminderbannerservices.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace bw {

// One placed backup reminder banner: hidden until its one check has answered, which starts when it is
// given its services, and never again while it lives (a sign-in or a backup hides it only when the home
// builds it anew). Hidden again at once when the user puts the reminder off.
class BackupReminderBannerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // App.backupReminder; without them the banner stays hidden.
    Q_PROPERTY(bw::BackupReminderBannerServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged FINAL)
    // Whether the one check has answered (shown or not).
    Q_PROPERTY(bool checked READ isChecked NOTIFY shownChanged FINAL)
    // Whole days since the last backup; -1 when there never was one.
    Q_PROPERTY(int daysSinceLastBackup READ daysSinceLastBackup NOTIFY shownChanged FINAL)

public:
    explicit BackupReminderBannerModel(QObject *parent = nullptr);

    [[nodiscard]] BackupReminderBannerServices *services() const;
    void setServices(BackupReminderBannerServices *services);
    [[nodiscard]] bool isShown() const;
    [[nodiscard]] bool isChecked() const;
    [[nodiscard]] int daysSinceLastBackup() const;

    // "Remind me later": hides the banner and puts the reminder off for 30 days.
    Q_INVOKABLE void snooze();

Q_SIGNALS:
    void servicesChanged();
    void shownChanged();

private:
    QPointer<BackupReminderBannerServices> m_services;
    BackupReminderDecision m_decision;
    bool m_started = false;
    bool m_answered = false;
    bool m_snoozed = false;
};

namespace qmltypes {

struct BackupReminderBannerServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::BackupReminderBannerServices)
    QML_NAMED_ELEMENT(BackupReminderBannerServices)
    QML_UNCREATABLE("The composition root keeps the backup reminder's services; QML reaches them as App.backupReminder.")
};

} // namespace qmltypes

} // namespace bw
