#pragma once

#include "app/services/import/assistant/aiimportservice.h"
#include "app/utils/jsonfwd.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <functional>

namespace bw {

class AppDatabase;
class AppLocalizations;
class AppSnackbar;
class Catalogue;
class Clipboard;
class FileChooser;

namespace http {
class HttpClient;
}

// The localised text of an answer's fault, wrapped with its recipe number when it has one.
[[nodiscard]] QString aiImportErrorMessage(const AiImportError &error, const AppLocalizations &texts);

// Gives the imported recipes that still have no photo the video's picture: stored once, then one copy
// per further recipe. A recipe that got a photo meanwhile keeps it. Failures are logged, never thrown.
// Once the database has closed, nothing more is written and no picture is kept.
QCoro::Task<void> attachPhotoToRecipes(
    QPointer<AppDatabase> database, QStringList recipeIds, QString pictureUrl, QString documentsFolder, http::HttpClient *client = nullptr);

// What the assistant import screens reach of the program: made once by the composition root, and by
// the Qt Quick Tests over fakes.
class AiImportServices : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        AppDatabase &database;
        // The texts of the language shown, which the assistant screens read and follow.
        Catalogue &catalogue;
        QPointer<AppSnackbar> snackbar;
        Clipboard &clipboard;
        FileChooser &fileChooser;
        // Where the video's picture is stored.
        QString documentsFolder;
        // Opens "/recipe/<id>"; empty when there is no router.
        std::function<void(const QString &recipeId)> openRecipe;
        // The picture's download; the program's own client when null.
        http::HttpClient *pictureClient = nullptr;
    };

    explicit AiImportServices(Parts parts, QObject *parent = nullptr);

    [[nodiscard]] const Parts &parts() const
    {
        return m_parts;
    }

private:
    Parts m_parts;
};

// The assistant import screen: the prompt to copy, the answer field with its paste, file and clear
// actions, the check of the answer before its preview, and the import of the recipes the preview
// chose. The inputs are set once, when the page is made.
class AiImportModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::AiImportServices *services READ services WRITE setServices NOTIFY inputsChanged FINAL)
    // The cookbook asked for; another is used when it is gone.
    Q_PROPERTY(QString cookbookId READ cookbookId WRITE setCookbookId NOTIFY inputsChanged FINAL)
    // A cooking video's text, which the prompt then carries; its link and picture.
    Q_PROPERTY(QString videoText READ videoText WRITE setVideoText NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString sourceUrl READ sourceUrl WRITE setSourceUrl NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString videoPictureUrl READ videoPictureUrl WRITE setVideoPictureUrl NOTIFY inputsChanged FINAL)
    // The plain prompt, or its video form when there is a video text.
    Q_PROPERTY(QString prompt READ prompt NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bool hasVideoText READ hasVideoText NOTIFY inputsChanged FINAL)
    // The answer field's text.
    Q_PROPERTY(QString answer READ answer WRITE setAnswer NOTIFY answerChanged FINAL)
    // Shown under the buttons; empty for none.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged FINAL)
    // The name of the loaded answer file; empty when the text came otherwise.
    Q_PROPERTY(QString loadedFileName READ loadedFileName NOTIFY answerChanged FINAL)
    Q_PROPERTY(bool importing READ importing NOTIFY importingChanged FINAL)
    // True for 2 seconds after each copy of the prompt.
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged FINAL)
    Q_PROPERTY(bool promptShown READ promptShown NOTIFY promptShownChanged FINAL)
    // The field holds more than spaces.
    Q_PROPERTY(bool hasAnswer READ hasAnswer NOTIFY answerChanged FINAL)
    Q_PROPERTY(bool canPreview READ canPreview NOTIFY canPreviewChanged FINAL)

