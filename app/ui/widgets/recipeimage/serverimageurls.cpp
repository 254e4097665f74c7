/*
 * Turns server photo paths into addresses for QML pictures. ServerImageUrls keeps the addresses
 * found and the paths being looked up, and announces each answer to resolve by a signal.
 * ServerRecipeImageState follows a path that may change and uses those kept addresses;
 * ServerImageState asks a single time and goes past them. When QML creates them, both wait for
 * componentComplete, by which time their initial properties are set.
 */
#include "app/ui/widgets/recipeimage/serverimageurls.h"

#include "app/ui/widgets/recipeimage/imageurllookup.h"

namespace bw {

ServerImageUrls::ServerImageUrls(QObject *parent) : QObject(parent)
{
}

ServerImageUrls::~ServerImageUrls() = default;

ImageUrlLookup *ServerImageUrls::lookup() const
{
    return m_lookup;
}

// Changing the lookup leaves the addresses already kept in place.
void ServerImageUrls::setLookup(ImageUrlLookup *lookup)
{
    if (m_lookup == lookup) {
        return;
    }
    m_lookup = lookup;
    Q_EMIT lookupChanged();
}

// A returned address is never an empty text, as resolve keeps only those that hold something.
std::optional<QString> ServerImageUrls::cached(const QString &serverPath) const
{
    const auto kept = m_urlCache.constFind(serverPath);
    return kept == m_urlCache.constEnd() ? std::nullopt : std::optional<QString>(*kept);
}

bool ServerImageUrls::isResolving(const QString &serverPath) const
{
    return m_resolving.contains(serverPath);
}

// Returns true only when this call started a lookup. The kept addresses are not consulted, so a
// caller that wants to reuse one asks cached first.
bool ServerImageUrls::resolve(const QString &serverPath)
{
    if (!m_lookup || m_resolving.contains(serverPath)) {
        return false;
    }
    // Marked before asking, so the answer finds the entry to remove however soon it comes.
    m_resolving.insert(serverPath);
    // The answer may arrive after this object is gone, hence the guarded pointer instead of a bare
    // this.
    m_lookup->lookUp(serverPath, [self = QPointer<ServerImageUrls>(this), serverPath](std::optional<QString> address) {
        if (!self) {
            return;
        }
        // Removed before the signal, so a listener can ask for the same path again from within its
        // slot.
        self->m_resolving.remove(serverPath);
        // A failure is not kept: listeners get an empty address, and the next resolve asks the
        // lookup again.
        if (address && !address->isEmpty()) {
            self->m_urlCache.insert(serverPath, *address);
        }
        Q_EMIT self->resolved(serverPath, address.value_or(QString()));
    });
    return true;
}

void ServerImageUrls::forget(const QString &serverPath, const QString &address)
{
    const auto kept = m_urlCache.constFind(serverPath);
    // The address is compared too, so a late failure of an old address does not throw out a newer
    // one kept for the same path.
    if (kept != m_urlCache.constEnd() && *kept == address) {
        m_urlCache.erase(kept);
    }
}

// Asks the lookup on each call, and neither reads nor fills the kept addresses, nor counts as
// resolving.
void ServerImageUrls::lookUpUncached(const QString &serverPath, QObject *context, std::function<void(std::optional<QString>)> answer)
{
    if (!m_lookup) {
        // Queued, so the answer comes after this method returns even without a lookup, and is
        // dropped if context is destroyed first.
        QMetaObject::invokeMethod(
            context, [answer = std::move(answer)] { answer(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    m_lookup->lookUp(serverPath, [context = QPointer<QObject>(context), answer = std::move(answer)](std::optional<QString> address) {
        // The callback may use context, as the one from ServerImageState does, so it must not run
        // once that is gone.
        if (context) {
            answer(std::move(address));
        }
    });
}

ServerRecipeImageState::ServerRecipeImageState(QObject *parent) : QObject(parent)
{
}

ServerImageUrls *ServerRecipeImageState::urls() const
{
    return m_urls;
}

void ServerRecipeImageState::setUrls(ServerImageUrls *urls)
{
    if (m_urls == urls) {
        return;
    }
    if (m_urls) {
        // Cuts the old object's signals to this state, so its later answers cannot set an address
        // here.
        disconnect(m_urls, nullptr, this, nullptr);
    }
    m_urls = urls;
    if (m_urls) {
        connect(m_urls, &ServerImageUrls::resolved, this, &ServerRecipeImageState::onResolved);
    }
    Q_EMIT urlsChanged();
    // The new object may already keep an address for the path, or none, so the address is worked
    // out afresh.
    resolve();
}

QString ServerRecipeImageState::serverPath() const
{
    return m_serverPath;
}

void ServerRecipeImageState::setServerPath(const QString &serverPath)
{
    if (m_serverPath == serverPath) {
        return;
    }
    m_serverPath = serverPath;
    Q_EMIT serverPathChanged();
    resolve();
}

QString ServerRecipeImageState::address() const
{
    return m_address;
}

// Takes the failed address out of the shared store, so that the next resolve for this path looks
// it up again. The current address stays as it is, and no lookup starts here.
void ServerRecipeImageState::loadFailed()
{
    if (m_urls && !m_address.isEmpty()) {
        m_urls->forget(m_serverPath, m_address);
    }
}

void ServerRecipeImageState::classBegin()
{
    // Until componentComplete the setters only store and announce their values, so urls and
    // serverPath may be set in either order and lead to one resolve.
    m_complete = false;
}

void ServerRecipeImageState::componentComplete()
{
    m_complete = true;
    resolve();
}

void ServerRecipeImageState::resolve()
{
    if (!m_complete) {
        return;
    }
    // A new path drops the address of the old one.
    m_waiting = false;
    if (!m_urls || m_serverPath.isEmpty()) {
        setAddress({});
        return;
    }
    // A kept address replaces the old one directly, without an empty address in between that would
    // bring the fallback back for a moment.
    if (const std::optional<QString> kept = m_urls->cached(m_serverPath)) {
        setAddress(*kept);
        return;
    }
    setAddress({});
    m_waiting = m_urls->resolve(m_serverPath);
}

void ServerRecipeImageState::setAddress(const QString &address)
{
    if (m_address == address) {
        return;
    }
    m_address = address;
    Q_EMIT addressChanged();
}

void ServerRecipeImageState::onResolved(const QString &serverPath, const QString &address)
{
    // resolved is emitted for whichever path was answered, so answers for other pictures, or for a
    // path since replaced, are passed over.
    if (!m_waiting || serverPath != m_serverPath) {
        return;
    }
    m_waiting = false;
    setAddress(address);
}

ServerImageState::ServerImageState(QObject *parent) : QObject(parent)
{
}

ServerImageUrls *ServerImageState::urls() const
{
    return m_urls;
}

// Stores the object only; it is read once, in componentComplete, and one set later is not asked.
void ServerImageState::setUrls(ServerImageUrls *urls)
{
    if (m_urls == urls) {
        return;
    }
    m_urls = urls;
    Q_EMIT urlsChanged();
}

QString ServerImageState::serverPath() const
{
    return m_serverPath;
}

void ServerImageState::setServerPath(const QString &serverPath)
{
    // Only the path it was made with counts.
    if (m_asked || m_serverPath == serverPath) {
        return;
    }
    m_serverPath = serverPath;
    Q_EMIT serverPathChanged();
}

bool ServerImageState::isLoading() const
{
    return m_loading;
}

QString ServerImageState::address() const
{
    return m_address;
}

void ServerImageState::classBegin()
{
}

void ServerImageState::componentComplete()
{
    // Set before asking, so from here on setServerPath changes nothing and the answer belongs to
    // the path shown.
    m_asked = true;
    // Address and loading are both set before the one signal, so a listener that sees loading end
    // can read the address; it is empty when none was obtained.
    auto settle = [this](std::optional<QString> address) {
        m_address = address.value_or(QString());
        m_loading = false;
        Q_EMIT loadingChanged();
    };
    if (!m_urls || m_serverPath.isEmpty()) {
        // Settled through the event loop even with nothing to ask, so loading does not end within
        // componentComplete.
        QMetaObject::invokeMethod(
            this, [settle] { settle(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    // Passing this as the context drops the answer if the object is destroyed first, which settle
    // relies on, as it captures a bare this.
    m_urls->lookUpUncached(m_serverPath, this, settle);
}

} // namespace bw

#include "moc_serverimageurls.cpp"
