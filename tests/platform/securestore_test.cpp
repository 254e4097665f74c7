#include "app/platform/keyringsecurestore.h"

#include "tests/support/taskoutcome.h"

#include <QDir>
#include <QStandardPaths>

#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

QStringList filesBelow(const QString &folder)
{
    QStringList found;
    const QDir root(folder);
    for (const QString &entry : root.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        found.append(entry);
    }
    return found;
}

// CTest runs this on a session bus of its own without a keyring, as on a build machine: the store
// keeps the values in memory for the process and writes no file in their place.
TEST(KeyringSecureStore, WithoutAKeyringTheValuesStayInMemory)
{
    QStandardPaths::setTestModeEnabled(true);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir(config).removeRecursively();
    KeyringSecureStore store(u"BrindlewickTest"_s);

    const auto written = test::outcomeOf([](KeyringSecureStore &s) -> QCoro::Task<bool> {
        QCoro::Task<> writing = s.write(u"grocery_kroger_cart_token"_s, u"secret-value"_s);
        co_await std::move(writing);
        co_return true;
    }(store));
    ASSERT_TRUE(written.value.has_value());
    EXPECT_TRUE(store.isInMemory());
    EXPECT_EQ(QCoro::waitFor(store.read(u"grocery_kroger_cart_token"_s)), std::optional<QString>(u"secret-value"_s));
    EXPECT_EQ(QCoro::waitFor(store.read(u"another"_s)), std::nullopt);

    const auto removed = test::outcomeOf([](KeyringSecureStore &s) -> QCoro::Task<bool> {
        QCoro::Task<> removing = s.remove(u"grocery_kroger_cart_token"_s);
        co_await std::move(removing);
        QCoro::Task<> removingAgain = s.remove(u"never_written"_s);
        co_await std::move(removingAgain);
        co_return true;
    }(store));
    ASSERT_TRUE(removed.value.has_value());
    EXPECT_EQ(QCoro::waitFor(store.read(u"grocery_kroger_cart_token"_s)), std::nullopt);
    // qtkeychain's own fallback would have written a settings file here.
    EXPECT_TRUE(filesBelow(config).isEmpty()) << filesBelow(config).join(u", "_s).toStdString();
}

// The program ends while the keyring is still asked: each job answers into what it shares with the
// store, never into the store that is gone, and ends as it would have.
TEST(KeyringSecureStore, AStoreGoneWhileTheKeyringIsAskedIsLeftAlone)
{
    QStandardPaths::setTestModeEnabled(true);
    auto store = std::make_unique<KeyringSecureStore>(u"BrindlewickTest"_s);
    QCoro::Task<> writing = store->write(u"token"_s, u"secret-value"_s);
    QCoro::Task<std::optional<QString>> reading = store->read(u"token"_s);
    QCoro::Task<> removing = store->remove(u"token"_s);
    store.reset();

    const auto written = test::outcomeOf([](QCoro::Task<> task) -> QCoro::Task<bool> {
        co_await std::move(task);
        co_return true;
    }(std::move(writing)));
    EXPECT_TRUE(written.value.has_value());
    const auto read = test::outcomeOf(std::move(reading));
    EXPECT_TRUE(read.value.has_value());
    const auto removed = test::outcomeOf([](QCoro::Task<> task) -> QCoro::Task<bool> {
        co_await std::move(task);
        co_return true;
    }(std::move(removing)));
    EXPECT_TRUE(removed.value.has_value());
}

} // namespace
} // namespace bw
