// The join-with-link dialog without its QML face: what the clipboard fills in, the field's note, the
// reading of a submitted text and of a bare code's probe, and where the chosen target is opened.
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clipboard.h"
#include "app/router/router.h"
#include "app/ui/widgets/join_with_link_dialog/joinwithlinkdialogmodel.h"
#include "app/ui/widgets/join_with_link_dialog/joinwithlinkdialogs.h"
#include "app/utils/buildsettings.h"
#include "tests/router/routertesting.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using testhelpers::locationsOf;

// Uses the domain of the build settings, so the links match whatever domain the build has. The
// path must start with a slash, as nothing is put between the two.
QString webLink(const QString &path)
{
    return u"https://"_s + buildsettings::webDomain.toString() + path;
}

// A clipboard whose reads a test scripts: a text, none, or a read that fails.
class ScriptedClipboard final : public Clipboard
{
public:
    [[nodiscard]] std::optional<QString> text() const override
    {
        ++reads;
        // Failing wins over content, so a test can hold a good text in the clipboard and still
        // have the read throw.
        if (failing) {
            throw std::runtime_error("the clipboard's owner went away");
        }
        return content;
    }
    void setText(const QString &text) override
    {
        content = text;
    }

    // No text at all and a text of no characters are two different states; tests set both.
    std::optional<QString> content;
    bool failing = false;
    mutable int reads = 0;
};

// The backend's anonymous probe of a share code: each call waits until the test answers it.
class ScriptedProbe
{
public:
    // The returned callable points back at this object, which therefore has to outlive the dialogs
    // that hold it.
    ShareCodeProbe probe()
    {
        // The captured pointer lives in the lambda object and not in the coroutine frame, so it is
        // used just before the wait. Afterwards the coroutine touches its own locals alone, which
        // matters when a dialog is destroyed together with its probe while the answer is still
        // due.
        return [this](QString code) -> QCoro::Task<std::optional<int>> {
            asked.append(code);
            // QPromise cannot be copied; through the shared pointer the waiting coroutine and the
            // pending list hold the same one.
            auto promise = std::make_shared<QPromise<std::optional<int>>>();
            promise->start();
            m_pending.append(promise);
            co_return co_await promise->future();
        };
    }
    // Answers the probe that has waited longest; nullopt means that no status came back at all.
    // The assertion leaves this helper alone, so the calling test runs on after such a failure.
    void answer(std::optional<int> status)
    {
        ASSERT_FALSE(m_pending.isEmpty()) << "no probe is waiting";
        const auto promise = m_pending.takeFirst();
        promise->addResult(status);
        promise->finish();
    }

    // The codes in the order they were asked for. Answered ones stay, so a test that loops looks
    // at the last.
    QStringList asked;

private:
    QList<std::shared_ptr<QPromise<std::optional<int>>>> m_pending;
};

class JoinWithLinkDialogTest : public ::testing::Test
{
protected:
    std::unique_ptr<JoinWithLinkDialogModel> makeDialog(JoinLinkPurpose purpose, std::optional<QString> prefilled = std::nullopt)
    {
        auto dialog = std::make_unique<JoinWithLinkDialogModel>(purpose, std::move(prefilled), catalogue, clipboard, probe.probe());
        // Counts the answers as well as keeping the latest, because a dismissed dialog answers
        // with no target: an empty answer alone would not tell it from a dialog that never
        // answered.
        dialog->onAnswer([this](std::optional<InviteTarget> target) {
            ++answers;
            answer = std::move(target);
        });
        return dialog;
    }

    // Lets the probe's answer reach the dialog.
    void settle(const JoinWithLinkDialogModel &dialog)
    {
        // The finished future reaches the waiting coroutine through the event loop, not within
        // answer(), so events have to run before the result can be checked. A dialog still
        // checking after two seconds fails the test.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isChecking(); }, 2000));
    }

    // Fixed to English, since the tests compare titles and notes with English texts.
    Catalogue catalogue { u"en"_s };
    ScriptedClipboard clipboard;
    ScriptedProbe probe;
    int answers = 0;
    std::optional<InviteTarget> answer;
};

