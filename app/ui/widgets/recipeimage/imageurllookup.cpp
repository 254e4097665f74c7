/*
 * Answers lookups from the event loop: lookUp posts a queued call, which starts a coroutine that
 * asks the image service and passes the result to the callback.
 */
#include "app/ui/widgets/recipeimage/imageurllookup.h"

#include "app/services/imageservice/imageservice.h"

#include <QPointer>

namespace bw {

namespace {

// The parameters are values, since the coroutine still needs them after the co_await, when the
// posted lambda may be gone. A service destroyed before the call runs gives nothing as the answer.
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

} // namespace bw

#include "moc_imageurllookup.cpp"
