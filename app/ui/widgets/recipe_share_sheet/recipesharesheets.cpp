/*
 * Runs the ways a recipe leaves the program, each as a coroutine that reads the recipe or makes a
 * link, turns it into text, a file or a document, and hands that to the share facility or the
 * printer. Two checks recur around the waits: a QPointer guard tells whether this object is still
 * there, and the shown callback whether a banner or question still has its screen. Questions go
 * through the single slot m_question: ask() fills it and waits on a future, answer() empties it
 * and lets the asker go on. Exceptions caught on the way end in sayFailure(), but for a failed
 * link, which becomes a question.
 */
#include "app/ui/widgets/recipe_share_sheet/recipesharesheets.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clock.h"
#include "app/platform/printer.h"
#include "app/platform/systemshare.h"
#include "app/providers/observablestate.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"
#include "app/utils/files/exportfile.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QStringBuilder>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace bw {

// The map the host shows, together with the promise whose future ask() waits on.
struct RecipeShareSheets::Question
{
    QVariantMap shown;
    QPromise<QString> answer;
};

namespace {

// An empty name makes a button answer just as closing the question does; the cancel button of the
// failed link relies on that.
QVariantMap action(const QString &name, const QString &label, bool main)
{
    return { { u"action"_s, name }, { u"label"_s, label }, { u"main"_s, main } };
}

} // namespace

RecipeShareSheets::RecipeShareSheets(Services services, QObject *parent) : QObject(parent), m_services(std::move(services))
{
}

RecipeShareSheets::~RecipeShareSheets()
{
    // The coroutine in ask() keeps its own reference to the open question, so dropping m_question
    // alone would not end its wait; the empty answer does.
    answer({});
}

void RecipeShareSheets::show(const Recipe &recipe)
{
    Q_EMIT sheetRequested({ { u"recipeId"_s, recipe.id() }, { u"title"_s, recipe.title() } });
}

const Catalogue &RecipeShareSheets::catalogue() const
{
    return m_services.catalogue;
}

bool RecipeShareSheets::signedIn() const
{
    // Without the callback nobody counts as signed in, so shareLink() goes to the prompt and makes
    // no link.
    return m_services.signedIn && m_services.signedIn();
}

// The prompt's result is dropped, and without a callback this ends at once.
QCoro::Task<> RecipeShareSheets::promptSignIn()
{
    if (m_services.promptSignIn) {
        QCoro::Task<bool> prompting = m_services.promptSignIn();
        co_await std::move(prompting);
    }
}

// Must be called before the first wait, as it watches the screen shown at that moment. A missing
// callback and an empty function returned by it both become one that says true, so callers can
// call the result without testing it.
RecipeShareSheets::CallerShown RecipeShareSheets::watchCaller() const
{
    if (m_services.watchCaller) {
        if (CallerShown shown = m_services.watchCaller()) {
            return shown;
        }
    }
    return [] { return true; };
}

QVariantMap RecipeShareSheets::question() const
{
    return m_question ? m_question->shown : QVariantMap {};
}

void RecipeShareSheets::answer(const QString &action)
{
    if (!m_question) {
        return;
    }
    // The slot is emptied before the promise is finished, so whoever reacts finds no open question
    // and may ask a new one. A second answer, such as "" from a dialog closing after "retry", then
    // stops at the check above. The local reference keeps the question alive until the end.
    const std::shared_ptr<Question> question = std::exchange(m_question, nullptr);
    question->answer.addResult(action);
    question->answer.finish();
    Q_EMIT questionChanged();
}

QCoro::Task<QString> RecipeShareSheets::ask(QVariantMap shown)
{
    // Only one question is open at a time: an earlier one is answered with "", which its asker
    // takes as closed.
    answer({});
    auto question = std::make_shared<Question>();
    question->shown = std::move(shown);
    question->answer.start();
    // The future is taken and the question stored before the signal, so the host may call answer()
    // straight from questionChanged. After the wait nothing of this object is touched, so the
    // coroutine can end even when the object is gone.
    QFuture<QString> answered = question->answer.future();
    m_question = question;
    Q_EMIT questionChanged();
    co_await answered;
    // result() needs a result to be there; a future that finished without one is read as the empty
    // action.
    co_return answered.resultCount() > 0 ? answered.result() : QString();
}

