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
        root().settings().setHomeSectionShown(static_cast<HomeSection>(i), !names.contains(all[i].toString()));
    }
}

void HomeFixture::setShowSurpriseMe(bool show)
{
    root().settings().setShowSurpriseMe(show);
}

QString HomeFixture::storedCookbook() const
{
    return root().preferences().string(currentCookbookKey).value_or(QString());
}

void HomeFixture::forgetStoredCookbook()
{
    root().preferences().remove(currentCookbookKey);
}

} // namespace bw::test
