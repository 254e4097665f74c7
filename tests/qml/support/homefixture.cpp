/*
 * Changes the home page's settings through the test root's settings object and reads two stored
 * values straight from its preferences. The root is one file-wide pointer shared by every fixture
 * instance. Without it, the other methods end the program through qFatal.
 */
#include "tests/qml/support/homefixture.h"

#include "app/platform/preferences.h"
#include "app/providers/appsettings.h"
#include "app/providers/settingsnotifier.h"
#include "app/root/approot.h"

#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

AppRoot *homeRoot = nullptr;

AppRoot &root()
{
    if (!homeRoot) {
        qFatal("HomeFixture: the test program set no root");
    }
    return *homeRoot;
}

const QString currentCookbookKey = u"current_cookbook_id"_s;

} // namespace

void HomeFixture::setRoot(AppRoot *root)
{
    homeRoot = root;
}

void HomeFixture::hideSections(const QStringList &names)
{
    const auto &all = MemberNames<HomeSection>::names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The index doubles as the enum value, so the names must stand in enumerator order,
        // starting at 0. A name that matches no section is ignored, and an empty list turns every
        // section on.
        root().settings().setHomeSectionShown(static_cast<HomeSection>(i), !names.contains(all[i].toString()));
    }
}

void HomeFixture::setShowSurpriseMe(bool show)
{
    root().settings().setShowSurpriseMe(show);
}

void HomeFixture::setJumpBackInParts(bool meals, bool pinned, bool recent)
{
    root().settings().setQuickAccessShowMealPlan(meals);
    root().settings().setQuickAccessShowPinned(pinned);
    root().settings().setQuickAccessShowHistory(recent);
}

void HomeFixture::setHistoryCount(int count)
{
    root().settings().setQuickAccessHistoryCount(count);
}

int HomeFixture::storedHistoryCount() const
{
    return static_cast<int>(root().preferences().integer(u"quick_access_history_count"_s).value_or(-1));
}

QString HomeFixture::storedCookbook() const
{
    return root().preferences().string(currentCookbookKey).value_or(QString());
}

void HomeFixture::forgetStoredCookbook()
{
    // Afterwards storedCookbook answers an empty string, as it would for a stored empty one.
    root().preferences().remove(currentCookbookKey);
}

} // namespace bw::test
