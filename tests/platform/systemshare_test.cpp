/*
 * Checks how MailSystemShare hands text to a mail program and files to a save dialog, with fakes
 * for the launcher, the clipboard and the file chooser. Text goes out as a mailto address, and
 * when the launch does not succeed the text has to land on the clipboard instead. Files go through
 * the chooser, whose answer is set before the share call and whose recorded requests are read
 * after it. Real files in a temporary folder show what was copied.
 */
#include "app/platform/mailsystemshare.h"
#include "tests/support/platform/fakeclipboard.h"
#include "tests/support/platform/fakefilechooser.h"
#include "tests/support/platform/fakeurllauncher.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Each awkward character has its reason. A bare "&" would end the body field and a bare "#" would
// start a fragment, so they become %26 and %23. Line breaks in a mailto body are CRLF, so each
// "\n" turns into %0D%0A. Spaces are %20, since "+" would stay a plus sign, and the box sign is
// its three UTF-8 bytes, E2 98 90.
TEST(MailSystemShare, WritesTheSubjectAndTheBodyPercentEncoded)
{
    const QUrl url = MailSystemShare::mailMessageUrl(u"Groceries\n☐ milk & eggs #2\n"_s, u"Shared from Brindlewick"_s);
    EXPECT_EQ(url.scheme(), u"mailto"_s);
    EXPECT_EQ(url.toEncoded(), "mailto:?subject=Shared%20from%20Brindlewick&body=Groceries%0D%0A%E2%98%90%20milk%20%26%20eggs%20%232%0D%0A");
}

struct OutcomeCase
{
    // Becomes the suffix of the generated test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char *name;
    FakeUrlLauncher::Outcome launch;
    ShareOutcome expected;
    bool copied;
};

class MailSystemShareOutcome : public testing::TestWithParam<OutcomeCase>
{
};

TEST_P(MailSystemShareOutcome, CopiesTheTextWhenNoMailProgramTakesIt)
{
    FakeUrlLauncher launcher;
    launcher.setOutcome(GetParam().launch);
    launcher.setErrorText(u"no opener"_s);
    FakeClipboard clipboard;
    FakeFileChooser chooser;
    MailSystemShare share(launcher, clipboard, chooser);

    const ShareOutcome outcome = QCoro::waitFor(share.shareText(u"https://example.com/s/abc"_s, u"Shared from Brindlewick"_s, {}));

    EXPECT_EQ(outcome, GetParam().expected);
    // Fatal, since constFirst below needs an entry. One launch also means that a failed attempt is
    // not repeated.
    ASSERT_EQ(launcher.launched().size(), 1);
    EXPECT_TRUE(launcher.launched().constFirst().startsWith(u"mailto:?subject="_s));
    EXPECT_EQ(launcher.lastMode(), UrlLauncher::Mode::PlatformDefault);
    // Compares in both directions: a mail program that opened must leave the clipboard untouched.
    EXPECT_EQ(clipboard.text().has_value(), GetParam().copied);
    if (GetParam().copied) {
        EXPECT_EQ(*clipboard.text(), u"https://example.com/s/abc"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes,
    MailSystemShareOutcome,
    testing::Values(OutcomeCase { "opened", FakeUrlLauncher::Outcome::Opened, ShareOutcome::Handed, false },
        OutcomeCase { "notOpened", FakeUrlLauncher::Outcome::NotOpened, ShareOutcome::Copied, true },
        OutcomeCase { "openerFails", FakeUrlLauncher::Outcome::Throws, ShareOutcome::Copied, true }),
    [](const testing::TestParamInfo<OutcomeCase> &info) { return std::string(info.param.name); });

// Returns void because ASSERT_TRUE requires it. The file is closed when the QFile goes out of
// scope, so the bytes are written out before a test reads them.
void writeShareFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The placeholder keeps a file that cannot be opened apart from an empty one, which would give an
// empty array.
QByteArray sharedFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The desktop has no share sheet for files: the save dialog is the hand-over.
class MailSystemShareFile : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        writeShareFile(source, "{\n  \"version\": 1\n}\n");
    }

    FileShareResult hand(const QString &path)
    {
        return QCoro::waitFor(share.shareOrSaveFile(path, {}, u"Shopping List"_s));
    }

    // The order of these members matters: source is built from folder, and share is built from the
    // three fakes, so each has to be declared after what it uses.
    QTemporaryDir folder;
    QString source = folder.filePath(u"shopping_list.json"_s);
    FakeUrlLauncher launcher;
    FakeClipboard clipboard;
    FakeFileChooser chooser;
    MailSystemShare share { launcher, clipboard, chooser };
};

