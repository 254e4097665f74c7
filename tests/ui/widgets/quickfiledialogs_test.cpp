/*
 * Checks the requests for file dialogs without showing one. Each request goes out as a signal
 * carrying an id, and the answer given for that id finishes the waiting task. The tests connect to
 * the signal and play the host themselves. The filters made from MIME types are checked
 * separately, as plain text.
 */
#include "app/ui/widgets/quickfiledialogs.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(QuickFileDialogs, NameFiltersListEachTypesPatterns)
{
    const QStringList images = QuickFileDialogs::nameFiltersFor({ u"image/*"_s });
    ASSERT_EQ(images.size(), 1);
    // The wildcard takes in many image types, so the rest of the pattern list is left open.
    EXPECT_TRUE(images.constFirst().startsWith(u"image/* ("_s)) << images.constFirst().toStdString();
    EXPECT_TRUE(images.constFirst().contains(u"*.png"_s) && images.constFirst().contains(u"*.jpg"_s)) << images.constFirst().toStdString();
    const QStringList pdf = QuickFileDialogs::nameFiltersFor({ u"application/pdf"_s });
    ASSERT_EQ(pdf.size(), 1);
    EXPECT_TRUE(pdf.constFirst().endsWith(u"(*.pdf)"_s)) << pdf.constFirst().toStdString();
    EXPECT_TRUE(QuickFileDialogs::nameFiltersFor({}).isEmpty());
}

TEST(QuickFileDialogs, WithoutAHostTheChoiceSaysThereIsNoDialog)
{
    QuickFileDialogs dialogs;
    const FileChoice choice = QCoro::waitFor(dialogs.chooseFile(QString(), {}));
    EXPECT_EQ(choice.path, std::nullopt);
    // The error text tells this case from a cancelled dialog, which has no path either but leaves
    // the error empty.
    EXPECT_FALSE(choice.error.isEmpty());
}

// A host answers each request with its id; a second request ends the first as cancelled.
TEST(QuickFileDialogs, TheHostsAnswerEndsItsOwnRequestAndANewOneCancelsTheOld)
{
    QuickFileDialogs dialogs;
    QList<int> requests;
    QList<bool> saves;
    QList<QUrl> suggested;
    QObject::connect(&dialogs,
        &QuickFileDialogs::dialogRequested,
        &dialogs,
        [&](int request, const QString &, bool save, const QUrl &, const QUrl &suggestedFile, const QStringList &) {
            requests.append(request);
            saves.append(save);
            suggested.append(suggestedFile);
        });
    QCoro::Task<FileChoice> first = dialogs.chooseFile(u"Open"_s, {});
    QCoro::Task<FileChoice> second = dialogs.chooseSaveLocation(u"Save"_s, u"list.pdf"_s, {});
    // Both requests are out before either task is waited for, so the connection has to be made
    // before the first call.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(saves, (QList<bool> { false, true }));
    EXPECT_TRUE(suggested.at(1).toLocalFile().endsWith(u"/list.pdf"_s)) << suggested.at(1).toString().toStdString();
    // Left to the event loop, which runs during the waits below. It answers with the second id, as
    // the first request has already ended by then.
    QTimer::singleShot(0, &dialogs, [&] { dialogs.answer(requests.at(1), QUrl::fromLocalFile(u"/home/cook/list.pdf"_s)); });
    const FileChoice cancelled = QCoro::waitFor(std::move(first));
    EXPECT_EQ(cancelled.path, std::nullopt);
    EXPECT_TRUE(cancelled.error.isEmpty());
    const FileChoice saved = QCoro::waitFor(std::move(second));
    EXPECT_EQ(saved.path, u"/home/cook/list.pdf"_s);
}

} // namespace
} // namespace bw
