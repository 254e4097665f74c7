/*
 * Runs the family screen's services against a scripted group and in-memory platform parts, and
 * exposes what they recorded. The state lives in Parts, whose callbacks read and change the same
 * sign-in flags that the QML properties set. One changed signal serves all the notifying
 * properties, so a handler cannot tell from it which value moved. The test program must call
 * setRoot before QML creates a fixture, because the texts and the snackbar come from that root.
 */
#include "tests/qml/support/familyfixture.h"

#include "app/root/approot.h"
#include "app/ui/screens/family/familyscreenmodel.h"
#include "app/ui/widgets/sharedcontrols.h"
#include "tests/support/family/scriptedfamilygroup.h"
#include "tests/support/platform/fakeclipboard.h"
#include "tests/support/platform/fakesystemshare.h"

#include <QImage>
#include <QTemporaryDir>

#include <ZXing/ReadBarcode.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

AppRoot *familyRoot = nullptr;

// Throws rather than returning null, so a fixture made before setRoot fails at once in its
// constructor. The root is borrowed, not owned.
AppRoot &root()
{
    if (!familyRoot) {
        throw std::logic_error("FamilyFixture needs the test program's root");
    }
    return *familyRoot;
}

} // namespace

// The services come last because their initialiser takes references to the members above and
// lambdas that capture this. They are therefore also the first to be destroyed.
struct FamilyFixture::Parts
{
    Parts(FamilyFixture &owner, AppRoot &theRoot) : fixture(owner), root(theRoot)
    {
    }

    FamilyFixture &fixture;
    AppRoot &root;
    QTemporaryDir folder;
    ScriptedFamilyGroup group;
    FakeClipboard clipboard;
    FakeSystemShare share;
    bool signedIn = true;
    bool signInAtPrompt = false;
    QString viewer = u"u0"_s;
    QStringList prompts;
    int joinRequests = 0;
    FamilyScreenServices services { {
        .catalogue = root.catalogue(),
        .snackbar = &root.controls().snackbar(),
        .clipboard = clipboard,
        .share = share,
        .family = group,
        .promptSignIn = [this](QString message, QString, FamilyScreenServices::Shown) -> QCoro::Task<bool> {
            // The message is recorded and the sign-in settled before the signal, so a handler sees
            // both. A viewer who is already signed in stays so, even when signInAtPrompt is false.
            // The coroutine has no co_await and runs through in one go.
            prompts.append(message);
            signedIn = signedIn || signInAtPrompt;
            Q_EMIT fixture.changed();
            co_return signedIn;
        },
        .signOut = [this]() -> QCoro::Task<> {
            signedIn = false;
            Q_EMIT fixture.changed();
            co_return;
        },
        .signedIn = [this] { return signedIn; },
        .currentUserId = [this] { return signedIn ? std::optional<QString>(viewer) : std::nullopt; },
        .requestJoin =
            [this] {
                ++joinRequests;
                Q_EMIT fixture.changed();
            },
    } };
};

void FamilyFixture::setRoot(AppRoot *root)
{
    familyRoot = root;
}

FamilyFixture::FamilyFixture(QObject *parent) : QObject(parent), m_parts(std::make_unique<Parts>(*this, root()))
{
}

FamilyFixture::~FamilyFixture() = default;

FamilyScreenServices *FamilyFixture::services() const
{
    return &m_parts->services;
}

bool FamilyFixture::signedIn() const
{
    return m_parts->signedIn;
}

void FamilyFixture::setSignedIn(bool signedIn)
{
    m_parts->signedIn = signedIn;
    Q_EMIT changed();
}

bool FamilyFixture::signInAtPrompt() const
{
    return m_parts->signInAtPrompt;
}

void FamilyFixture::setSignInAtPrompt(bool signIn)
{
    m_parts->signInAtPrompt = signIn;
    Q_EMIT changed();
}

bool FamilyFixture::changesSucceed() const
{
    return m_parts->group.succeed;
}

void FamilyFixture::setChangesSucceed(bool succeed)
{
    m_parts->group.succeed = succeed;
    Q_EMIT changed();
}

QStringList FamilyFixture::calls() const
{
    return m_parts->group.calls;
}

QStringList FamilyFixture::prompts() const
{
    return m_parts->prompts;
}

int FamilyFixture::joinRequests() const
{
    return m_parts->joinRequests;
}

QString FamilyFixture::clipboardText() const
{
    return m_parts->clipboard.text().value_or(QString());
}

QStringList FamilyFixture::shared() const
{
    QStringList shared;
    for (const FakeSystemShare::SharedText &text : m_parts->share.texts()) {
        shared.append(text.subject + u" | "_s + text.text);
    }
    return shared;
}

void FamilyFixture::setFamily(int members, int maxMembers, const QString &myRole, const QString &viewerId, bool admins)
{
    // The viewer changes even when the count is negative and the family is removed.
    m_parts->viewer = viewerId;
    if (members < 0) {
        m_parts->group.family.reset();
        return;
    }
    family::FamilyInfo family {
        .id = u"f1"_s, .name = u"The Smiths"_s, .ownerId = u"u0"_s, .inviteCode = u"ab12cd34"_s, .maxMembers = maxMembers, .myRole = myRole
    };
    const QStringList names { u"Ada Smith"_s, u"Bea Smith"_s, u"Cal Smith"_s, u"Dot Smith"_s, u"Eve Smith"_s, u"Fay Smith"_s };
    for (int i = 0; i < members; ++i) {
        const QString role = i == 0 ? u"owner"_s : (i == 1 && admins ? u"admin"_s : u"member"_s);
        family.members.append({ .userId = u"u"_s + QString::number(i),
            .name = names.value(i, u"Member "_s + QString::number(i)),
            .email = names.value(i, u"member"_s).section(u' ', 0, 0).toLower() + u"@example.org"_s,
            .avatarUrl = std::nullopt,
            .role = role });
    }
    m_parts->group.family = family;
    Q_EMIT changed();
}

QString FamilyFixture::inviteLink() const
{
    return m_parts->group.family ? m_parts->group.family->shareLink() : QString();
}

void FamilyFixture::createSucceeds()
{
    // The owner is the viewer at the time of this call, so a setFamily that changes the viewer has
    // to come first. The answer is added behind those already waiting.
    family::FamilyInfo family { .id = u"f1"_s, .name = u"The Smiths"_s, .ownerId = m_parts->viewer, .inviteCode = u"ab12cd34"_s, .myRole = u"owner"_s };
    family.members.append({ .userId = m_parts->viewer, .name = u"Ada Smith"_s, .role = u"owner"_s });
    m_parts->group.createAnswers.append({ .family = family, .error = std::nullopt });
}

QString FamilyFixture::decodeQr(const QString &path) const
{
    // One byte per pixel is what the Lum format below expects. A file that cannot be read gives a
    // null image, which stays null through the conversion.
    const QImage grey = QImage(path).convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull()) {
        return {};
    }
    // The view only points into the image, so grey must outlive the read. The line length is
    // passed because QImage pads its lines to 4 bytes: a picture 101 pixels wide has lines of 104.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdWString(result.text()) : QString();
}

QString FamilyFixture::picturePath(const QString &name) const
{
    // Only the path is made here, not the file. The folder is removed together with the fixture.
    return m_parts->folder.filePath(name);
}

void FamilyFixture::clearCalls()
{
    // Clears the group's calls alone; the prompts and the join count go on from where they were.
    m_parts->group.calls.clear();
    Q_EMIT changed();
}

} // namespace bw::test

#include "moc_familyfixture.cpp"
