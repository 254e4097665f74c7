#pragma once

#include "app/models/importedrecipe.h"
#include "app/services/import/saver/importedrecipesaver.h"
#include "app/ui/screens/import/preview/importpreviewcore.h"
#include "app/ui/screens/import/preview/importpreviewoptions.h"
#include "app/utils/recipesimilarity/importduplicatechecker.h"

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace bw {

class AppDatabase;
class AppLocalizations;
class Catalogue;
class AppSnackbar;

namespace http {
class HttpClient;
}

// The cards of the import preview, one row per listed recipe. Selecting, expanding and renaming
// change one row and never reset the list.
class ImportPreviewCards : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        SelectedRole,
        ExpandedRole,
        // DuplicateStatus as a number; None until a check has delivered.
        DuplicateRole,
        IngredientCountRole,
        StepCountRole,
        AppNameRole,
        TimeLabelRole,
        NeedsReviewRole,
        DescriptionRole,
        // The first 10 lines: { heading, text }.
        IngredientLinesRole,
        MoreIngredientsRole,
        // The first 5 lines: { heading, text, number } with the number counting the other lines.
        StepLinesRole,
        MoreStepsRole,
        CourseRole,
        CategoriesRole,
        TagsRole,
        SourceUrlRole,
    };
    Q_ENUM(Role)

    explicit ImportPreviewCards(QObject *parent = nullptr);

    struct Card
    {
        ImportedRecipe recipe;
        bool selected = true;
        bool expanded = false;
        DuplicateStatus duplicate = DuplicateStatus::None;
    };

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setCards(QList<Card> cards);
    [[nodiscard]] const QList<Card> &cards() const
    {
        return m_cards;
    }
    // Changes one card and announces that row only.
    void update(int row, const std::function<void(Card &)> &change);
    void setShowDuplicates(bool show);
    // The snapshot behind the course, category and tag chips; without one the cards show none.
    void setLibrary(std::shared_ptr<const ImportLibrary> library,
        QString cookbookId,
        std::function<QString(const QString &)> courseName,
        std::function<QString(const QString &)> categoryName);

private:
    void announceAll();

    QList<Card> m_cards;
    bool m_showDuplicates = false;
    std::shared_ptr<const ImportLibrary> m_library;
    QString m_cookbookId;
    std::function<QString(const QString &)> m_courseName;
    std::function<QString(const QString &)> m_categoryName;
};

// The state of one import preview: the batch's recipes with content, their selection and the
// duplicate check that runs on the thread pool after opening and after each rename (only the newest
// check delivers), and the save run. The run saves the selected recipes in groups of five: each
// group's main photos are stored at once, then its recipes saved one by one; a stop takes effect
// between groups, the sub-recipe links are written after the last group, and one banner reports the
// outcome. The run outlives the page: it checks after every wait that the page is there, stops at
// the next group once it is gone, and the temporary folder of the batch's photos goes only after it.
class ImportPreviewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::ImportPreviewCards *cards READ cards CONSTANT FINAL)
    Q_PROPERTY(int count READ count CONSTANT FINAL)
    Q_PROPERTY(int emptyCount READ emptyCount CONSTANT FINAL)
    // The entries of a picked file that could not be read, counted and named; empty when there are none.
    Q_PROPERTY(QString unreadableText READ unreadableText NOTIFY textsChanged FINAL)
    // That the picked file held more recipes than one import takes, how many were read and that it
    // should be split; empty when it held no more.
    Q_PROPERTY(QString recipeCapText READ recipeCapText NOTIFY textsChanged FINAL)
    // One of PlatformBrand's platforms for the batch's link, or -1.
    Q_PROPERTY(int platform READ platform CONSTANT FINAL)
    // 0 none, 1 the video's description, 2 its captions.
    Q_PROPERTY(int videoTextSource READ videoTextSourceValue CONSTANT FINAL)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged FINAL)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged FINAL)
    Q_PROPERTY(int duplicateCount READ duplicateCount NOTIFY duplicatesChanged FINAL)
    Q_PROPERTY(bool checking READ isChecking NOTIFY duplicatesChanged FINAL)
    Q_PROPERTY(bool checkFailed READ checkFailed NOTIFY duplicatesChanged FINAL)
    Q_PROPERTY(bool saving READ isSaving NOTIFY savingChanged FINAL)
    Q_PROPERTY(bool stopRequested READ stopRequested NOTIFY savingChanged FINAL)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged FINAL)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged FINAL)
    // The import button may be pressed: something is selected, no check and no save is running.
    Q_PROPERTY(bool canImport READ canImport NOTIFY canImportChanged FINAL)