// The diagnostic line is written in either case; only the banner depends on the screen.
void RecipeShareSheets::sayFailure(const std::exception_ptr &failure, const CallerShown &shown)
{
    const QString error = failureMessage(failure);
    diag(u"Share", u"sharing the recipe failed: "_s + error);
    if (shown()) {
        m_services.snackbar.info(m_services.catalogue.texts().errorGeneric() % u": "_s % error);
    }
}

QCoro::Task<> RecipeShareSheets::shareLink(QString recipeId, QString title, QRectF anchor)
{
    if (!signedIn()) {
        QCoro::Task<> prompting = promptSignIn();
        co_await std::move(prompting);
        co_return;
    }
    // The watch is taken here, at the choice, and passed along, so that retries and the fallback
    // to text keep asking about the same screen.
    QCoro::Task<> sharing = createAndShareLink(std::move(recipeId), std::move(title), anchor, watchCaller());
    co_await std::move(sharing);
}

// Each round of the loop makes one attempt at a link. It ends when the link has been handed over,
// the screen or this object is gone, or the user picks something other than "retry".
QCoro::Task<> RecipeShareSheets::createAndShareLink(QString recipeId, QString title, QRectF anchor, CallerShown shown)
{
    QPointer<RecipeShareSheets> guard(this);
    for (;;) {
        m_services.snackbar.loading(m_services.catalogue.texts().generatingLink());
        family::RecipeShareLinkResult result;
        try {
            QCoro::Task<family::RecipeShareLinkResult> creating = m_services.createLink(recipeId);
            result = co_await std::move(creating);
        } catch (...) {
            diag(u"Share", u"link generation failed: "_s + failureMessage(std::current_exception()));
            // A thrown error is turned into a result without a link, so both kinds of failure lead
            // to the same question below. It cannot be asked here, since a coroutine may not
            // co_await inside a catch block.
            result = {};
        }
        if (!guard) {
            co_return;
        }
        // The loading banner is taken down before shown() is asked, so it goes even when the user
        // has left the screen.
        m_services.snackbar.dismissCurrent();
        if (result.link) {
            // The title stands on the first line and the link on the second. shown() is not asked
            // before this: a finished link is still handed over after the user has moved on.
            QCoro::Task<ShareOutcome> handing = m_services.share.shareText(title % u'\n' % result.link->url, title, anchor);
            const ShareOutcome handed = co_await std::move(handing);
            if (!guard || !shown()) {
                co_return;
            }
            // With nothing to take it, the text went onto the clipboard: the user is told where it is.
            if (handed == ShareOutcome::Copied) {
                m_services.snackbar.success(m_services.catalogue.texts().linkCopied());
            }
            if (result.photosLeftOut > 0) {
                m_services.snackbar.info(m_services.catalogue.texts().shareLinkPhotosLeftOut(result.photosLeftOut));
            }
            co_return;
        }
        if (!shown()) {
            co_return;
        }
        // Fetched anew in each round, so a question after a retry uses the texts current by then.
        const AppLocalizations &texts = m_services.catalogue.texts();
        QCoro::Task<QString> asking = ask({ { u"kind"_s, u"linkFailed"_s },
            { u"icon"_s, u"link_off"_s },
            { u"title"_s, texts.shareLinkFailedTitle() },
            { u"body"_s, texts.shareLinkFailedBody() },
            { u"actions"_s,
                QVariantList { action({}, texts.actionCancel(), false),
                    action(u"text"_s, texts.shareLinkShareAsText(), false),
                    action(u"retry"_s, texts.actionRetry(), true) } } });
        const QString chosen = co_await std::move(asking);
        if (!guard) {
            co_return;
        }
        if (chosen == u"text") {
            // Not shareText(), which would watch whatever screen is shown by now instead of the
            // one the link was chosen on.
            QCoro::Task<> text = shareTextWith(recipeId, title, anchor, shown);
            co_await std::move(text);
            co_return;
        }
        // This includes "", which comes from cancelling, closing the question or another question
        // replacing it.
        if (chosen != u"retry") {
            co_return;
        }
    }
}

