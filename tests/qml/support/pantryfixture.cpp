#include "pantryfixture.h"

#include <QCoro/QCoroTask>
#include <QJSEngine>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace bw::test {

class PantryFixture::RecentlyBought final : public ObservableState<QStringList>
{
public:
    RecentlyBought() : ObservableState<QStringList>(nullptr)
    {
    }
    void set(QStringList names)
    {
        setValue(std::move(names));
    }
};

PantryFixture::PantryFixture(QObject *parent) : QObject(parent), m_recentlyBought(std::make_unique<RecentlyBought>())
{
    m_clock.setDateTime(QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC));
    // The controls show the program's texts, as the composition root's services give them.
    static Catalogue english;
    Catalogue &catalogue = Catalogue::program() ? *Catalogue::program() : english;
    m_services = std::make_unique<PantryServices>(PantryServices::Dependencies { .state = m_state,
        .catalogue = catalogue,
        .clock = m_clock,
        .snackbar = m_snackbar,
        .recentlyBought = [this]() -> ObservableState<QStringList> * { return m_recentlyBought.get(); },
        .hasBuiltPage = [this](const QString &location) { return m_cookingBuilt && location == u"/pantry-cooking"_s; } });
    QJSEngine::setObjectOwnership(m_services.get(), QJSEngine::CppOwnership);
    m_snackbar.addHost(&m_bannerHost);
    connect(&m_snackbar, &AppSnackbar::currentChanged, this, &PantryFixture::bannerChanged);
}

PantryFixture::~PantryFixture() = default;

PantryServices *PantryFixture::services()
{
    return m_services.get();
}

QString PantryFixture::banner() const
{
    return m_snackbar.current() ? m_snackbar.current()->message() : QString();
}

void PantryFixture::add(const QStringList &names)
{
    QCoro::waitFor(m_state.addAll(names));
}

void PantryFixture::freeze(const QString &name)
{
    QCoro::waitFor(m_state.setFrozen(name, true));
}

void PantryFixture::advanceDays(int days)
{
    m_clock.advanceMillis(qint64(days) * 24 * 60 * 60 * 1000);
}

QStringList PantryFixture::names() const
{
    return m_state.value() ? m_state.value()->names() : QStringList();
}

QStringList PantryFixture::basics() const
{
    return m_state.value() ? m_state.value()->basics() : QStringList();
}

void PantryFixture::failWrites(bool fail)
{
    m_preferences.setFailingWrites(fail ? MemoryPreferences::FailingWrites::Every : MemoryPreferences::FailingWrites::None);
}

void PantryFixture::setRecentlyBought(const QStringList &names)
{
    m_recentlyBought->set(names);
}

} // namespace bw::test

#include "moc_pantryfixture.cpp"
