/*
 * Finds the address of a server image and hands it to a callback, with nothing standing for no
 * address. The service-backed lookup asks on a later turn of the event loop; the fake records each
 * path and holds its callbacks until answer is called for it.
 */
#include "app/ui/widgets/recipe_image/imageurllookup.h"

#include "app/services/image_service/imageservice.h"

#include <QPointer>

namespace bw {

namespace {

// Nobody awaits this task, so it owns copies of its arguments: the lambda that starts it is gone
// before a slow answer arrives.
QCoro::Task<> answerFromService(QPointer<images::ImageService> service, QString serverPath, ImageUrlLookup::Answer answer)
{
    std::optional<QString> address;
    if (service) {
        address = co_await service->getImageUrl(serverPath);
    }
    answer(std::move(address));
}

} // namespace

ImageServiceUrlLookup::ImageServiceUrlLookup(images::ImageService &service, QObject *parent) : ImageUrlLookup(parent), m_service(service)
{
}

void ImageServiceUrlLookup::lookUp(const QString &serverPath, Answer answer)
{
    // Later, so that the answer never arrives while the caller is still asking.
    QMetaObject::invokeMethod(
        this,
        [service = QPointer<images::ImageService>(&m_service), serverPath, answer = std::move(answer)]() mutable {
            answerFromService(service, serverPath, std::move(answer));
        },
        Qt::QueuedConnection);
}

void FakeImageUrlLookup::lookUp(const QString &serverPath, Answer answer)
{
    m_requests.append(serverPath);
    m_waiting[serverPath].append(std::move(answer));
    Q_EMIT requestsChanged();
}

QStringList FakeImageUrlLookup::requests() const
{
    return m_requests;
}

void FakeImageUrlLookup::answer(const QString &serverPath, const QString &address)
{
    // Taken out of the map before the calls, so a callback can look up the same path again without
    // changing the list being walked.
    const QList<Answer> waiting = m_waiting.take(serverPath);
    for (const Answer &answer : waiting) {
        answer(address.isEmpty() ? std::nullopt : std::optional<QString>(address));
    }
}

void FakeImageUrlLookup::clearRequests()
{
    m_requests.clear();
    Q_EMIT requestsChanged();
}

} // namespace bw

#include "moc_imageurllookup.cpp"
