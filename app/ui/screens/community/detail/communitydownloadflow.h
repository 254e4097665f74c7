#pragma once

#include "app/services/community/communityrecords.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

namespace bw {

class CommunityScreens;

namespace communitydownload {

// The positions, ascending, that a selection made on an older version of a publication takes in its
// newer one: the chosen recipes are matched by their keys (the title the manifest keys them by), so a
// reordered publication keeps the choice. None when a chosen recipe is gone or has a new title, or a
// chosen position lies outside the older list: the user must look at the selection again.
[[nodiscard]] std::optional<QList<int>> pickedInNewVersion(
    const QList<community::CommunityRecipe> &shown, const QList<int> &selection, const QList<community::CommunityRecipe> &current);

// The answer to the question whether the linked sub-recipes go along: given once, possibly before
// anybody waits for it.
class SubRecipeAnswer : public QObject
{
    Q_OBJECT

public:
    void give(bool include);
    [[nodiscard]] std::optional<bool> value() const
    {
        return m_value;
    }

Q_SIGNALS:
    void given();

private:
    std::optional<bool> m_value;
};

} // namespace communitydownload

// The download of a publication shown on its page: the whole of it or the chosen recipes, into a new
// cookbook or one the user may add to, with or without its photos. The page's sheets gather the three
// choices and start it; the flow fetches the current version, checks that a selection still fits it,
// asks whether linked sub-recipes go along, fetches the photos and writes everything in one
// transaction, then reports in a banner.
//
// A download that runs when the page closes runs to its end: the recipes reach the library, only the
// status and the banner are dropped. So every step after a wait reads nothing of the flow unless the
// flow is still there.
class CommunityDownloadFlow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CommunityScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // The publication as the page shows it (a CommunityDetail); a selection's positions are in its
    // recipes.
    Q_PROPERTY(QVariant detail READ detail WRITE setDetail NOTIFY detailChanged FINAL)
    Q_PROPERTY(QString publicationId READ publicationId WRITE setPublicationId NOTIFY publicationIdChanged FINAL)
    Q_PROPERTY(bool downloading READ downloading NOTIFY downloadingChanged FINAL)
    // What the download button says while a download runs; empty otherwise.
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged FINAL)
    // The number of linked sub-recipes the open question offers; 0 while none is asked.
    Q_PROPERTY(int subRecipesOffered READ subRecipesOffered NOTIFY subRecipesOfferedChanged FINAL)

public:
    explicit CommunityDownloadFlow(QObject *parent = nullptr);
    // An open question is answered no, so a download waiting on it goes on without the sub-recipes.
    ~CommunityDownloadFlow() override;

    [[nodiscard]] CommunityScreens *services() const
    {
        return m_services;
    }
    void setServices(CommunityScreens *services);
    [[nodiscard]] QVariant detail() const;
    void setDetail(const QVariant &detail);
    [[nodiscard]] QString publicationId() const
    {
        return m_publicationId;
    }
    void setPublicationId(const QString &publicationId);
    [[nodiscard]] bool downloading() const
    {
        return m_downloading;
    }
    [[nodiscard]] QString statusText() const
    {
        return m_statusText;
    }
    [[nodiscard]] int subRecipesOffered() const
    {
        return m_subRecipesOffered;
    }

    // The cookbooks a download may go into, read now: the user's own and shared ones that let the
    // user add, never one shared read-only; { id, name } each, in the list's order. Empty while the
    // list is still loading.
    Q_INVOKABLE [[nodiscard]] QVariantList cookbookChoices() const;

    // Asks the page's download sheets for the choices of a download: selection null for the whole
    // publication, else a list of positions. Ignored while a download runs.
    Q_INVOKABLE void requestChoice(const QVariant &selection);
    // Starts a download: selection null or undefined for the whole publication, else a list of
    // positions in the shown recipes; cookbookId empty for a new cookbook. Ignored while one runs.
    Q_INVOKABLE void download(const QVariant &selection, const QString &cookbookId, bool withPhotos);
    // The answer to the sub-recipe question (a dismissed question is a no).
    Q_INVOKABLE void answerSubRecipes(bool include);

    // The download itself, for a caller that waits for its end. Never raises: a failure ends in its
    // banner.
    [[nodiscard]] QCoro::Task<> run(std::optional<QList<int>> selection, std::optional<QString> cookbookId, bool withPhotos);

Q_SIGNALS:
    void servicesChanged();
    void detailChanged();
    void publicationIdChanged();
    void downloadingChanged();
    void statusTextChanged();
    void subRecipesOfferedChanged();
    // A download has begun: the page leaves its selection mode and clears the selection (the download
    // holds its own copy).
    void downloadStarted();
    // The download buttons want the destination sheet (see requestChoice).
    void choiceRequested(const QVariant &selection);
    // The publication changed under the selection: the page reads it again to show the new version.
    void reloadRequested();
    // A download has ended, whatever its outcome, while the flow was still there.
    void downloadFinished(bool saved);

private:
    [[nodiscard]] QCoro::Task<bool> askSubRecipes(int offered);
    void setStatus(const QString &text);
    void finish(bool saved);

    QPointer<CommunityScreens> m_services;
    community::CommunityDetail m_detail;
    bool m_hasDetail = false;
    QString m_publicationId;
    bool m_downloading = false;
    QString m_statusText;
    int m_subRecipesOffered = 0;
    std::shared_ptr<communitydownload::SubRecipeAnswer> m_answer;
};

} // namespace bw
