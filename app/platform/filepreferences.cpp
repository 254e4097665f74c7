#include "app/platform/filepreferences.h"

#include "app/platform/asidepath.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QMutex>
#include <QPromise>
#include <QSaveFile>
#include <QThreadPool>

#include <limits>
#include <map>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// What one save writes. Copies of the maps share their data until the UI thread changes its own.
struct Snapshot
{
    QMap<QString, PreferenceValue> values;
    QMap<QString, QByteArray> unreadable;
};

struct ToJson
{
    Json operator()(const QString &text) const
    {
        return text.toStdString();
    }
    Json operator()(bool yes) const
    {
        return yes;
    }
    Json operator()(qint64 number) const
    {
        return number;
    }
    Json operator()(double real) const
    {
        return real;
    }
    Json operator()(const QStringList &texts) const
    {
        Json array = Json::array();
        for (const QString &text : texts) {
            array.push_back(text.toStdString());
        }
        return array;
    }
};

std::optional<QStringList> toStringList(const Json &array)
{
    QStringList texts;
    texts.reserve(qsizetype(array.size()));
    for (const Json &element : array) {
        if (!element.is_string()) {
            return std::nullopt;
        }
        texts.append(toQString(element));
    }
    return texts;
}

std::optional<PreferenceValue> toPreferenceValue(const Json &entry)
{
    switch (entry.type()) {
    case Json::value_t::string:
        return toQString(entry);
    case Json::value_t::boolean:
        return entry.get<bool>();
    case Json::value_t::number_integer:
        return entry.get<qint64>();
    case Json::value_t::number_unsigned:
        // The parser reads every whole number without a minus sign as unsigned.
        if (entry.get<quint64>() > quint64(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        return entry.get<qint64>();
    case Json::value_t::number_float:
        return entry.get<double>();
    case Json::value_t::array:
        if (std::optional<QStringList> texts = toStringList(entry)) {
            return std::move(*texts);
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

QByteArray encode(const Snapshot &snapshot)
{
    // Sorted by key, so the file is easy to read and one save easy to compare with the next.
    std::map<std::string, Json> entries;
    for (const auto &[key, text] : snapshot.unreadable.asKeyValueRange()) {
        // Each is the compact text of a member of a document that parseJson read, so it reads again
        // and is nested well within what writing recurses through.
        if (std::optional<Json> entry = parseJson(QByteArrayView(text)).value) {
            entries.emplace(key.toStdString(), std::move(*entry));
        }
    }
    for (const auto &[key, value] : snapshot.values.asKeyValueRange()) {
        entries.emplace(key.toStdString(), std::visit(ToJson {}, value));
    }
    const Json document(std::move(entries));
    return toJsonBytes(document, 2) + '\n';
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // A larger file would be moved aside, with every preference in it, at the next start.
    if (bytes.size() > FilePreferences::maximumFileBytes) {
        diag(u"Preferences",
            u"Not saving the preferences to \"%1\": they take %2 bytes, more than the %3 a start reads"_s.arg(path)
                .arg(bytes.size())
                .arg(FilePreferences::maximumFileBytes));
        return false;
    }
    // QSaveFile writes a temporary file beside the target and renames it over the target on commit.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
        return true;
    }
    diag(u"Preferences", u"Cannot save the preferences to \"" % path % u"\": " % file.errorString());
    return false;
}

} // namespace

// Saves snapshots on a thread of its own. At most one snapshot waits: a change made while it waits
// replaces it, so a burst of changes costs one or two saves, each of the newest state at the time. A
// batch that waits for its save hands over a promise; a snapshot that replaces the waiting one takes its
// promises along, since it holds the batch too.
class FilePreferences::Saver
{
public:
    explicit Saver(QString filePath) : m_filePath(std::move(filePath))
    {
        // One thread runs the saves one after another, so they reach the disk in the order they were queued.
        m_pool.setMaxThreadCount(1);
    }

    // The future, when asked for, ends with true once a save holding the snapshot has written the file,
    // false when that save failed.
    std::optional<QFuture<bool>> save(Snapshot snapshot, bool awaited = false)
    {
        std::optional<QFuture<bool>> saved;
        const QMutexLocker lock(&m_mutex);
        const bool saveQueued = m_waiting.has_value();
        m_waiting = std::move(snapshot);
        if (awaited) {
            auto promise = std::make_shared<QPromise<bool>>();
            promise->start();
            saved = promise->future();
            m_promises.append(std::move(promise));
        }
        if (!saveQueued) {
            m_pool.start([this] { saveWaiting(); });
        }
        return saved;
    }

    bool flush()
    {
        m_pool.waitForDone();
        const QMutexLocker lock(&m_mutex);
        return m_lastSaveSucceeded;
    }

private:
    void saveWaiting()
    {
        QMutexLocker lock(&m_mutex);
        // Never empty: a save is queued only when no snapshot was waiting, and each save takes one.
        const Snapshot snapshot = *std::exchange(m_waiting, std::nullopt);
        const QList<std::shared_ptr<QPromise<bool>>> promises = std::exchange(m_promises, {});
        lock.unlock();
        const bool saved = writeFile(m_filePath, encode(snapshot));
        lock.relock();
        m_lastSaveSucceeded = saved;
        lock.unlock();
        for (const std::shared_ptr<QPromise<bool>> &promise : promises) {
            promise->addResult(saved);
            promise->finish();
        }
    }

    const QString m_filePath;
    QMutex m_mutex;
    std::optional<Snapshot> m_waiting; // guarded by m_mutex
    QList<std::shared_ptr<QPromise<bool>>> m_promises; // guarded by m_mutex; those of the waiting snapshot
    bool m_lastSaveSucceeded = true; // guarded by m_mutex
    // Declared last so it is destroyed first: its destructor waits for a running save, which uses the members above.
    QThreadPool m_pool;
};

FilePreferences::FilePreferences(const Folders &folders, Clock &clock) : FilePreferences(QDir(folders.support).filePath(u"preferences.json"_s), clock)
{
}

FilePreferences::FilePreferences(QString filePath, Clock &clock) : m_filePath(std::move(filePath)), m_clock(clock), m_saver(std::make_unique<Saver>(m_filePath))
{
    load();
}

FilePreferences::~FilePreferences()
{
    // A failed save has already written its diagnostic line; there is no one left to tell.
    m_saver->flush();
}

QString FilePreferences::filePath() const
{
    return m_filePath;
}

std::optional<PreferenceValue> FilePreferences::value(const QString &key) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.cend()) {
        return std::nullopt;
    }
    return *found;
}

QStringList FilePreferences::keys() const
{
    return m_values.keys();
}

void FilePreferences::remove(const QString &key)
{
    // The key may name an entry that is only kept in the file; removing it drops that too.
    const qsizetype removed = m_values.remove(key) + m_unreadable.remove(key);
    if (removed > 0) {
        save();
    }
}

void FilePreferences::clear()
{
    if (m_values.isEmpty() && m_unreadable.isEmpty()) {
        return;
    }
    m_values.clear();
    m_unreadable.clear();
    save();
}

bool FilePreferences::flush()
{
    return m_saver->flush();
}

void FilePreferences::store(const QString &key, PreferenceValue value)
{
    m_unreadable.remove(key);
    m_values.insert(key, std::move(value));
    save();
}

QCoro::Task<> FilePreferences::storeAll(QList<PreferenceWrite> writes)
{
    // What each key held, to put back when the save fails.
    struct Before
    {
        std::optional<PreferenceValue> value;
        std::optional<QByteArray> unreadable;
    };
    QList<Before> before;
    before.reserve(writes.size());
    for (const PreferenceWrite &write : std::as_const(writes)) {
        const auto unreadable = m_unreadable.constFind(write.key);
        before.append({ value(write.key), unreadable == m_unreadable.cend() ? std::nullopt : std::optional<QByteArray>(*unreadable) });
        m_unreadable.remove(write.key);
        m_values.insert(write.key, write.value);
    }
    QFuture<bool> saved = *m_saver->save(Snapshot { m_values, m_unreadable }, true);
    const std::weak_ptr<bool> alive = m_alive;
    if (co_await saved) {
        co_return;
    }
    if (alive.expired()) {
        throw PreferencesWriteFailed("The preferences were closed before their file could be saved");
    }
    // The batch goes back out of memory, or the next save of any key would write it after all. A key
    // set since keeps its newer value.
    for (qsizetype i = 0; i < writes.size(); ++i) {
        const PreferenceWrite &write = writes.at(i);
        if (value(write.key) != write.value || m_unreadable.contains(write.key)) {
            continue;
        }
        if (before.at(i).value) {
            m_values.insert(write.key, *before.at(i).value);
        } else {
            m_values.remove(write.key);
        }
        if (before.at(i).unreadable) {
            m_unreadable.insert(write.key, *before.at(i).unreadable);
        }
    }
    // A later snapshot may already hold the batch; this one, saved after it, takes it out of the file.
    save();
    throw PreferencesWriteFailed(QString(u"Cannot save the preferences to \"" % m_filePath % u'"').toStdString());
}

void FilePreferences::load()
{
    QFile file(m_filePath);
    if (!file.exists()) {
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        moveAside(u"cannot be read (" % file.errorString() % u')');
        return;
    }
    // One byte more than the bound tells a file over it, even one that grows while it is read.
    const QByteArray bytes = file.read(maximumFileBytes + 1);
    file.close();
    if (bytes.size() > maximumFileBytes) {
        moveAside(u"is larger than %1 bytes"_s.arg(maximumFileBytes));
        return;
    }

    // parseJson refuses nesting beyond its limit, so nothing read here is too deep to copy or write:
    // a value nested a million levels deep would crash every start in the saver.
    JsonParseResult parsed = parseJson(QByteArrayView(bytes));
    if (!parsed.value) {
        moveAside(u"cannot be read as JSON (" % parsed.error % u')');
        return;
    }
    const Json document = std::move(*parsed.value);
    if (!document.is_object()) {
        moveAside(u"does not hold a JSON object"_s);
        return;
    }
    for (const auto &[utf8Key, entry] : document.items()) {
        const QString key = QString::fromStdString(utf8Key);
        if (std::optional<PreferenceValue> value = toPreferenceValue(entry)) {
            m_values.insert(key, std::move(*value));
            continue;
        }
        m_unreadable.insert(key, toJsonBytes(entry));
        diag(u"Preferences",
            u"Leaving \"" % key % u"\" unread but in the file: its value (" % QLatin1StringView(entry.type_name())
                % u") is not a text, yes/no value, whole number in the 64-bit range, real or list of texts");
    }
}

void FilePreferences::moveAside(const QString &problem)
{
    const QString aside = freeAsidePath(m_filePath, u"damaged", m_clock.nowMillis());
    if (QFile::rename(m_filePath, aside)) {
        diag(u"Preferences", u'"' % m_filePath % u"\" " % problem % u"; moved it to \"" % aside % u"\" and started without preferences");
        return;
    }
    // Left in place, it is still safe: a folder that refuses this rename refuses the one that would save over it.
    diag(u"Preferences", u'"' % m_filePath % u"\" " % problem % u" and cannot be moved to \"" % aside % u"\"; started without preferences");
}

void FilePreferences::save()
{
    m_saver->save(Snapshot { m_values, m_unreadable });
}

} // namespace bw
