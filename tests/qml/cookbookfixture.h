#pragma once

#include "app/services/isbnlookupservice/isbnlookupservice.h"
#include "app/ui/neighbours/recipeneighbourset.h"
#include "app/ui/screens/cookbooks/cookbookscreens.h"
#include "tests/support/platform/fakebarcodescanner.h"
#include "tests/support/platform/fakeimagepicker.h"
#include "tests/support/scriptedcommunityupdates.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

namespace bw {
class AppRoot;
} // namespace bw

// The cookbook screens' services for their Qt Quick Tests: the test root's library, selection and
// banners, a photo picker that answers with a file the test writes, a book look-up answered from the
// books the test names, and the add-recipe sheets recorded.
class CookbookFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CookbookScreens *services READ services CONSTANT FINAL)
    // Each { cookbookId, selected }: the cookbook an add-recipe sheet was for and the selection then.
    Q_PROPERTY(QVariantList importDialogs READ importDialogs NOTIFY recorded FINAL)
    // The ISBNs looked up, oldest first.
    Q_PROPERTY(QStringList lookups READ lookups NOTIFY recorded FINAL)
    // The community update checks, each true when forced.
    Q_PROPERTY(QVariantList updateChecks READ updateChecks NOTIFY recorded FINAL)
    // The applies of community updates, each { cookbookId, useNew, remove, skipAdded, skipAll } (the
    // sets sorted), and how many have finished.
    Q_PROPERTY(QVariantList updateApplies READ updateApplies NOTIFY recorded FINAL)
    Q_PROPERTY(int updateAppliesFinished READ updateAppliesFinished NOTIFY recorded FINAL)
    // The camera scanner the ISBN screen made last (after useCamera(true)); null before one is made.
    Q_PROPERTY(bw::FakeBarcodeScanner *scanner READ scanner NOTIFY recorded FINAL)
    Q_PROPERTY(int scannersMade READ scannersMade NOTIFY recorded FINAL)

public:
    explicit CookbookFixture(bw::AppRoot &root, QObject *parent = nullptr);
    ~CookbookFixture() override;

    [[nodiscard]] bw::CookbookScreens *services() const;
    [[nodiscard]] QVariantList importDialogs() const;
    [[nodiscard]] QStringList lookups() const;
    [[nodiscard]] QVariantList updateChecks() const;
    [[nodiscard]] QVariantList updateApplies() const;
    [[nodiscard]] int updateAppliesFinished() const;
    [[nodiscard]] bw::FakeBarcodeScanner *scanner() const;
    [[nodiscard]] int scannersMade() const;

    // The community update that planFor finds: { added: [{ key, title }], changed: [{ key, title,
    // ownEdits }], removed: [{ key, title }], newTitle, descriptionChanged }; null: no plan.
    Q_INVOKABLE void scriptUpdate(const QVariant &plan);
    // How the update's load and apply go: { sourceGone, planFailure, planDelay, applyFailure,
    // applyAnswersNone, photos, photosFailing, photoStep }; what is not named is reset.
    Q_INVOKABLE void scriptUpdateRun(const QVariantMap &run);

    // The book an ISBN's look-up finds: { title, authors, publisher, year, pages, cover }.
    Q_INVOKABLE void setBook(const QString &isbn, const QVariantMap &book);
    Q_INVOKABLE void clearBooks();
    // The look-up waits this long before it answers.
    Q_INVOKABLE void setLookupDelay(int milliseconds);
    // The next pick answers with a file of these bytes (hex); an empty text cancels the pick.
    Q_INVOKABLE QString answerPick(const QString &name, const QString &hexBytes);
    Q_INVOKABLE void clear();
    // Neighbours that record, for the screens' seams; null: the stand-ins.
    Q_INVOKABLE void useNeighbours(bw::RecipeNeighbourSet *neighbours);
    // Services whose computer has a camera (a fake scanner for each start of scanning), or none; for the
    // screens made after the call.
    Q_INVOKABLE void useCamera(bool camera);
    // Hands the video output the scanner was given a camera frame holding the ISBN's barcode, as the
    // camera would; false when the scanner has no output.
    Q_INVOKABLE bool showCameraFrame(const QString &isbn);

Q_SIGNALS:
    void recorded();

private:
    [[nodiscard]] QCoro::Task<std::optional<bw::BookInfo>> lookup(QString isbn);

    bw::AppRoot &m_root;
    QTemporaryDir m_files;
    bw::FakeImagePicker m_picker;
    QHash<QString, bw::BookInfo> m_books;
    int m_delay = 0;
    QVariantList m_importDialogs;
    QStringList m_lookups;
    bw::test::ScriptedCommunityUpdates m_updates;
    bw::RecipeNeighbourSet *m_neighbours = nullptr;
    bool m_camera = false;
    QPointer<bw::FakeBarcodeScanner> m_scanner;
    int m_scannersMade = 0;
    std::unique_ptr<bw::CookbookScreens> m_services;
};
