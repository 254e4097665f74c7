#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace bw {
class AppRoot;
} // namespace bw

namespace bw::test {

// The home page's settings for the Qt Quick tests, as HomeFixture in the module BrindlewickTesting:
// which sections are turned off, the craving button's setting, the jump-back-in parts and count, and
// the stored current cookbook, all in the test root's settings.
class HomeFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    // The root whose settings the fixture uses; set by the test program before any test runs.
    static void setRoot(AppRoot *root);

    using QObject::QObject;

    // Turns off exactly these sections (their stored names, "libraryChips" …) and on every other.
    Q_INVOKABLE void hideSections(const QStringList &names);
    Q_INVOKABLE void setShowSurpriseMe(bool show);
    // The jump-back-in row's parts (today's meals, pinned, recently viewed) and its count, stored as
    // given: the count may lie beyond what the settings screen offers.
    Q_INVOKABLE void setJumpBackInParts(bool meals, bool pinned, bool recent);
    Q_INVOKABLE void setHistoryCount(int count);
    // The count as stored in the preferences; -1 when none is.
    Q_INVOKABLE [[nodiscard]] int storedHistoryCount() const;
    // The current cookbook as stored in the preferences; empty when none is.
    Q_INVOKABLE [[nodiscard]] QString storedCookbook() const;
    Q_INVOKABLE void forgetStoredCookbook();
};

} // namespace bw::test
