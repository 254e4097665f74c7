#include "shoppingfixture.h"

#include "app/database/executor.h"
#include "app/platform/clock.h"
#include "app/platform/preferences.h"
#include "app/providers/databaseproviders.h"
#include "app/root/approot.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/widgets/sharedcontrols.h"

#include <QCoro/QCoroTask>

#include <chrono>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

AppRoot *shoppingRoot = nullptr;

} // namespace

void ShoppingFixture::setRoot(AppRoot *root)
{
    shoppingRoot = root;
}

ShoppingFixture::ShoppingFixture(QObject *parent)
    : QObject(parent), m_suggestions([](QStringView) {
        return std::optional<QByteArray>(R"([{"description": "Chicken, broilers or fryers, breast, meat only, raw", "foodCategory": "Poultry Products"},
            {"description": "Milk chocolate", "foodCategory": "Sweets"}])");
    })
{
    Q_ASSERT_X(shoppingRoot, "ShoppingFixture", "the test program sets the root first");
    m_services = std::make_unique<ShoppingServices>(ShoppingServices::Dependencies { .databases = shoppingRoot->databases(),
        .preferences = shoppingRoot->preferences(),
        .clock = systemClock(),
        .timers = m_timers,
        .snackbar = shoppingRoot->controls().snackbar(),
        .collab = m_collab,
        .sync = m_sync,
        .family = m_family,
        .homeWidgets = m_home,
        .suggestions = &m_suggestions });
}

ShoppingFixture::~ShoppingFixture() = default;

ShoppingServices *ShoppingFixture::services() const
{
    return m_services.get();
}

int ShoppingFixture::syncs() const
{
    return m_collab.syncs;
}

int ShoppingFixture::homeRefreshes() const
{
    return m_home.scheduled;
}

QStringList ShoppingFixture::revoked() const
{
    return m_family.revoked;
}

void ShoppingFixture::advance(int milliseconds)
{
    m_timers.advance(std::chrono::milliseconds(milliseconds));
    Q_EMIT counted();
}

void ShoppingFixture::setPermission(const QString &listId, const QString &permission)
{
    m_collab.setPermission(listId, permission);
}

void ShoppingFixture::setShares(const QString &listId, int count)
{
    m_family.shares.insert(listId, count);
}

void ShoppingFixture::failRevocation(const QString &shareId)
{
    m_family.failingRevocations.insert(shareId);
}

void ShoppingFixture::rekey(const QString &collection, const QString &oldId, const QString &newId)
{
    m_sync.rekey(collection, oldId, newId);
}

void ShoppingFixture::reset()
{
    QCoro::waitFor(shoppingRoot->databases().database().run([](Executor &executor) {
        executor.execute(u"DELETE FROM shopping_list_items"_s);
        executor.execute(u"DELETE FROM shopping_lists WHERE id <> 'list_default'"_s);
        executor.execute(u"DELETE FROM user_ingredient_mappings"_s);
    }));
    shoppingRoot->preferences().remove(u"shoppingLastListId"_s);
    shoppingRoot->preferences().remove(u"shoppingGroupMode"_s);
}

} // namespace bw::test

#include "moc_shoppingfixture.cpp"
