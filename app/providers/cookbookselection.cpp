/*
 * Keeps the program's one cookbook id and derives that cookbook's row from it and the watched
 * list. The id has two sources, an explicit choice and the settings; publishId merges them and
 * signals only a real change. Once the row has been asked for, a change of the id or the list runs
 * recompute, which publishes the row or queues repair for an id that is not listed. Repair checks
 * the database before it changes the id, which leads back to recompute.
 */
#include "app/providers/cookbookselection.h"

#include "app/database/daos/cookbookdao.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/utils/diagnostics.h"

#include <QMetaObject>
#include <QPointer>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

const QString starterId = u"starter"_s;

} // namespace

QString fallbackCookbookId(const QList<Cookbook> &cookbooks, const std::optional<QString> &preferredId)
{
    if (preferredId) {
        // The "~" is part of the prefix: for "abc", the id "abc~2" matches and "abcd" does not.
        const QString rekeyed = *preferredId + u'~';
        for (const Cookbook &cookbook : cookbooks) {
            if (cookbook.id().startsWith(rekeyed)) {
                return cookbook.id();
            }
        }
    }
    for (const Cookbook &cookbook : cookbooks) {
        if (cookbook.id() == starterId) {
            return starterId;
        }
    }
    return cookbooks.isEmpty() ? starterId : cookbooks.first().id();
}

// Holds the outcome of recompute, where an empty optional counts as loaded data: the list is there
// but lacks the cookbook. The guards in loading and failed keep an unchanged state from being set
// again.
class CookbookSelection::Derived final : public ObservableState<std::optional<Cookbook>>
{
public:
    Derived() : ObservableState(nullptr)
    {
    }

    void loading()
    {
        if (status() != Status::Loading) {
            setLoading();
        }
    }
    void failed(const QString &error)
    {
        if (status() != Status::Error || errorText() != error) {
            setError(std::make_exception_ptr(std::runtime_error(error.toStdString())));
        }
    }
    void publish(std::optional<Cookbook> cookbook)
    {
        if (status() != Status::Data || value() != std::optional(cookbook)) {
            setValue(std::move(cookbook));
        }
    }
};

// The initial id is read through m_settings, so that member must stay declared before
// m_publishedId.
CookbookSelection::CookbookSelection(SettingsNotifier &settings, DatabaseProviders &databases, QObject *parent)
    : QObject(parent), m_settings(settings), m_databases(databases), m_publishedId(settingsId())
{
    connect(&m_settings, &SettingsNotifier::settingsChanged, this, [this] {
        // An explicit choice shuts the settings out. Without one, any settings change comes
        // through here, and publishId drops those that leave the id as it was.
        if (!m_chosenId) {
            publishId();
        }
    });
}

CookbookSelection::~CookbookSelection() = default;

QString CookbookSelection::selectedId() const
{
    return m_publishedId;
}

void CookbookSelection::select(const QString &cookbookId)
{
    if (cookbookId.isEmpty()) {
        m_chosenId.reset();
    } else {
        m_chosenId = cookbookId;
    }
    publishId();
}

ObservableState<QList<Cookbook>> &CookbookSelection::cookbooks()
{
    return m_databases.allCookbooks();
}

ObservableState<std::optional<Cookbook>> &CookbookSelection::selectedCookbook()
{
    if (!m_selected) {
        m_selected = std::make_unique<Derived>();
        // The state is the connections' context, so they end with it, and recompute, which uses
        // m_selected, is not called without it.
        connect(&cookbooks(), &ObservableStateBase::changed, m_selected.get(), [this] { recompute(); });
        connect(this, &CookbookSelection::selectedIdChanged, m_selected.get(), [this] { recompute(); });
        recompute();
    }
    return *m_selected;
}

SettingsNotifier &CookbookSelection::settings() const
{
    return m_settings;
}

DatabaseProviders &CookbookSelection::databases() const
{
    return m_databases;
}

QString CookbookSelection::settingsId() const
{
    return m_settings.settings().currentCookbookId.value_or(starterId);
}

void CookbookSelection::publishId()
{
    const QString selected = m_chosenId.value_or(settingsId());
    if (selected != m_publishedId) {
        m_publishedId = selected;
        Q_EMIT selectedIdChanged();
    }
}