TEST_F(JoinWithLinkDialogTest, TitleFollowsThePurpose)
{
    const struct
    {
        const char *name;
        JoinLinkPurpose purpose;
        QString title;
    } cases[] = {
        { "any", JoinLinkPurpose::Any, u"Join with an invite link"_s },
        { "shoppingList", JoinLinkPurpose::ShoppingList, u"Join a shared list"_s },
        { "cookbook", JoinLinkPurpose::Cookbook, u"Join a shared cookbook"_s },
        { "family", JoinLinkPurpose::Family, u"Join a family"_s },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(joinLinkPurposeFromName(QString::fromLatin1(row.name)), row.purpose);
        EXPECT_EQ(makeDialog(row.purpose)->title(), row.title);
    }
    // The capital letter makes the name an unknown one, and unknown names fall back to Any, as the
    // empty name does.
    EXPECT_EQ(joinLinkPurposeFromName(u"Family"_s), JoinLinkPurpose::Any) << "names are matched as written";
    EXPECT_EQ(joinLinkPurposeFromName(QString()), JoinLinkPurpose::Any);
}

TEST_F(JoinWithLinkDialogTest, EditingOrPastingRemovesTheClipboardNote)
{
    const QString link = webLink(u"/family/join/ab12cd34"_s);
    {
        const auto dialog = makeDialog(JoinLinkPurpose::Any, link);
        EXPECT_EQ(dialog->text(), link);
        EXPECT_TRUE(dialog->isFromClipboard());
        EXPECT_EQ(dialog->note(), u"Filled in from your clipboard"_s);
        // Created after the dialog, so the filling in itself is not counted.
        QSignalSpy noteChanges(dialog.get(), &JoinWithLinkDialogModel::noteChanged);
        dialog->edit(link);
        EXPECT_TRUE(dialog->isFromClipboard()) << "the field handing back the text it was given is no edit";
        dialog->edit(link + u"x"_s);
        EXPECT_FALSE(dialog->isFromClipboard());
        EXPECT_EQ(dialog->note(), QString());
        // Typing the original text again does not bring the note back, nor does it signal a
        // change: the count below stays at the one from the edit before.
        dialog->edit(link);
        EXPECT_EQ(noteChanges.size(), 1) << "only a note that was there is taken away";
    }
    {
        // A new dialog is needed, as the note of the first is already gone.
        const auto dialog = makeDialog(JoinLinkPurpose::Any, link);
        clipboard.content = u"  Abc123 \n"_s;
        dialog->paste();
        EXPECT_EQ(dialog->text(), u"Abc123"_s) << "the paste button takes any text, trimmed";
        EXPECT_FALSE(dialog->isFromClipboard());
    }
}

TEST_F(JoinWithLinkDialogTest, PasteWithoutTextOrWithAFailingClipboardChangesNothing)
{
    const auto dialog = makeDialog(JoinLinkPurpose::Any);
    dialog->edit(u"x"_s);
    // Puts an error in place first, so that the end of the test can show that none of the pastes
    // cleared it.
    dialog->submit();
    ASSERT_FALSE(dialog->error().isEmpty());
    // Three pastes follow that yield nothing: no text, an empty text and a read that throws.
    clipboard.content.reset();
    dialog->paste();
    clipboard.content = QString();
    dialog->paste();
    // A text that would be pasted if it could be read, so an unchanged field can be put down to
    // the failed read.
    clipboard.content = u"Abc123"_s;
    clipboard.failing = true;
    dialog->paste();
    EXPECT_EQ(dialog->text(), u"x"_s);
    EXPECT_EQ(dialog->error(), u"That doesn't look like an invite link or code"_s) << "nothing pasted, so the error stays";
}