QCoro::Task<> RecipeShareSheets::shareText(QString recipeId, QString title, QRectF anchor)
{
    QCoro::Task<> sharing = shareTextWith(std::move(recipeId), std::move(title), anchor, watchCaller());
    co_await std::move(sharing);
}

// Works from the database alone, so it can stand in when no link could be made. Failures are
// caught here, not passed to the caller.
QCoro::Task<> RecipeShareSheets::shareTextWith(QString recipeId, QString title, QRectF anchor, CallerShown shown)
{
    QPointer<RecipeShareSheets> guard(this);
    try {
        QCoro::Task<recipeshare::RecipeShareContent> reading = recipeshare::readRecipeShareContent(m_services.database, recipeId);
        const recipeshare::RecipeShareContent content = co_await std::move(reading);
        if (!guard) {
            co_return;
        }
        const QString text = recipeshare::recipeShareText(content, m_services.catalogue.texts());
        QCoro::Task<ShareOutcome> handing = m_services.share.shareText(text, title, anchor);
        const ShareOutcome handed = co_await std::move(handing);
        // Only the clipboard outcome gets a banner; the others pass silently.
        if (guard && handed == ShareOutcome::Copied && shown()) {
            m_services.snackbar.success(m_services.catalogue.texts().successCopied());
        }
    } catch (...) {
        if (guard) {
            sayFailure(std::current_exception(), shown);
        }
    }
}

QCoro::Task<> RecipeShareSheets::exportFile(QString recipeId, QString title, QRectF anchor)
{
    QPointer<RecipeShareSheets> guard(this);
    const CallerShown shown = watchCaller();
    try {
        QCoro::Task<QStringList> listing = recipeshare::readLinkedRecipeTitles(m_services.database, recipeId);
        const QStringList linked = co_await std::move(listing);
        if (!guard) {
            co_return;
        }
        bool withLinked = false;
        // With no linked recipes, or nobody left to ask, the question is skipped and withLinked
        // stays false.
        if (!linked.isEmpty() && shown()) {
            const AppLocalizations &texts = m_services.catalogue.texts();
            QCoro::Task<QString> asking = ask({ { u"kind"_s, u"exportLinked"_s },
                { u"icon"_s, u"link"_s },
                { u"title"_s, texts.exportLinkedTitle() },
                { u"body"_s, texts.exportLinkedBody(int(linked.size())) },
                { u"names"_s, linked.join(u", "_s) },
                { u"question"_s, texts.exportLinkedQuestion() },
                { u"actions"_s, QVariantList { action(u"only"_s, texts.exportOnlyRecipe(title), false), action(u"all"_s, texts.exportLinkedAll(), true) } } });
            // Only "all" takes the linked recipes along. Closing the question gives "", which
            // counts like "only": the file is still written, with this recipe alone.
            withLinked = co_await std::move(asking) == u"all";
            if (!guard) {
                co_return;
            }
        }
        // The user left the recipe while being asked: nothing is written for a screen that is gone.
        if (!shown()) {
            co_return;
        }
        // Read after the question rather than before it, so the file holds the recipe as it stands
        // once the user has answered.
        QCoro::Task<recipeshare::RecipeShareContent> reading = recipeshare::readRecipeShareContent(m_services.database, recipeId);
        const recipeshare::RecipeShareContent content = co_await std::move(reading);
        if (!guard) {
            co_return;
        }
        const QByteArray bytes = recipeshare::recipeExportFile(content, withLinked, m_services.clock.nowMicros());
        const QString path = writeExportFile(m_services.temporaryFolder, recipeshare::recipeFileName(title, u".json"), bytes);
        // Awaited inside the try block, since handOverFile() reports a failed handover by
        // throwing.
        QCoro::Task<> handing = handOverFile(path, anchor, title % u" - Recipe Export"_s, shown);
        co_await std::move(handing);
    } catch (...) {
        if (guard) {
            sayFailure(std::current_exception(), shown);
        }
    }
}

