/*
 * Serves two kinds of picture to the QML engine. A web photo request returns its response at once
 * and posts the fetch to the fetcher's thread; the result comes back through a shared, locked
 * delivery that lives as long as either side needs it. A placeholder is produced within the
 * request itself, in a style read under a lock. installPhotoProviders registers both under the ids
 * that the image addresses use.
 */
#include "app/ui/widgets/recipeimage/photoproviders.h"

#include "app/ui/widgets/recipeimage/recipeimagechoice.h"
#include "app/ui/widgets/recipeimage/webphotos.h"

#include <QMutex>
#include <QQmlEngine>
#include <QQuickTextureFactory>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// What the fetch and the response share: the fetch ends on the UI thread, the engine reads and deletes
// the response on its loader thread, so a delivery after the response went finds it gone.
struct WebPhotoDelivery
{
    QMutex mutex;
    // Null once the response is destroyed; deliver then drops the result.
    QQuickImageResponse *response = nullptr;
    QImage image;
    // Never empty after a delivery whose image is null.
    QString error;
};

class WebPhotoResponse final : public QQuickImageResponse
{
public:
    WebPhotoResponse() : m_delivery(std::make_shared<WebPhotoDelivery>())
    {
        // No lock is needed yet, as the delivery has not been handed to anyone.
        m_delivery->response = this;
    }
    ~WebPhotoResponse() override
    {
        // Waits for a delivery that is under way on another thread; one that comes later finds the
        // null pointer and does not touch the deleted response.
        const QMutexLocker lock(&m_delivery->mutex);
        m_delivery->response = nullptr;
    }

    // Gives the fetch a share of its own, which stays valid after the response is deleted.
    [[nodiscard]] std::shared_ptr<WebPhotoDelivery> delivery() const
    {
        return m_delivery;
    }

    QQuickTextureFactory *textureFactory() const override
    {
        const QMutexLocker lock(&m_delivery->mutex);
        return QQuickTextureFactory::textureFactoryForImage(m_delivery->image);
    }
    QString errorString() const override
    {
        const QMutexLocker lock(&m_delivery->mutex);
        return m_delivery->error;
    }

private:
    std::shared_ptr<WebPhotoDelivery> m_delivery;
};

// Ends a request with a picture or an error text. It may run after the engine has deleted the
// response, so the pointer is tested under the lock that the destructor also takes.
void deliver(const std::shared_ptr<WebPhotoDelivery> &delivery, QImage image, QString error)
{
    const QMutexLocker lock(&delivery->mutex);
    if (!delivery->response) {
        return;
    }
    delivery->image = std::move(image);
    // The engine tells failure from success by the error text, so a null picture that came without
    // one is given a text here.
    delivery->error = error.isEmpty() && delivery->image.isNull() ? u"The picture could not be loaded"_s : std::move(error);
    Q_EMIT delivery->response->finished();
}

} // namespace

WebPhotoImageProvider::WebPhotoImageProvider(WebPhotoFetcher &fetcher) : m_fetcher(&fetcher)
{
}

QQuickImageResponse *WebPhotoImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    auto *response = new WebPhotoResponse;
    // Taken before anything is posted, so the queued calls hold the delivery and not the response,
    // which may be gone when they run.
    std::shared_ptr<WebPhotoDelivery> delivery = response->delivery();
    // Empty when the id holds no http or https address; such a request ends with an error and
    // nothing is fetched.
    const QUrl address = webPhotoAddress(id);
    QPointer<WebPhotoFetcher> fetcher = m_fetcher;
    if (address.isEmpty() || !fetcher) {
        // Later, as the engine listens only once it has the response.
        QMetaObject::invokeMethod(
            response, [delivery] { deliver(delivery, {}, u"Not a web photo address"_s); }, Qt::QueuedConnection);
        return response;
    }
    // Asked on the engine's loader thread; the fetcher and its client live on the UI thread.
    QMetaObject::invokeMethod(
        fetcher,
        [fetcher, address, requestedSize, delivery] {
            if (fetcher) {
                fetcher->fetch(address, requestedSize, [delivery](QImage image, QString error) { deliver(delivery, std::move(image), std::move(error)); });
            }
        },
        Qt::QueuedConnection);
    return response;
}

void PlaceholderStyles::set(PlaceholderSubject subject, const PlaceholderStyle &style)
{
    const QMutexLocker lock(&m_mutex);
    (subject == PlaceholderSubject::Recipe ? m_recipe : m_cookbook) = style;
}

// Returns a copy made under the lock, so a loader thread never reads a style that set is halfway
// through replacing.
PlaceholderStyle PlaceholderStyles::get(PlaceholderSubject subject) const
{
    const QMutexLocker lock(&m_mutex);
    return subject == PlaceholderSubject::Recipe ? m_recipe : m_cookbook;
}

// The Image type makes the engine call requestImage and not the pixmap or texture variant.
PlaceholderImageProvider::PlaceholderImageProvider(std::shared_ptr<const PlaceholderStyles> styles)
    : QQuickImageProvider(QQuickImageProvider::Image), m_styles(std::move(styles))
{
}

QImage PlaceholderImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // Every id that does not begin with "cookbook" counts as a recipe.
    const PlaceholderSubject subject = id.startsWith(u"cookbook") ? PlaceholderSubject::Cookbook : PlaceholderSubject::Recipe;
    // Each side falls back to 256 by itself: a request for 100 x 0 is drawn as 100 x 256.
    const QSize drawn(requestedSize.width() > 0 ? requestedSize.width() : 256, requestedSize.height() > 0 ? requestedSize.height() : 256);
    // The style is read for each request, so a changed one applies from the next request on;
    // without shared styles a default one is used.
    QImage image = m_kept.image(subject, m_styles ? m_styles->get(subject) : PlaceholderStyle {}, drawn);
    if (size) {
        *size = image.size();
    }
    return image;
}

void installPhotoProviders(QQmlEngine &engine, WebPhotoFetcher &fetcher, std::shared_ptr<const PlaceholderStyles> styles)
{
    // addImageProvider hands ownership to the engine, so neither provider is deleted here.
    engine.addImageProvider(QString::fromLatin1(webPhotoProviderId), new WebPhotoImageProvider(fetcher));
    engine.addImageProvider(QString::fromLatin1(placeholderProviderId), new PlaceholderImageProvider(std::move(styles)));
}

} // namespace bw