TEST_F(JoinWithLinkDialogTest, SubmitReadsTheTextWithoutAskingTheBackend)
{
    const struct
    {
        const char *name;
        JoinLinkPurpose purpose;
        QString text;
        // Empty where the text has to be refused and the dialog has to stay open.
        std::optional<InviteTarget> target;
    } cases[] = {
        { "an empty field", JoinLinkPurpose::Any, QString(), std::nullopt },
        { "only blanks", JoinLinkPurpose::Any, u"   "_s, std::nullopt },
        { "a clip link is never a target of typed text", JoinLinkPurpose::Any, u"brindlewick://clip?url=https%3A%2F%2Fexample.org%2Fr"_s, std::nullopt },
        { "an unrelated link beside a code", JoinLinkPurpose::Any, u"https://example.org/r Abc123"_s, std::nullopt },
        { "a family link in a sentence",
            JoinLinkPurpose::Any,
            u"Join us: "_s + webLink(u"/family/join/ab12cd34"_s) + u" !"_s,
            InviteTarget(InviteTargetKind::FamilyInviteCode, u"ab12cd34"_s) },
        { "a share link in the family dialog opens the share",
            JoinLinkPurpose::Family,
            webLink(u"/s/Abc123"_s),
            InviteTarget(InviteTargetKind::ShareCode, u"Abc123"_s) },
        { "a community link", JoinLinkPurpose::Cookbook, u"brindlewick://community/creator"_s, InviteTarget(InviteTargetKind::CommunityId, u"creator"_s) },
        { "a bare code in the family dialog is a family code",
            JoinLinkPurpose::Family,
            u"AB12cd34"_s,
            InviteTarget(InviteTargetKind::FamilyInviteCode, u"AB12cd34"_s) },
        { "any bare code in the family dialog", JoinLinkPurpose::Family, u"Xyz_12"_s, InviteTarget(InviteTargetKind::FamilyInviteCode, u"Xyz_12"_s) },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // The fixture is shared by the rows of the table, so the answer of the previous row has to
        // be cleared.
        answers = 0;
        answer.reset();
        const auto dialog = makeDialog(row.purpose);
        dialog->edit(row.text);
        dialog->submit();
        // Checked straight after submit without running events: these texts are settled within the
        // call itself.
        EXPECT_FALSE(dialog->isChecking());
        if (row.target) {
            EXPECT_EQ(answers, 1);
            EXPECT_EQ(answer, row.target);
            EXPECT_TRUE(dialog->isAnswered());
        } else {
            EXPECT_EQ(answers, 0);
            EXPECT_FALSE(dialog->isAnswered()) << "the dialog stays open";
            // The field's note shows the error after a refused submit.
            EXPECT_EQ(dialog->note(), u"That doesn't look like an invite link or code"_s);
        }
    }
    // Holds over the whole table. In the family dialog even a bare code needs no lookup, because
    // the purpose already decides what it is.
    EXPECT_TRUE(probe.asked.isEmpty());
}

TEST_F(JoinWithLinkDialogTest, BareCodeGoesWhereTheProbeSays)
{
    const struct
    {
        const char *name;
        QString code;
        // 200 and 410 both prove that a share exists or existed, and 404 that there is none. With
        // another status the code's form decides: exactly eight hexadecimal digits, in either
        // case, make a family code, anything else a share code. So ab12CD34 with 500 is a family
        // code, while ab12cd3g and the nine digits of ab12cd345 are share codes.
        int status;
        InviteTargetKind kind;
    } cases[] = {
        { "a live share", u"ab12cd34"_s, 200, InviteTargetKind::ShareCode },
        { "an expired share", u"ab12cd34"_s, 410, InviteTargetKind::ShareCode },
        { "no share: a family code", u"Abc123"_s, 404, InviteTargetKind::FamilyInviteCode },
        { "a failing backend, eight hexadecimal digits", u"ab12CD34"_s, 500, InviteTargetKind::FamilyInviteCode },
        { "a failing backend, another code", u"Abc123"_s, 500, InviteTargetKind::ShareCode },
        { "a failing backend, eight digits with a letter past f", u"ab12cd3g"_s, 503, InviteTargetKind::ShareCode },
        { "a refusal, nine hexadecimal digits", u"ab12cd345"_s, 403, InviteTargetKind::ShareCode },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        answers = 0;
        answer.reset();
        const auto dialog = makeDialog(JoinLinkPurpose::Any);
        dialog->edit(row.code);
        dialog->submit();
        // Stops the test here if no lookup began, as there would be no probe to answer below.
        ASSERT_TRUE(dialog->isChecking());
        EXPECT_EQ(probe.asked.last(), row.code);
        probe.answer(row.status);
        settle(*dialog);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(answer, InviteTarget(row.kind, row.code)) << "the code keeps its case";
    }
}