QCoro::Task<> RecipeShareSheets::handOverFile(QString path, QRectF anchor, QString subject, CallerShown shown)
{
    QPointer<RecipeShareSheets> guard(this);
    QCoro::Task<FileShareResult> handing = m_services.share.shareOrSaveFile(path, anchor, subject);
    const FileShareResult handed = co_await std::move(handing);
    if (!guard) {
        co_return;
    }
    // Turned into an exception so that the caller's catch block reports it through sayFailure(),
    // like an error in reading or writing.
    if (handed.outcome == FileShareOutcome::Failed) {
        throw std::runtime_error(handed.error.toStdString());
    }
    if (handed.outcome == FileShareOutcome::Saved && shown()) {
        m_services.snackbar.success(m_services.catalogue.texts().successSaved());
    }
}

QCoro::Task<> RecipeShareSheets::shareDocument(QString recipeId, QString title, QRectF anchor)
{
    QPointer<RecipeShareSheets> guard(this);
    const CallerShown shown = watchCaller();
    // Said before the first wait, as reading, building and writing the document all come before
    // anything else appears.
    m_services.snackbar.info(m_services.catalogue.texts().shareCreatingDocument());
    try {
        QCoro::Task<recipeshare::RecipeShareContent> reading = recipeshare::readRecipeShareContent(m_services.database, recipeId);
        recipeshare::RecipeShareContent content = co_await std::move(reading);
        QCoro::Task<std::shared_ptr<const PrintableDocument>> building = m_services.buildDocument(std::move(content));
        const std::shared_ptr<const PrintableDocument> document = co_await std::move(building);
        // The bytes are made on first asking and may take a while.
        QFuture<QByteArray> writing = QtConcurrent::run([document] { return document->pdf(); });
        // The lambda holds its own reference to the document, so it lives until pdf() has returned
        // on the pool thread, and the window stays responsive meanwhile.
        const QByteArray bytes = co_await std::move(writing);
        if (!guard) {
            co_return;
        }
        const QString path = writeExportFile(m_services.temporaryFolder, recipeshare::recipeFileName(title, u".pdf"), bytes);
        QCoro::Task<> handing = handOverFile(path, anchor, title % u" - Recipe"_s, shown);
        co_await std::move(handing);
    } catch (...) {
        if (guard) {
            sayFailure(std::current_exception(), shown);
        }
    }
}

QCoro::Task<> RecipeShareSheets::printRecipe(QString recipeId, QString title)
{
    QPointer<RecipeShareSheets> guard(this);
    const CallerShown shown = watchCaller();
    try {
        QCoro::Task<recipeshare::RecipeShareContent> reading = recipeshare::readRecipeShareContent(m_services.database, recipeId);
        recipeshare::RecipeShareContent content = co_await std::move(reading);
        QCoro::Task<std::shared_ptr<const PrintableDocument>> building = m_services.buildDocument(std::move(content));
        std::shared_ptr<const PrintableDocument> document = co_await std::move(building);
        // The title serves as the job name. The answer is dropped: false means the user cancelled,
        // which is no failure and needs no banner.
        QCoro::Task<bool> printing = m_services.print(title, std::move(document));
        co_await std::move(printing);
    } catch (...) {
        if (guard) {
            sayFailure(std::current_exception(), shown);
        }
    }
}

} // namespace bw

#include "moc_recipesharesheets.cpp"