public:
    struct Services
    {
        AppDatabase &database;
        // The texts of the language shown; it must outlive the page and its save.
        Catalogue &catalogue;
        // The documents folder, below which photos are stored; none saves recipes without photos.
        std::optional<QString> documentsFolder;
        // Where the result banner shows; it outlives every page.
        QPointer<AppSnackbar> snackbar;
        // Opens a recipe ("/recipe/<id>"); empty when no router is at hand.
        std::function<void(const QString &recipeId)> openRecipe;
        // Makes the one client of a save run's downloads; the program's guard when empty.
        std::function<std::unique_ptr<http::HttpClient>()> makeClient;
        ImportPhotoLimits photoLimits;
    };

    using Options = ImportPreviewOptions;

    ImportPreviewModel(Services services, Options options, QObject *parent = nullptr);
    ~ImportPreviewModel() override;

    // Starts the first duplicate check and the reading of the cards' library.
    void open();

    [[nodiscard]] ImportPreviewCards *cards()
    {
        return &m_cards;
    }
    [[nodiscard]] int count() const
    {
        return int(m_cards.cards().size());
    }
    [[nodiscard]] int emptyCount() const
    {
        return m_emptyCount;
    }
    [[nodiscard]] QString unreadableText() const;
    [[nodiscard]] QString recipeCapText() const;
    [[nodiscard]] int platform() const
    {
        return m_platform;
    }
    [[nodiscard]] int videoTextSourceValue() const
    {
        return int(m_options.videoTextSource);
    }
    [[nodiscard]] int selectedCount() const;
    [[nodiscard]] bool allSelected() const;
    [[nodiscard]] int duplicateCount() const;
    [[nodiscard]] bool isChecking() const
    {
        return m_checking;
    }
    [[nodiscard]] bool checkFailed() const
    {
        return m_checkFailed;
    }
    [[nodiscard]] bool isSaving() const
    {
        return m_saving;
    }
    [[nodiscard]] bool stopRequested() const
    {
        return m_stopRequested;
    }
    [[nodiscard]] double progress() const
    {
        return m_progress;
    }
    [[nodiscard]] QString progressText() const
    {
        return m_progressText;
    }
    [[nodiscard]] bool canImport() const;
    [[nodiscard]] QList<DuplicateStatus> duplicateStatuses() const;

    Q_INVOKABLE void toggleAll(bool selected);
    Q_INVOKABLE void selectNonDuplicates();
    Q_INVOKABLE void setSelected(int row, bool selected);
    Q_INVOKABLE void toggleExpanded(int row);
    // A trimmed title that is not empty replaces the recipe's and starts a new duplicate check.
    Q_INVOKABLE void rename(int row, const QString &title);
    Q_INVOKABLE void importSelected();
    Q_INVOKABLE void requestStop();

    // Deletes the folder with everything in it; failures are ignored.
    static void deleteTemporaryFolder(const QString &folder);

Q_SIGNALS:
    // The language shown changed.
    void textsChanged();
    void selectionChanged();
    void duplicatesChanged();
    void savingChanged();
    void progressChanged();
    void canImportChanged();
    // A run ended with its banner: the page leaves.
    void leaveRequested();

private:
    [[nodiscard]] const AppLocalizations &texts() const;
    struct Run;

    QCoro::Task<> checkForDuplicates();
    QCoro::Task<> loadLibrary();
    void applyDuplicates(const QList<DuplicateStatus> &statuses, bool failed);
    void setSaving(bool saving);
    void setProgress(double progress, QString text);
    void announceCanImport();
    static QCoro::Task<> saveAll(
        QPointer<ImportPreviewModel> page, Services services, Options options, QList<ImportedRecipe> selected, std::shared_ptr<Run> run);

    Services m_services;
    Options m_options;
    ImportPreviewCards m_cards;
    int m_emptyCount = 0;
    int m_platform = -1;
    bool m_checking = true;
    bool m_resultDelivered = false;
    bool m_checkFailed = false;
    int m_checkRun = 0;
    QSet<int> m_autoDeselected;
    bool m_saving = false;
    bool m_stopRequested = false;
    double m_progress = 0;
    QString m_progressText;
    bool m_lastCanImport = false;
    std::shared_ptr<Run> m_run;
};

} // namespace bw
