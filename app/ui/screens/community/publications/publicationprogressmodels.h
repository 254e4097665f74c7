#pragma once

#include "app/services/community/publish/publicationupdater.h"
#include "app/ui/screens/community/communityscreens.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <memory>

namespace bw {

class AppLocalizations;

// What the update-all panel of the my-publications screen shows, read from the program's one
// update-all progress (which outlives every screen, so a screen opened during a run shows it at once):
// the running form while the progress has no summary, the summary form once it has one, nothing while
// it holds no value. Its texts follow the catalogue's language. Stop asks the one update-all slot to
// stop the run; dismiss clears the progress, which takes the panel away on every screen.
class UpdateAllPanelModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CommunityScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // The progress holds a value: the panel is on screen.
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    // The run has ended and the summary form shows.
    Q_PROPERTY(bool summaryShown READ summaryShown NOTIFY changed FINAL)

    // The running form: "Checking for changes (1/2)" or "Cookbook 1 of 2"; the cookbook in work (empty
    // while checking or unknown); the stage of its publish (empty for none); the stop button's label
    // and whether it may be pressed; the bar's value, which is indeterminate where there is none.
    Q_PROPERTY(QString positionLine READ positionLine NOTIFY changed FINAL)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed FINAL)
    Q_PROPERTY(QString stopLabel READ stopLabel NOTIFY changed FINAL)
    Q_PROPERTY(bool stopEnabled READ stopEnabled NOTIFY changed FINAL)
    Q_PROPERTY(bool indeterminate READ indeterminate NOTIFY changed FINAL)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed FINAL)

    // The summary form: the info icon (else the check), the error colour (else the primary), the title,
    // the lines in order as { kind, text } ("error", "updated", "unchanged", "nothing", "noSource",
    // "failed"), the failures as { title, reason }, which follow the "failed" line, and last the line of
    // the publications not attempted (empty for none).
    Q_PROPERTY(bool summaryInfo READ summaryInfo NOTIFY changed FINAL)
    Q_PROPERTY(bool summaryFailed READ summaryFailed NOTIFY changed FINAL)
    Q_PROPERTY(QString summaryTitle READ summaryTitle NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList summaryLines READ summaryLines NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList failures READ failures NOTIFY changed FINAL)
    Q_PROPERTY(QString notRunText READ notRunText NOTIFY changed FINAL)

public:
    explicit UpdateAllPanelModel(QObject *parent = nullptr);
    ~UpdateAllPanelModel() override;

    [[nodiscard]] CommunityScreens *services() const
    {
        return m_services;
    }
    void setServices(CommunityScreens *services);

    [[nodiscard]] bool shown() const;
    [[nodiscard]] bool summaryShown() const;
    [[nodiscard]] QString positionLine() const;
    [[nodiscard]] QString currentTitle() const;
    [[nodiscard]] QString statusLine() const;
    [[nodiscard]] QString stopLabel() const;
    [[nodiscard]] bool stopEnabled() const;
    [[nodiscard]] bool indeterminate() const;
    [[nodiscard]] double fraction() const;
    [[nodiscard]] bool summaryInfo() const;
    [[nodiscard]] bool summaryFailed() const;
    [[nodiscard]] QString summaryTitle() const;
    [[nodiscard]] QVariantList summaryLines() const;
    [[nodiscard]] QVariantList failures() const;
    [[nodiscard]] QString notRunText() const;

    // Stops the run in progress; the progress then reads as stopping until the run ends. Nothing
    // when no run holds the slot.
    Q_INVOKABLE void stop();
    // Clears the progress: the summary goes from every screen. Nothing while a run is in progress,
    // whose panel would come back with its next report.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void servicesChanged();
    void changed();

private:
    [[nodiscard]] const std::optional<community::UpdateAllProgress> &progress() const;
    [[nodiscard]] const AppLocalizations &texts() const;

    QPointer<CommunityScreens> m_services;
    QList<QMetaObject::Connection> m_connections;
};

// The upload banner of the my-publications screen: the publish that the wizard runs in the
// background, while it prepares, uploads or publishes. Read from the program's one publish progress,
// with the texts in the catalogue's language.
class UploadProgressModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CommunityScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // A publish is running: its progress holds a value whose stage is neither "done" nor "error".
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    // "Preparing...", "Uploading images (2/6)..." or "Publishing...".
    Q_PROPERTY(QString stageText READ stageText NOTIFY changed FINAL)
    // Without photos to upload the circle turns without a value.
    Q_PROPERTY(bool indeterminate READ indeterminate NOTIFY changed FINAL)
    // Photos uploaded over photos to upload, 0 to 1.
    Q_PROPERTY(double fraction READ fraction NOTIFY changed FINAL)

public:
    explicit UploadProgressModel(QObject *parent = nullptr);
    ~UploadProgressModel() override;

    [[nodiscard]] CommunityScreens *services() const
    {
        return m_services;
    }
    void setServices(CommunityScreens *services);

    [[nodiscard]] bool shown() const;
    [[nodiscard]] QString stageText() const;
    [[nodiscard]] bool indeterminate() const;
    [[nodiscard]] double fraction() const;

Q_SIGNALS:
    void servicesChanged();
    void changed();

private:
    [[nodiscard]] const std::optional<community::PublishProgress> *progress() const;
    [[nodiscard]] const AppLocalizations &texts() const;

    QPointer<CommunityScreens> m_services;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace bw
