#pragma once

#include "app/services/ingredientsuggestionservice/ingredientsuggestionservice.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/platform/fakeclipboard.h"
#include "tests/support/platform/fakefilechooser.h"
#include "tests/support/platform/fakesystemshare.h"
#include "tests/ui/screens/shopping/shoppingfakes.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw {
class AppRoot;
class ShoppingServices;
} // namespace bw

namespace bw::test {

// The shopping screen's services for the Qt Quick tests, as ShoppingFixture in the module
// BrindlewickTesting: the test root's library, preferences, pantry and banners, timers that move only when
// the test says, fakes of the collaboration, sharing and home-screen neighbours, and a recording
// clipboard, share facility and file dialog.
class ShoppingFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::ShoppingServices *services READ services CONSTANT FINAL)
    // How often the collaborative lists were synced and the home screen's refresh asked for.
    Q_PROPERTY(int syncs READ syncs NOTIFY counted FINAL)
    Q_PROPERTY(int homeRefreshes READ homeRefreshes NOTIFY counted FINAL)
    Q_PROPERTY(QStringList revoked READ revoked NOTIFY counted FINAL)
    Q_PROPERTY(QString clipboardText READ clipboardText NOTIFY counted FINAL)
    // The files handed to the share facility: each { fileName, subject, text }.
    Q_PROPERTY(QVariantList sharedFiles READ sharedFiles NOTIFY counted FINAL)
    // How often the file dialog was opened.
    Q_PROPERTY(int filesChosen READ filesChosen NOTIFY counted FINAL)

public:
    // The root whose library the fixture uses; set by the test program before any test runs.
    static void setRoot(AppRoot *root);

    explicit ShoppingFixture(QObject *parent = nullptr);
    ~ShoppingFixture() override;

    [[nodiscard]] ShoppingServices *services() const;
    [[nodiscard]] int syncs() const;
    [[nodiscard]] int homeRefreshes() const;
    [[nodiscard]] QStringList revoked() const;
    [[nodiscard]] QString clipboardText() const;
    [[nodiscard]] QVariantList sharedFiles() const;
    [[nodiscard]] int filesChosen() const;

    // Moves the timers on by that many milliseconds.
    Q_INVOKABLE void advance(int milliseconds);
    Q_INVOKABLE void setPermission(const QString &listId, const QString &permission);
    // The list is shared with that many people; the grant ids are "<list>#0", "<list>#1", ...
    Q_INVOKABLE void setShares(const QString &listId, int count);
    Q_INVOKABLE void failRevocation(const QString &shareId);
    Q_INVOKABLE void rekey(const QString &collection, const QString &oldId, const QString &newId);
    // The file dialog's next answer: a file written with the text (in the test root's temporary
    // folder), a cancel, or a dialog that cannot be shown.
    Q_INVOKABLE void chooseFileWith(const QString &text);
    Q_INVOKABLE void cancelFileChoice();
    Q_INVOKABLE void failFileChoice(const QString &error);
    // How the share facility answers the next files: "shared", "saved", "cancelled", or "failed" with
    // the error.
    Q_INVOKABLE void answerShare(const QString &outcome, const QString &error = {});
    // The items of the test root's pantry, which "Put away" fills.
    Q_INVOKABLE [[nodiscard]] QStringList pantryNames() const;
    // Empties the shopping lists but the seeded one, the items and the aisle choices, the shopping
    // preferences and the pantry's items.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void counted();

private:
    ManualTimers m_timers;
    FakeCollab m_collab;
    FakeSync m_sync;
    FakeFamily m_family;
    RecordingHomeWidgets m_home;
    FakeClipboard m_clipboard;
    FakeSystemShare m_share;
    FakeFileChooser m_chooser;
    // A small food list beside the built-in suggestions.
    IngredientSuggestionService m_suggestions;
    std::unique_ptr<ShoppingServices> m_services;
};

} // namespace bw::test