public:
    static constexpr int copiedMilliseconds = 2000;
    static constexpr qint64 largestAnswerFile = 64 * 1024 * 1024;

    explicit AiImportModel(QObject *parent = nullptr);

    [[nodiscard]] AiImportServices *services() const;
    void setServices(AiImportServices *services);
    [[nodiscard]] QString cookbookId() const;
    void setCookbookId(const QString &id);
    [[nodiscard]] QString videoText() const;
    void setVideoText(const QString &text);
    [[nodiscard]] QString sourceUrl() const;
    void setSourceUrl(const QString &url);
    [[nodiscard]] QString videoPictureUrl() const;
    void setVideoPictureUrl(const QString &url);
    [[nodiscard]] QString prompt() const;
    [[nodiscard]] bool hasVideoText() const;
    [[nodiscard]] QString answer() const;
    void setAnswer(const QString &answer);
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] QString loadedFileName() const;
    [[nodiscard]] bool importing() const;
    [[nodiscard]] bool copied() const;
    [[nodiscard]] bool promptShown() const;
    [[nodiscard]] bool hasAnswer() const;
    [[nodiscard]] bool canPreview() const;

    Q_INVOKABLE void copyPrompt();
    Q_INVOKABLE void togglePrompt();
    // The clipboard's text replaces the field's; an empty clipboard changes nothing.
    Q_INVOKABLE void paste();
    Q_INVOKABLE void clear();
    // Lets the user pick a ".json" or ".txt" answer file and reads it as UTF-8 off the UI thread.
    Q_INVOKABLE void loadFile();
    // Checks the trimmed answer; on success asks for the preview with previewRequested.
    Q_INVOKABLE bool preview();
    // Imports the preview's chosen positions (0-based).
    Q_INVOKABLE void importChosen(const QVariantList &positions);

Q_SIGNALS:
    void inputsChanged();
    void answerChanged();
    void errorTextChanged();
    void importingChanged();
    void copiedChanged();
    void promptShownChanged();
    void canPreviewChanged();
    void previewRequested(const QString &text);
    // A file read ended (the field changed or the error text shows why not).
    void fileLoaded();
    // The import ended; its recipe ids, empty on failure.
    void importFinished(const QStringList &recipeIds);
    // The screen is done and should close.
    void closeRequested();

private:
    QCoro::Task<void> pickFile();
    QCoro::Task<void> runImport(QString text, QSet<qsizetype> positions);
    void setErrorText(const QString &text);
    void setImporting(bool importing);
    // The texts of the language shown, from the services' catalogue; only while there are services.
    [[nodiscard]] const AppLocalizations &texts() const;

    QPointer<AiImportServices> m_services;
    QMetaObject::Connection m_languageConnection;
    QString m_cookbookId;
    QString m_videoText;
    QString m_sourceUrl;
    QString m_videoPictureUrl;
    QString m_answer;
    QString m_errorText;
    QString m_loadedFileName;
    bool m_importing = false;
    bool m_copied = false;
    bool m_promptShown = false;
    QTimer m_copiedTimer;
};

// The preview sheet's cards: the recipes of one answer and the positions the user unticked.
class AiPreviewRecipes : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY recipesChanged FINAL)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged FINAL)
    // Two or more recipes: each card has a checkbox.
    Q_PROPERTY(bool multiple READ multiple NOTIFY recipesChanged FINAL)
    // The line under the header; empty for a single recipe.
    Q_PROPERTY(QString selectionLine READ selectionLine NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY selectionChanged FINAL)
    Q_PROPERTY(bool canImport READ canImport NOTIFY selectionChanged FINAL)

public:
    static constexpr int shownIngredients = 8;
    static constexpr int shownSteps = 3;

    enum Role {
        TitleRole = Qt::UserRole + 1,
        SelectedRole,
        // "Import <title>" or "Leave out <title>".
        CheckLabelRole,
        IngredientCountRole,
        StepCountRole,
        CourseRole,
        CategoryRole,
        DescriptionRole,
        ServingsRole,
        PrepMinutesRole,
        CookMinutesRole,
        TagsRole,
        // The first 8 entries: { heading, text }.
        IngredientLinesRole,
        MoreIngredientsRole,
        // The first 3 entries, numbered.
        StepLinesRole,
        MoreStepsRole,
    };
    Q_ENUM(Role)

    explicit AiPreviewRecipes(QObject *parent = nullptr);

    // Reads the answer's recipes; every one starts selected.
    Q_INVOKABLE void load(const QString &text);
    Q_INVOKABLE void setSelected(int row, bool selected);
    // Every position not unticked, ascending.
    Q_INVOKABLE [[nodiscard]] QVariantList chosenPositions() const;

    [[nodiscard]] int count() const;
    [[nodiscard]] int selectedCount() const;
    [[nodiscard]] bool multiple() const;
    [[nodiscard]] QString selectionLine() const;
    [[nodiscard]] QString buttonText() const;
    [[nodiscard]] bool canImport() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void recipesChanged();
    void selectionChanged();

private:
    QList<Json> m_recipes;
    QSet<int> m_unticked;
};

} // namespace bw
