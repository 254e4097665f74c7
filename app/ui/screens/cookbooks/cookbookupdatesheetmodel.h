#pragma once

#include "app/lifecycle/neighbourservices.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class CookbookScreens;

// The update sheet of a downloaded community cookbook: loads what the creator's newer version would
// change, lets the user choose recipe by recipe and applies the choices or skips the update. The sheet
// counts as open until dismissed() is called (or the model goes); a load or an apply that finishes
// later changes nothing that shows, though the apply itself completes.
class CookbookUpdateSheetModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CookbookScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(QString cookbookId READ cookbookId WRITE setCookbookId NOTIFY cookbookIdChanged FINAL)
    Q_PROPERTY(int state READ state NOTIFY changed FINAL)
    // 'Update "<name>"', the local cookbook's name (empty while loading or when it is missing).
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    // The message of the loading, source-gone, load-failed and up-to-date states; empty while reviewing.
    Q_PROPERTY(QString message READ message NOTIFY changed FINAL)
    Q_PROPERTY(bool applying READ applying NOTIFY changed FINAL)
    // The line under the progress bar while applying; empty while there is none.
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed FINAL)
    // Whether the details row shows (a new title or a changed description), and the new title.
    Q_PROPERTY(bool showsDetails READ showsDetails NOTIFY changed FINAL)
    Q_PROPERTY(QString newTitle READ newTitle NOTIFY changed FINAL)
    // The sections' headings; empty for a section without rows.
    Q_PROPERTY(QString addedHeading READ addedHeading NOTIFY changed FINAL)
    Q_PROPERTY(QString changedHeading READ changedHeading NOTIFY changed FINAL)
    Q_PROPERTY(QString removedHeading READ removedHeading NOTIFY changed FINAL)
    // Each { key, title, ticked }: ticked means added.
    Q_PROPERTY(QVariantList added READ added NOTIFY changed FINAL)
    // Each { key, title, ownEdits, useNew }; only rows with ownEdits offer the chips.
    Q_PROPERTY(QVariantList changedRecipes READ changedRecipes NOTIFY changed FINAL)
    // Each { key, title, ticked }: ticked means moved to the trash.
    Q_PROPERTY(QVariantList removed READ removed NOTIFY changed FINAL)
    // Whether any changed recipe offers the chips.
    Q_PROPERTY(bool showsChoices READ showsChoices NOTIFY changed FINAL)
    // The choices as they would be handed to the apply, sorted.
    Q_PROPERTY(QStringList useNewKeys READ useNewKeys NOTIFY changed FINAL)
    Q_PROPERTY(QStringList removeKeys READ removeKeys NOTIFY changed FINAL)
    Q_PROPERTY(QStringList skipAddedKeys READ skipAddedKeys NOTIFY changed FINAL)

public:
    enum State { Loading, SourceGone, LoadFailed, UpToDate, Reviewing };
    Q_ENUM(State)

    explicit CookbookUpdateSheetModel(QObject *parent = nullptr);
    ~CookbookUpdateSheetModel() override;

    [[nodiscard]] CookbookScreens *services() const;
    void setServices(CookbookScreens *services);
    [[nodiscard]] QString cookbookId() const;
    void setCookbookId(const QString &cookbookId);

    [[nodiscard]] int state() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] bool applying() const;
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] bool showsDetails() const;
    [[nodiscard]] QString newTitle() const;
    [[nodiscard]] QString addedHeading() const;
    [[nodiscard]] QString changedHeading() const;
    [[nodiscard]] QString removedHeading() const;
    [[nodiscard]] QVariantList added() const;
    [[nodiscard]] QVariantList changedRecipes() const;
    [[nodiscard]] QVariantList removed() const;
    [[nodiscard]] bool showsChoices() const;
    [[nodiscard]] QStringList useNewKeys() const;
    [[nodiscard]] QStringList removeKeys() const;
    [[nodiscard]] QStringList skipAddedKeys() const;

    // Starts the load once; the sheet calls it when it opens.
    Q_INVOKABLE void load();
    // The choices; each does nothing while an apply runs.
    Q_INVOKABLE void setAddedTicked(const QString &key, bool ticked);
    Q_INVOKABLE void chooseNewVersion(const QString &key, bool useNew);
    Q_INVOKABLE void setRemoveTicked(const QString &key, bool ticked);
    // "Update cookbook" (skip false) and "Skip this update" (skip true); nothing without a plan or while
    // an apply runs.
    Q_INVOKABLE void apply(bool skip);
    // The sheet was closed: nothing that finishes later shows.
    Q_INVOKABLE void dismissed();

    // The load and the apply, for callers that wait for them.
    [[nodiscard]] QCoro::Task<> loadNow();
    [[nodiscard]] QCoro::Task<> applyNow(bool skip);

Q_SIGNALS:
    void servicesChanged();
    void cookbookIdChanged();
    void languageChanged();
    void changed();
    // The apply is done: the sheet closes.
    void closeRequested();

private:
    // The texts of the language shown, from the services' catalogue; only while there are services.
    [[nodiscard]] const AppLocalizations &texts() const;
    [[nodiscard]] neighbours::CommunityCookbookUpdates *updates() const;
    [[nodiscard]] bool open() const;

    QPointer<CookbookScreens> m_services;
    QString m_cookbookId;
    QMetaObject::Connection m_languageConnection;
    std::optional<neighbours::CookbookUpdatePlan> m_plan;
    bool m_loadStarted = false;
    bool m_loading = true;
    bool m_loadFailed = false;
    bool m_sourceGone = false;
    bool m_upToDate = false;
    bool m_applying = false;
    bool m_dismissed = false;
    std::optional<QString> m_progressText;
    QString m_name;
    QSet<QString> m_useNew;
    QSet<QString> m_remove;
    QSet<QString> m_skipAdded;
};

} // namespace bw
