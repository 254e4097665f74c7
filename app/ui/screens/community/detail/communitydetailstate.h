#pragma once

#include "app/services/community/communityrecords.h"
#include "app/services/community/communityservice.h"
#include "app/ui/screens/community/detail/communitydetailrowsmodel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class CommunityScreens;

// The publication page's state ("/community/<id>"): the publication as last read, whether it is
// loading or was not found, the rating shown and the own one, the selection of recipes for a partial
// download and the rows of the recipe list. A failed refresh keeps the page shown; only an answer that
// the publication is gone (404, 410) turns it into the not-found page. A single published recipe is not
// shown here: once read, the page swaps itself for that recipe's full page. Every rebuild and banner
// after a wait happens only while the page still lives.
class CommunityDetailState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CommunityScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(QString publicationId READ publicationId WRITE setPublicationId NOTIFY servicesChanged FINAL)
    // What the page shows: the spinner, the error page or the publication.
    Q_PROPERTY(int content READ content NOTIFY changed FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
    Q_PROPERTY(bool notFound READ notFound NOTIFY changed FINAL)
    // The CommunityDetail gadget; undefined while there is none.
    Q_PROPERTY(QVariant detail READ detailValue NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString description READ description NOTIFY changed FINAL)
    Q_PROPERTY(QString coverPath READ coverPath NOTIFY changed FINAL)
    Q_PROPERTY(QString creatorId READ creatorId NOTIFY changed FINAL)
    // Whether the creator's page is built, so that the creator row opens it.
    Q_PROPERTY(bool creatorAvailable READ creatorAvailable NOTIFY servicesChanged FINAL)
    Q_PROPERTY(QString creatorName READ creatorName NOTIFY changed FINAL)
    Q_PROPERTY(QString creatorInitial READ creatorInitial NOTIFY changed FINAL)
    // The stored avatar value as the publisher has it; empty for none.
    Q_PROPERTY(QString creatorAvatar READ creatorAvatar NOTIFY changed FINAL)
    // How long ago the publication was made, in English.
    Q_PROPERTY(QString publishedAgo READ publishedAgo NOTIFY changed FINAL)
    // metaPiece-shaped maps {text, bold, separator}.
    Q_PROPERTY(QVariantList meta READ meta NOTIFY changed FINAL)
    // The tag chips' labels in order.
    Q_PROPERTY(QStringList tagLabels READ tagLabels NOTIFY changed FINAL)
    Q_PROPERTY(QStringList tagList READ tagList NOTIFY changed FINAL)
    Q_PROPERTY(int recipeCount READ recipeCount NOTIFY changed FINAL)
    // The signed-in account published it.
    Q_PROPERTY(bool own READ own NOTIFY changed FINAL)
    Q_PROPERTY(double averageRating READ averageRating NOTIFY ratingChanged FINAL)
    Q_PROPERTY(QString averageText READ averageText NOTIFY ratingChanged FINAL)
    Q_PROPERTY(int ratingCount READ ratingCount NOTIFY ratingChanged FINAL)
    Q_PROPERTY(int ownRating READ ownRating NOTIFY ratingChanged FINAL)
    Q_PROPERTY(bool ratingInProgress READ ratingInProgress NOTIFY ratingChanged FINAL)
    // The own publication without ratings has no rating section.
    Q_PROPERTY(bool ratingShown READ ratingShown NOTIFY ratingChanged FINAL)
    // The download's flag and its status text, which the download flow drives.
    Q_PROPERTY(bool downloading READ downloading WRITE setDownloading NOTIFY downloadChanged FINAL)
    Q_PROPERTY(QString downloadStatus READ downloadStatus WRITE setDownloadStatus NOTIFY downloadChanged FINAL)
    Q_PROPERTY(bool selectionMode READ selectionMode NOTIFY selectionChanged FINAL)
    // The ticked positions in the order they were ticked.
    Q_PROPERTY(QVariantList selection READ selectionValue NOTIFY selectionChanged FINAL)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged FINAL)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged FINAL)
    Q_PROPERTY(bw::CommunityDetailRowsModel *rows READ rows CONSTANT FINAL)
    // The report sheet's reasons: {reason, label}.
    Q_PROPERTY(QVariantList reportReasons READ reportReasons NOTIFY servicesChanged FINAL)