TEST_F(JoinWithLinkDialogTest, ProbeWithoutAnswerKeepsTheCodeForAnotherTry)
{
    const auto dialog = makeDialog(JoinLinkPurpose::ShoppingList);
    // The blanks are trimmed for the probe, which is asked for "Abc123", but stay in the field as
    // typed.
    dialog->edit(u" Abc123 "_s);
    dialog->submit();
    ASSERT_TRUE(dialog->isChecking());
    // The lookup started above is still waiting, so neither this submit nor the edit after it may
    // take effect.
    dialog->submit();
    dialog->edit(u"other"_s);
    dialog->paste();
    EXPECT_EQ(probe.asked, QStringList { u"Abc123"_s }) << "a lookup under way takes no second submit";
    EXPECT_EQ(dialog->text(), u" Abc123 "_s) << "nor an edit";
    // Unlike a status of 500, which still leads to a choice by the code's form, no status at all
    // chooses nothing and leaves the dialog open with an error.
    probe.answer(std::nullopt);
    settle(*dialog);
    EXPECT_FALSE(dialog->isAnswered());
    EXPECT_EQ(dialog->text(), u" Abc123 "_s);
    EXPECT_EQ(dialog->note(), u"Couldn't check that code. Check your connection and try again."_s);
    EXPECT_EQ(answers, 0);

    // The same text can be submitted again without an edit in between.
    dialog->submit();
    EXPECT_TRUE(dialog->error().isEmpty()) << "a new lookup clears the error";
    probe.answer(410);
    settle(*dialog);
    EXPECT_EQ(answer, InviteTarget(InviteTargetKind::ShareCode, u"Abc123"_s));
}

TEST_F(JoinWithLinkDialogTest, AnswerAfterTheDialogClosedChangesNothing)
{
    auto dialog = makeDialog(JoinLinkPurpose::Any);
    dialog->edit(u"Abc123"_s);
    dialog->submit();
    // Dismissing counts as the dialog's one answer, with no target.
    dialog->dismiss();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer, std::nullopt);
    probe.answer(200);
    // Nothing is expected to change, so there is no condition to wait for; a short fixed wait
    // gives the late answer time to arrive.
    QTest::qWait(20);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer, std::nullopt);

    // A dialog that goes while its probe runs: the answer finds nothing to change.
    answers = 0;
    // The assignment destroys the dismissed dialog after the counter was set back, so a second
    // answer from it would show in the count below.
    dialog = makeDialog(JoinLinkPurpose::Any);
    dialog->edit(u"Abc123"_s);
    dialog->submit();
    // Destroying an unanswered dialog gives the answer without a target, so its opener is not left
    // waiting.
    dialog.reset();
    EXPECT_EQ(answers, 1) << "the dialog that went answered nothing";
    // The coroutine behind this probe resumes with its dialog already gone and must not touch it
    // or answer again.
    probe.answer(200);
    QTest::qWait(20);
    EXPECT_EQ(answers, 1);
}

class JoinWithLinkDialogsTest : public JoinWithLinkDialogTest
{
protected:
    // Opens a dialog the way its users do and returns the one announced by the signal, or null if
    // none was announced before open returned.
    JoinWithLinkDialogModel *openDialog(const QString &purpose, bool replace = false)
    {
        JoinWithLinkDialogModel *shown = nullptr;
        const QMetaObject::Connection connection
            = QObject::connect(&dialogs, &JoinWithLinkDialogs::dialogRequested, [&shown](JoinWithLinkDialogModel *dialog) { shown = dialog; });
        dialogs.open(purpose, replace);
        // The slot writes to a local variable by reference, so it must not outlive this call.
        QObject::disconnect(connection);
        return shown;
    }

    Router router { u"/recipes"_s };
    // Declared after the router because its initialiser uses it; members are built in the order of
    // declaration.
    JoinWithLinkDialogs dialogs { { .router = router, .clipboard = clipboard, .catalogue = catalogue, .probe = probe.probe() } };
};

TEST_F(JoinWithLinkDialogsTest, ClipboardFillsInOnlyAnInviteThatIsNoBareCode)
{
    // The blanks, the line break and the tab at the ends are there to be trimmed; the words around
    // the link must stay, as the field takes the whole text.
    const QString sentence = u"\n  Hi! Join our family: "_s + webLink(u"/family/join/ab12cd34"_s) + u" see you \t"_s;
    const struct
    {
        const char *name;
        std::optional<QString> clipboard;
        bool failing;
        // Empty where the field must start blank and without the clipboard note.
        std::optional<QString> prefilled;
    } cases[] = {
        { "a sentence with a family link, whole and trimmed",
            sentence,
            false,
            u"Hi! Join our family: "_s + webLink(u"/family/join/ab12cd34"_s) + u" see you"_s },
        { "a labelled code is a code alone too", u"Use code: Ab_12!"_s, false, std::nullopt },
        { "only a bare code", u"  Abc123  "_s, false, std::nullopt },
        { "a word that is no invite", u"hello there"_s, false, std::nullopt },
        { "a clip link", u"brindlewick://clip?url=https%3A%2F%2Fexample.org%2Fr"_s, false, std::nullopt },
        { "an empty clipboard", std::nullopt, false, std::nullopt },
        { "a clipboard that cannot be read", webLink(u"/s/Abc123"_s), true, std::nullopt },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        clipboard.content = row.clipboard;
        // The row that fails holds a link that would otherwise be filled in, so the blank field
        // can be put down to the failed read.
        clipboard.failing = row.failing;
        JoinWithLinkDialogModel *dialog = openDialog(u"any"_s);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->text(), row.prefilled.value_or(QString()));
        EXPECT_EQ(dialog->isFromClipboard(), row.prefilled.has_value());
        // Lets go of this row's dialog before the next one is opened.
        dialogs.release(dialog);
    }
}

