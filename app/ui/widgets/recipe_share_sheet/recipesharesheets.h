#pragma once

#include "app/database/tables/recipes.h"
#include "app/services/recipeshare/recipeshareformats.h"
#include "app/services/sharesnapshot/cookbooksharelink.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace bw {

class AppDatabase;
class AppSnackbar;
class Catalogue;
class Clock;
class PrintableDocument;
class SystemShare;

// The recipe share sheet's work, over the window: the window's host shows the sheet (sheetRequested)
// and the questions that follow a choice (question); each way out runs here, so it goes on after the
// sheet has closed. Banners and questions that would follow a wait are left out once the screen that
// opened the sheet is no longer shown; work that needs no screen (a link being made) still ends.
class RecipeShareSheets final : public QObject
{
    Q_OBJECT
    // The open question, else empty: { kind ("linkFailed", "exportLinked"), title, body, names, question,
    // actions: [{ action, label, main }] }. Answered with answer(); any other way of closing it is "".
    Q_PROPERTY(QVariantMap question READ question NOTIFY questionChanged FINAL)

public:
    // Whether the screen that opened the sheet is still shown, asked after each wait.
    using CallerShown = std::function<bool()>;

    struct Services
    {
        AppDatabase &database;
        const Catalogue &catalogue;
        AppSnackbar &snackbar;
        SystemShare &share;
        const Clock &clock;
        // The per-user temporary folder the export file and the document are written into.
        QString temporaryFolder;
        std::function<bool()> signedIn;
        // Opens the sign-in prompt over the sheet, true when signed in afterwards; the user then chooses
        // the link again.
        std::function<QCoro::Task<bool>()> promptSignIn;
        // The one-time link to a copy of the recipe; what it cannot make answers no link or throws.
        std::function<QCoro::Task<family::RecipeShareLinkResult>(QString recipeId)> createLink;
        // The A4 document of the recipe and its linked recipes; throws what went wrong.
        std::function<QCoro::Task<std::shared_ptr<const PrintableDocument>>(recipeshare::RecipeShareContent content)> buildDocument;
        // The printing facility: true once handed over, false when the user cancelled; throws on failure.
        std::function<QCoro::Task<bool>(QString jobName, std::shared_ptr<const PrintableDocument> document)> print;
        // Watches the screen shown now; none counts as always shown.
        std::function<CallerShown()> watchCaller;
    };

    explicit RecipeShareSheets(Services services, QObject *parent = nullptr);
    ~RecipeShareSheets() override;

    // Asks the window's host for the sheet over the recipe; returns at once.
    void show(const Recipe &recipe);

    [[nodiscard]] const Catalogue &catalogue() const;
    [[nodiscard]] bool signedIn() const;
    QCoro::Task<> promptSignIn();

    // The five ways out. Each is started by the sheet and runs to its end on its own; none throws.
    QCoro::Task<> shareLink(QString recipeId, QString title, QRectF anchor);
    QCoro::Task<> shareText(QString recipeId, QString title, QRectF anchor);
    QCoro::Task<> exportFile(QString recipeId, QString title, QRectF anchor);
    QCoro::Task<> shareDocument(QString recipeId, QString title, QRectF anchor);
    QCoro::Task<> printRecipe(QString recipeId, QString title);

    [[nodiscard]] QVariantMap question() const;
    Q_INVOKABLE void answer(const QString &action);

Q_SIGNALS:
    // { recipeId, title }.
    void sheetRequested(const QVariantMap &recipe);
    void questionChanged();

private:
    struct Question;

    [[nodiscard]] CallerShown watchCaller() const;
    // The action chosen, "" when the question was closed another way or replaced.
    [[nodiscard]] QCoro::Task<QString> ask(QVariantMap question);
    QCoro::Task<> createAndShareLink(QString recipeId, QString title, QRectF anchor, CallerShown shown);
    QCoro::Task<> shareTextWith(QString recipeId, QString title, QRectF anchor, CallerShown shown);
    void sayFailure(const std::exception_ptr &failure, const CallerShown &shown);
    // Hands a written file to the share facility and says when it was saved; a failure is thrown.
    QCoro::Task<> handOverFile(QString path, QRectF anchor, QString subject, CallerShown shown);

    Services m_services;
    std::shared_ptr<Question> m_question;
};

} // namespace bw