void CookbookSelection::recompute()
{
    const ObservableState<QList<Cookbook>> &list = cookbooks();
    switch (list.status()) {
    case ObservableStateBase::Status::Loading:
        m_selected->loading();
        return;
    case ObservableStateBase::Status::Error:
        m_selected->failed(list.errorText());
        return;
    case ObservableStateBase::Status::Data:
        break;
    }
    const QList<Cookbook> &all = *list.value();
    const QString id = m_publishedId;
    for (const Cookbook &cookbook : all) {
        if (cookbook.id() == id) {
            m_selected->publish(cookbook);
            return;
        }
    }
    // An empty list offers nothing to fall back to, so the id stays as it is.
    if (!all.isEmpty()) {
        const QString fallback = fallbackCookbookId(all, id);
        // Queued because repair can call select, whose signal would run recompute again inside
        // this one. With this object as context, the step is dropped if the object ends first.
        QMetaObject::invokeMethod(
            this, [this, id, fallback] { (void)repair(id, fallback); }, Qt::QueuedConnection);
    }
    m_selected->publish(std::nullopt);
}

// Takes the ids by value because it outlives the queued call that starts it. Several may be
// pending for one vanished id; the first to select a fallback makes the others stop at the id
// checks.
QCoro::Task<> CookbookSelection::repair(QString vanishedId, QString fallbackId)
{
    // A cookbook chosen since the computation stays chosen.
    if (m_publishedId != vanishedId) {
        co_return;
    }
    QPointer<CookbookSelection> guard(this);
    try {
        // The list follows the table a moment behind its writers, so a cookbook chosen as soon as it
        // was written (a restore selects the cookbook it made once its transaction has committed) can
        // be missing from it for a while: only a cookbook the library no longer holds is replaced, and
        // the list's next reading publishes one it does.
        QCoro::Task<bool> checking = m_databases.cookbookDao().run([vanishedId](CookbookDao &dao) { return dao.getCookbookById(vanishedId).has_value(); });
        const bool stillHeld = co_await checking;
        // The guard is tested first, since the object may have ended during the wait and
        // m_publishedId is its member.
        if (!guard || stillHeld || m_publishedId != vanishedId) {
            co_return;
        }
        select(fallbackId);
        m_settings.setCurrentCookbook(fallbackId);
    } catch (const std::exception &error) {
        diag(u"CookbookSelection"_s, u"repair: "_s + QString::fromUtf8(error.what()));
    } catch (...) {
        diag(u"CookbookSelection"_s, u"repair failed"_s);
    }
}

QCoro::Task<> moveOnFromCookbook(CookbookSelection &selection, QString cookbookId)
{
    // The selection and the stored id can differ, because select does not write the settings;
    // either one naming the cookbook is enough.
    const bool selected = selection.selectedId() == cookbookId;
    const bool stored = selection.settings().settings().currentCookbookId == std::optional(cookbookId);
    if (!selected && !stored) {
        co_return;
    }
    QPointer<CookbookSelection> guard(&selection);
    // Read from the database and not from the watched list, which can lag behind a delete that has
    // just finished.
    QCoro::Task<QList<Cookbook>> reading = selection.databases().cookbookDao().run([](CookbookDao &dao) { return dao.getAllCookbooks(); });
    QList<Cookbook> remaining = co_await reading;
    if (!guard) {
        co_return;
    }
    // A cookbook that was left but not deleted can still be in the reading, so it is taken out by
    // id.
    remaining.removeIf([&](const Cookbook &cookbook) { return cookbook.id() == cookbookId; });
    const QString replacement = remaining.isEmpty() ? starterId : fallbackCookbookId(remaining, std::nullopt);
    selection.select(replacement);
    selection.settings().setCurrentCookbook(replacement);
}

QCoro::Task<> deleteCookbookAndMoveOn(CookbookSelection &selection, QString cookbookId)
{
    QPointer<CookbookSelection> guard(&selection);
    QCoro::Task<> deleting = selection.databases().cookbookDao().run([cookbookId](CookbookDao &dao) { dao.deleteCookbook(cookbookId); });
    co_await deleting;
    if (!guard) {
        co_return;
    }
    QCoro::Task<> movingOn = moveOnFromCookbook(selection, cookbookId);
    co_await movingOn;
}

} // namespace bw

#include "moc_cookbookselection.cpp"