TEST_F(JoinWithLinkDialogsTest, ChosenTargetIsPushedOnTheRouter)
{
    // The full stop after the link is not part of the code, as the location expected below shows.
    clipboard.content = u"Join: "_s + webLink(u"/family/join/ab12cd34"_s) + u"."_s;
    QSignalSpy opened(&dialogs, &JoinWithLinkDialogs::opened);
    JoinWithLinkDialogModel *dialog = openDialog(u"any"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->purpose(), JoinLinkPurpose::Any);
    // Submits what the clipboard filled in, with no edit. The link needs no probe, so the router
    // can be checked at once.
    dialog->submit();
    EXPECT_EQ(locationsOf(router), (QStringList { u"/recipes"_s, u"/family/join/ab12cd34"_s }));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().first().toString(), u"/family/join/ab12cd34"_s);
}

TEST_F(JoinWithLinkDialogsTest, DismissedDialogOpensNothing)
{
    clipboard.content = webLink(u"/s/Abc123"_s);
    JoinWithLinkDialogModel *dialog = openDialog(u"cookbook"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->purpose(), JoinLinkPurpose::Cookbook);
    dialogs.release(dialog);
    // Lets queued events run, so that a push made late would be seen as well.
    QTest::qWait(0);
    EXPECT_EQ(locationsOf(router), QStringList { u"/recipes"_s });
}

TEST_F(JoinWithLinkDialogsTest, ReplaceTakesTheOpenersPlace)
{
    router.push(u"/family/join/00000000"_s);
    JoinWithLinkDialogModel *dialog = openDialog(u"family"_s, true);
    ASSERT_NE(dialog, nullptr);
    // With the family purpose a bare code is settled without a probe, so no answer has to be
    // scripted.
    dialog->edit(u"ab12cd34"_s);
    dialog->submit();
    EXPECT_EQ(locationsOf(router), (QStringList { u"/recipes"_s, u"/family/join/ab12cd34"_s })) << "going back does not return to the opener";

    // The opener alone on the stack: the stack starts again at the target.
    Router alone { u"/family/join/00000000"_s };
    // The fixture's dialogs are tied to its own router, so this second router needs dialogs of its
    // own.
    JoinWithLinkDialogs aloneDialogs { { .router = alone, .clipboard = clipboard, .catalogue = catalogue, .probe = probe.probe() } };
    JoinWithLinkDialogModel *shown = nullptr;
    QObject::connect(&aloneDialogs, &JoinWithLinkDialogs::dialogRequested, [&shown](JoinWithLinkDialogModel *d) { shown = d; });
    aloneDialogs.open(u"any"_s, true);
    ASSERT_NE(shown, nullptr);
    shown->edit(webLink(u"/s/Abc123"_s));
    shown->submit();
    // With nothing below the opener, the target becomes the single entry of the stack.
    EXPECT_EQ(locationsOf(alone), QStringList { u"/s/Abc123"_s });
}

TEST_F(JoinWithLinkDialogsTest, WithoutReplaceTheOpenerStays)
{
    router.push(u"/family/join/00000000"_s);
    JoinWithLinkDialogModel *dialog = openDialog(u"any"_s);
    ASSERT_NE(dialog, nullptr);
    dialog->edit(u"Abc123"_s);
    dialog->submit();
    // No share has this code, so it is taken as a family code and opens under /family/join/.
    probe.answer(404);
    // The push follows the probe's answer, so the router can be checked only after the dialog has
    // stopped checking.
    settle(*dialog);
    EXPECT_EQ(locationsOf(router), (QStringList { u"/recipes"_s, u"/family/join/00000000"_s, u"/family/join/Abc123"_s }));
}

} // namespace
} // namespace bw::test
