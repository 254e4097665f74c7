/*
 * Runs the account screen's services against a backend held in the same object, so a test can both
 * drive the screen and arrange what the server answers. The constructor registers the account,
 * builds the device on the backend and router, and then passes banner and location changes on as
 * one signal. The remaining methods steer one of these pieces: the backend's data and faults, the
 * browser, the picker or the router's set of built screens.
 */
#include "tests/qml/support/accountfixture.h"

#include "app/router/router.h"
#include "tests/support/account/accountscreendevice.h"
#include "tests/support/fakebackend/adminroutes.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <QImage>

using namespace Qt::StringLiterals;

namespace bw::test {

// The device is given the backend and the router, so it is declared after them and built once the
// account exists.
struct AccountFixture::Parts
{
    FakeBackend backend;
    Router router { u"/settings/account"_s };
    std::unique_ptr<AccountScreenDevice> device;
};

AccountFixture::AccountFixture(QObject *parent) : QObject(parent), m_parts(std::make_unique<Parts>())
{
    m_parts->backend.addAccount({ .id = u"u1"_s, .email = u"zoe@example.org"_s, .name = u"Zoë"_s });
    m_parts->backend.setConsent({ .userId = u"u1"_s });
    m_parts->device = std::make_unique<AccountScreenDevice>(m_parts->backend, m_parts->router);
    QObject::connect(&m_parts->device->snackbar(), &AppSnackbar::currentChanged, this, &AccountFixture::changed);
    QObject::connect(&m_parts->router, &Router::locationChanged, this, &AccountFixture::changed);
}

AccountFixture::~AccountFixture()
{
    // Ends the device while the backend and router it was given are still alive.
    m_parts->device.reset();
}

AccountScreenServices *AccountFixture::services() const
{
    return &m_parts->device->services();
}

QStringList AccountFixture::banners() const
{
    return m_parts->device->banners().lines;
}

QString AccountFixture::location() const
{
    return m_parts->router.location();
}

void AccountFixture::signIn()
{
    m_parts->device->signIn(u"u1"_s);
}

void AccountFixture::setBrowserFollows(bool follows)
{
    m_parts->device->browser().setFollows(follows);
}

void AccountFixture::failNext(const QString &method, const QString &path, int status, const QString &body)
{
    m_parts->backend.failNext(method.toUtf8(), path, Fault::status(status, body.toUtf8()));
}

void AccountFixture::publish(const QVariantList &downloads, int followers)
{
    // Three followers become fan0, fan1 and fan2. Numbering starts at fan0 again on a further
    // call, so the same ids come back.
    for (int i = 0; i < followers; ++i) {
        const QString fan = u"fan"_s + QString::number(i);
        m_parts->backend.addAccount({ .id = fan, .email = fan + u"@example.org"_s });
        m_parts->backend.community().addFollow(fan, u"u1"_s);
    }
    for (const QVariant &count : downloads) {
        m_parts->backend.community().addPublication({ .title = u"Soups"_s, .publisherId = u"u1"_s, .status = u"published"_s, .downloadCount = count.toInt() });
    }
}

void AccountFixture::answerPick(bool picture)
{
    if (!picture) {
        m_parts->device->picker().answer({});
        return;
    }
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // The picture is written to the device's own temporary folder under a fixed name, so a later
    // pick replaces the file.
    const QString path = m_parts->device->folders().temporary + u"/picked.jpg"_s;
    image.save(path, "JPEG");
    m_parts->device->picker().answer({ .path = path });
}

bool AccountFixture::accountExists() const
{
    return m_parts->backend.account(u"u1"_s).has_value();
}

void AccountFixture::setCommunityBuilt(bool built)
{
    // The flag is captured by value because the function is called after this method has returned.
    // The comparison is exact, so a location below "/community" counts as built either way.
    m_parts->device->isBuilt = [built](const QString &location) { return built || location != u"/community"_s; };
}

} // namespace bw::test
