#pragma once

#include "app/models/importedrecipe.h"
#include "app/services/import/video/videoimport.h"
#include "app/ui/widgets/platformbrand/platformbrand.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class ImportSheets;

// The state of one add-recipe sheet and its import roads: the link field with the platform it
// names, the pasted text and JSON, a picked file or backup, and a scanned barcode. One road runs at a
// time under the busy overlay; every road ends in the import preview, the assistant import, one error
// banner, or nothing (a cancelled video import, a sheet that closed or lost the top meanwhile). After
// every wait a road checks that the sheet is still there, and a preview opens only while the sheet is
// current: shown, with no dialog over it.
class ImportSheetModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::ImportSheets *sheets READ sheets WRITE setSheets NOTIFY sheetsChanged FINAL)
    Q_PROPERTY(QString cookbookId READ cookbookId WRITE setCookbookId NOTIFY cookbookIdChanged FINAL)
    // Set by the sheet while it is shown and nothing lies over it.
    Q_PROPERTY(bool current READ isCurrent WRITE setCurrent NOTIFY currentChanged FINAL)
    // The link field's text.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
    // The platform the text names (PlatformBrand's numbering), -1 for none; display only.
    Q_PROPERTY(int platform READ platform NOTIFY platformChanged FINAL)
    // The badge's label, empty while no platform is named.
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString importButtonText READ importButtonText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString importButtonAccessibleName READ importButtonAccessibleName NOTIFY textsChanged FINAL)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged FINAL)
    // The overlay's text: the road's message, or the platform it grabs from.
    Q_PROPERTY(QString busyText READ busyText NOTIFY busyChanged FINAL)
    // A video import runs and can be cancelled.
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY busyChanged FINAL)

public:
    explicit ImportSheetModel(QObject *parent = nullptr);
    ~ImportSheetModel() override;

    [[nodiscard]] ImportSheets *sheets() const;
    void setSheets(ImportSheets *sheets);
    [[nodiscard]] QString cookbookId() const;
    void setCookbookId(const QString &id);
    [[nodiscard]] bool isCurrent() const;
    void setCurrent(bool current);
    [[nodiscard]] QString text() const;
    void setText(const QString &text);
    [[nodiscard]] int platform() const;
    [[nodiscard]] QString badgeText() const;
    [[nodiscard]] QString importButtonText() const;
    [[nodiscard]] QString importButtonAccessibleName() const;
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] QString busyText() const;
    [[nodiscard]] bool canCancel() const;

    // The link field's road: a link, a pasted JSON block or a long pasted text.
    Q_INVOKABLE void importFromUrl();
    // The clipboard's text replaces the field's; nothing is imported yet.
    Q_INVOKABLE void pasteUrl();
    // The text the text input sheet closed with.
    Q_INVOKABLE void importFromText(const QString &text);
    Q_INVOKABLE void importFromFile();
    // The file road over a file handed to the program from outside, as if it had been picked.
    Q_INVOKABLE void importFromPath(const QString &path);
    Q_INVOKABLE void importFromBarcode();
    Q_INVOKABLE void cancelVideoImport();
    // The user took up the offer of the assistant import for a video without a written recipe.
    Q_INVOKABLE void acceptAssistantOffer();

    // The roads, for the tests that await one to its end.
    [[nodiscard]] QCoro::Task<> runLinkField();
    [[nodiscard]] QCoro::Task<> runPastedText(QString text);
    [[nodiscard]] QCoro::Task<> runFile();
    [[nodiscard]] QCoro::Task<> runChosenFile(QString path);
    [[nodiscard]] QCoro::Task<> runBarcode();

Q_SIGNALS:
    void sheetsChanged();
    void cookbookIdChanged();
    void currentChanged();
    void textChanged();
    void platformChanged();
    void textsChanged();
    void busyChanged();
    // The clipboard's text was put into the field: the cursor goes after it.
    void pasted();
    // The sheet closes, and the page of the preview model opens over the page below.
    void previewRequested(QObject *preview);
    // The sheet closes, and the route opens.
    void routeRequested(const QString &location, const QVariantMap &extra);
    // The sheet asks whether the assistant should read the video's text (acceptAssistantOffer).
    void assistantOffered();
    // The sheet closes after a restore.
    void closeRequested();

private:
    struct PreviewRequest
    {
        QList<ImportedRecipe> recipes;
        std::optional<QString> sourceUrl;
        std::optional<VideoTextSource> videoTextSource;
        std::optional<QString> temporaryFolder;
        QStringList unreadableEntries;
        int recipesReadOfMore = 0;
    };

    // The texts of the language shown, from the sheets' catalogue; only while there are sheets.
    [[nodiscard]] const AppLocalizations &texts() const;
    void showLoading(const QString &message);
    void hideLoading();
    void showError(const QString &message);
    void showSuccess(const QString &message);
    bool showImportPreview(PreviewRequest request);

    QCoro::Task<> importPastedText(QString text, std::optional<QString> link);
    QCoro::Task<> importFromLink(QString address, QList<ImportedRecipe> otherwise);
    QCoro::Task<> importFromWebPage(QString address, QList<ImportedRecipe> otherwise);
    QCoro::Task<> importFromVideo(VideoLink link, QList<ImportedRecipe> otherwise);
    QCoro::Task<> importPastedJson(QString text);
    QCoro::Task<> processFileWithDispatcher(QString fileName, QString path);
    QCoro::Task<> restoreBackup(QString path);
    QCoro::Task<> addToShopping(QString name);
    void processOwnExport(const QList<ImportedRecipe> &recipes, const QString &message);
    void updatePlatform();

    QPointer<ImportSheets> m_sheets;
    QString m_cookbookId;
    QMetaObject::Connection m_languageConnection;
    bool m_current = false;
    QString m_text;
    std::optional<RecipePlatform> m_platform;
    bool m_busy = false;
    std::optional<QString> m_busyMessage;
    std::shared_ptr<ImportCancellation> m_videoToken;
    // The video whose text the assistant may read, while its offer stands.
    std::optional<VideoImportResult> m_offeredVideo;
};

} // namespace bw