TEST_F(MailSystemShareFile, SavesACopyWhereTheUserChose)
{
    const QString target = folder.filePath(u"saved.json"_s);
    // The target already exists, so saving has to replace the older content, not fail or add to
    // it.
    writeShareFile(target, "an older file");
    chooser.answerSave({ .path = target, .error = {} });

    const FileShareResult result = hand(source);

    EXPECT_EQ(result.outcome, FileShareOutcome::Saved);
    EXPECT_TRUE(result.error.isEmpty());
    ASSERT_EQ(chooser.saved().size(), 1);
    EXPECT_EQ(chooser.saved()[0].title, u"Shopping List"_s);
    EXPECT_EQ(chooser.saved()[0].suggestedName, u"shopping_list.json"_s);
    EXPECT_EQ(chooser.saved()[0].mimeTypes, QStringList { u"application/json"_s });
    EXPECT_EQ(sharedFileBytes(target), sharedFileBytes(source));
    // Sharing copies and does not move.
    EXPECT_TRUE(QFile::exists(source));
}

TEST_F(MailSystemShareFile, ACopyLargerThanOnePieceArrivesWhole)
{
    // Seven bytes over 3 MiB, so the last piece is a short one for any power-of-two piece size
    // above one byte. The pattern repeats every 251 bytes, which divides no such size, so a piece
    // that is lost, doubled or out of place changes the bytes found at its position.
    QByteArray bytes(3 * 1024 * 1024 + 7, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 31 % 251);
    }
    const QString archive = folder.filePath(u"backup.zip"_s);
    writeShareFile(archive, bytes);
    const QString target = folder.filePath(u"copy.zip"_s);
    chooser.answerSave({ .path = target, .error = {} });
    EXPECT_EQ(hand(archive).outcome, FileShareOutcome::Saved);
    EXPECT_EQ(sharedFileBytes(target), bytes);
}

TEST_F(MailSystemShareFile, TheDialogOffersFilesOfTheKindHandedOver)
{
    // Every file gets the same two bytes, so the expected type can come from the name alone.
    // "BACKUP.ZIP" shows that the case of the extension does not count.
    const struct
    {
        const char *name;
        QStringList mimeTypes;
    } cases[] = {
        { "Brindlewick_Export_2025-03-01.zip", { u"application/zip"_s } },
        { "BACKUP.ZIP", { u"application/zip"_s } },
        { "recipe.pdf", { u"application/pdf"_s } },
        // Unknown kinds are offered among all files.
        { "archive.7z", {} },
    };
    for (const auto &c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        writeShareFile(path, "PK");
        (void)hand(path);
        // No answer was set for the chooser, so the result of hand is dropped and the recorded
        // request is what counts.
        ASSERT_FALSE(chooser.saved().isEmpty());
        EXPECT_EQ(chooser.saved().last().suggestedName, QString::fromLatin1(c.name));
        EXPECT_EQ(chooser.saved().last().mimeTypes, c.mimeTypes) << c.name;
    }
}

TEST_F(MailSystemShareFile, ACancelledDialogSavesNothing)
{
    EXPECT_EQ(hand(source).outcome, FileShareOutcome::Cancelled);
}

// Three failures in a row: no dialog to show, a target in a folder that does not exist, and a
// source that does not exist.
TEST_F(MailSystemShareFile, FailuresNameTheirReason)
{
    chooser.answerSave({ .path = std::nullopt, .error = u"no file dialog on this system (no session bus)"_s });
    const FileShareResult noDialog = hand(source);
    EXPECT_EQ(noDialog.outcome, FileShareOutcome::Failed);
    EXPECT_EQ(noDialog.error, u"no file dialog on this system (no session bus)"_s);

    chooser.answerSave({ .path = folder.filePath(u"no/such/folder/list.json"_s), .error = {} });
    const FileShareResult unwritable = hand(source);
    EXPECT_EQ(unwritable.outcome, FileShareOutcome::Failed);
    EXPECT_TRUE(unwritable.error.startsWith(u"the file cannot be saved there"_s)) << unwritable.error.toStdString();

    const FileShareResult missing = hand(folder.filePath(u"gone.json"_s));
    EXPECT_EQ(missing.outcome, FileShareOutcome::Failed);
    // Still the two requests from before: a missing source has to fail before the user is asked
    // for a place.
    EXPECT_EQ(chooser.saved().size(), 2);
}

} // namespace
} // namespace bw