public:
    enum Content { Loading, Error, Page };
    Q_ENUM(Content)

    explicit CommunityDetailState(QObject *parent = nullptr);
    ~CommunityDetailState() override;

    [[nodiscard]] CommunityScreens *services() const
    {
        return m_services;
    }
    // The page starts loading once it has both its services and its publication id.
    void setServices(CommunityScreens *services);
    [[nodiscard]] QString publicationId() const
    {
        return m_publicationId;
    }
    void setPublicationId(const QString &publicationId);

    [[nodiscard]] int content() const;
    [[nodiscard]] bool loading() const
    {
        return m_loading;
    }
    [[nodiscard]] bool notFound() const
    {
        return m_notFound;
    }
    [[nodiscard]] const community::CommunityDetail *detail() const
    {
        return m_detail.get();
    }
    [[nodiscard]] QVariant detailValue() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] QString coverPath() const;
    [[nodiscard]] QString creatorId() const;
    [[nodiscard]] QString creatorName() const;
    [[nodiscard]] QString creatorInitial() const;
    [[nodiscard]] QString creatorAvatar() const;
    [[nodiscard]] QString publishedAgo() const;
    [[nodiscard]] QVariantList meta() const;
    [[nodiscard]] QStringList tagLabels() const;
    [[nodiscard]] QStringList tagList() const;
    [[nodiscard]] int recipeCount() const;
    [[nodiscard]] bool own() const;
    [[nodiscard]] double averageRating() const
    {
        return m_averageRating;
    }
    [[nodiscard]] QString averageText() const;
    [[nodiscard]] int ratingCount() const
    {
        return m_ratingCount;
    }
    [[nodiscard]] int ownRating() const
    {
        return m_ownRating;
    }
    [[nodiscard]] bool ratingInProgress() const
    {
        return m_ratingInProgress;
    }
    [[nodiscard]] bool ratingShown() const;
    [[nodiscard]] bool downloading() const
    {
        return m_downloading;
    }
    // A download that starts ends the selection mode; its choice was copied before.
    void setDownloading(bool downloading);
    [[nodiscard]] QString downloadStatus() const
    {
        return m_downloadStatus;
    }
    void setDownloadStatus(const QString &status);
    [[nodiscard]] bool selectionMode() const
    {
        return m_selectionMode;
    }
    [[nodiscard]] const QList<int> &selection() const
    {
        return m_selection;
    }
    [[nodiscard]] QVariantList selectionValue() const;
    [[nodiscard]] int selectedCount() const
    {
        return int(m_selection.size());
    }
    [[nodiscard]] bool allSelected() const;
    [[nodiscard]] CommunityDetailRowsModel *rows()
    {
        return &m_rows;
    }
    [[nodiscard]] QVariantList reportReasons() const;

    // Reads the publication again (Retry, after an edit, when the download found it changed).
    Q_INVOKABLE void load();
    // A tap on the k-th star.
    Q_INVOKABLE void rate(int stars);
    // A reason of the report sheet, by what it sends.
    Q_INVOKABLE void report(const QString &reason);
    // The edit sheet's Save with its fields and its tags.
    Q_INVOKABLE void saveEdit(const QString &title, const QString &description, const QStringList &tags);

    Q_INVOKABLE void startSelection();
    // Cancel: the mode ends and the selection is emptied.
    Q_INVOKABLE void cancelSelection();
    Q_INVOKABLE void toggleSelected(int position);
    // "Select All" ticks every position not yet ticked, in order; "Deselect All" empties the selection.
    Q_INVOKABLE void selectAllOrNone();
    // A copy of the selection for the download, which the mode's end does not touch.
    Q_INVOKABLE [[nodiscard]] QVariantList selectionCopy() const;
    // The recipe at the position as a CommunityRecipe gadget; undefined outside the list.
    Q_INVOKABLE [[nodiscard]] QVariant recipeAt(int position) const;
    // The creator's page, the id one encoded segment; nothing where that page is not built.
    Q_INVOKABLE void openCreator();
    [[nodiscard]] bool creatorAvailable() const;
    // The back button: the page closes.
    Q_INVOKABLE void back();

    // The steps as tasks, for tests that wait for them.
    [[nodiscard]] QCoro::Task<> loadPublication();
    [[nodiscard]] QCoro::Task<> sendRating(int stars);
    [[nodiscard]] QCoro::Task<> sendReport(QString reason);
    [[nodiscard]] QCoro::Task<> sendEdit(QString title, QString description, QStringList tags);

Q_SIGNALS:
    void servicesChanged();
    void changed();
    void ratingChanged();
    void downloadChanged();
    void selectionChanged();

private:
    void startOnce();
    void rebuildRows();
    void setSelection(QList<int> selection);
    [[nodiscard]] const AppLocalizations &texts() const;
    void banner(int kind, const QString &text) const;

    QPointer<CommunityScreens> m_services;
    QString m_publicationId;
    bool m_started = false;
    bool m_loading = true;
    bool m_notFound = false;
    int m_loadGeneration = 0;
    std::shared_ptr<const community::CommunityDetail> m_detail;
    bool m_downloading = false;
    QString m_downloadStatus;
    bool m_selectionMode = false;
    QList<int> m_selection;
    int m_ownRating = 0;
    double m_averageRating = 0.0;
    int m_ratingCount = 0;
    bool m_ratingInProgress = false;
    CommunityDetailRowsModel m_rows;
};

} // namespace bw
