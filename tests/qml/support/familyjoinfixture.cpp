/*
 * Drives the family join screen's services with answers the test lines up beforehand. Previews and
 * joins are described as maps, turned into the family types and appended to the scripted group's
 * lists. A join can also be held at a gate, so the test can look at the screen while it is under
 * way. The sign-in callbacks share their state with the QML properties and report through the one
 * changed signal. setRoot has to come before the first fixture.
 */
#include "tests/qml/support/familyjoinfixture.h"

#include "app/root/approot.h"
#include "app/ui/widgets/sharedcontrols.h"
#include "tests/support/family/scriptedfamilygroup.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

AppRoot *familyJoinRoot = nullptr;

AppRoot &root()
{
    if (!familyJoinRoot) {
        throw std::logic_error("FamilyJoinFixture needs the test program's root");
    }
    return *familyJoinRoot;
}

std::optional<QString> textIn(const QVariantMap &map, const QString &key)
{
    return map.contains(key) ? std::optional(map.value(key).toString()) : std::nullopt;
}

// A name outside the table gives Other, so a misspelt kind does not fail here but shows up as the
// general error.
family::InviteErrorKind errorKind(const QString &name)
{
    using family::InviteErrorKind;
    static const QHash<QString, InviteErrorKind> kinds = {
        { u"signedOut"_s, InviteErrorKind::SignedOut },
        { u"sessionExpired"_s, InviteErrorKind::SessionExpired },
        { u"network"_s, InviteErrorKind::Network },
        { u"notFound"_s, InviteErrorKind::NotFound },
        { u"familyFull"_s, InviteErrorKind::FamilyFull },
        { u"alreadyInFamily"_s, InviteErrorKind::AlreadyInFamily },
    };
    return kinds.value(name, InviteErrorKind::Other);
}

} // namespace

// The services are declared last, since they refer to the group and the flags above them. Waiting
// for the sign-in state finishes at once, so the screen can go straight on to its preview.
struct FamilyJoinFixture::Parts
{
    Parts(FamilyJoinFixture &fixture, AppRoot &root) : fixture(fixture), root(root)
    {
    }

    FamilyJoinFixture &fixture;
    AppRoot &root;
    ScriptedFamilyGroup family;
    std::shared_ptr<Gate> heldJoin;
    bool signedIn = true;
    bool signInAtPrompt = true;
    QStringList prompts;
    int signOuts = 0;
    FamilyJoinScreenServices services { {
        .catalogue = root.catalogue(),
        .snackbar = &root.controls().snackbar(),
        .family = family,
        .waitForAuthReady = []() -> QCoro::Task<> { co_return; },
        .signedIn = [this] { return signedIn; },
        .promptSignIn = [this](QString message, QString, FamilyJoinScreenServices::Shown) -> QCoro::Task<bool> {
            // With signInAtPrompt off the prompt only records its message and answers with the
            // present state, as when the user dismisses it. The signal follows the change, so
            // handlers read the new values.
            prompts.append(message);
            if (signInAtPrompt) {
                signedIn = true;
            }
            Q_EMIT fixture.changed();
            co_return signedIn;
        },
        .signOut = [this]() -> QCoro::Task<> {
            ++signOuts;
            signedIn = false;
            Q_EMIT fixture.changed();
            co_return;
        },
    } };
};

void FamilyJoinFixture::setRoot(AppRoot *root)
{
    familyJoinRoot = root;
}

FamilyJoinFixture::FamilyJoinFixture(QObject *parent) : QObject(parent), m_parts(std::make_unique<Parts>(*this, root()))
{
}

// The release happens in the destructor's body, while m_parts and the group inside it still exist.
FamilyJoinFixture::~FamilyJoinFixture()
{
    // A join the test still holds ends before its group goes.
    releaseJoin();
}

FamilyJoinScreenServices *FamilyJoinFixture::services() const
{
    return &m_parts->services;
}

bool FamilyJoinFixture::signedIn() const
{
    return m_parts->signedIn;
}

void FamilyJoinFixture::setSignedIn(bool signedIn)
{
    m_parts->signedIn = signedIn;
    Q_EMIT changed();
}

bool FamilyJoinFixture::signInAtPrompt() const
{
    return m_parts->signInAtPrompt;
}

void FamilyJoinFixture::setSignInAtPrompt(bool signIn)
{
    m_parts->signInAtPrompt = signIn;
    Q_EMIT changed();
}

QStringList FamilyJoinFixture::prompts() const
{
    return m_parts->prompts;
}

int FamilyJoinFixture::signOuts() const
{
    return m_parts->signOuts;
}

QStringList FamilyJoinFixture::previewCodes() const
{
    return m_parts->family.previewCodes;
}

QStringList FamilyJoinFixture::joinCodes() const
{
    return m_parts->family.joinCodes;
}

void FamilyJoinFixture::answerPreview(const QVariantMap &answer)
{
    family::InvitePreviewResult result;
    // An error wins over unsupported, and either one leaves the preview unset. Only a map with
    // neither describes a family.
    if (answer.contains(u"error"_s)) {
        result.error = errorKind(answer.value(u"error"_s).toString());
    } else if (answer.value(u"unsupported"_s).toBool()) {
        result.unsupported = true;
    } else {
        family::FamilyInvitePreview preview;
        preview.familyName = answer.value(u"familyName"_s).toString();
        preview.ownerName = textIn(answer, u"ownerName"_s);
        preview.ownerAvatarUrl = textIn(answer, u"ownerAvatarUrl"_s);
        // Missing counts fall back to 0 members and the default maximum. The full flag is not
        // worked out from them: { memberCount: 6, maxMembers: 6 } is not full unless isFull is
        // given as well.
        preview.memberCount = answer.value(u"memberCount"_s, 0).toInt();
        preview.maxMembers = answer.value(u"maxMembers"_s, family::defaultMaxMembers).toInt();
        preview.isFull = answer.value(u"isFull"_s).toBool();
        preview.alreadyMember = answer.value(u"alreadyMember"_s).toBool();
        preview.currentFamilyName = textIn(answer, u"currentFamilyName"_s);
        result.preview = preview;
    }
    m_parts->family.previews.append(result);
}

void FamilyJoinFixture::answerJoin(const QVariantMap &answer)
{
    family::JoinFamilyResult result;
    // Success and error are read independently. An empty map therefore gives a join that failed
    // without an error, and a message counts only beside an error.
    result.success = answer.value(u"success"_s).toBool();
    result.familyName = textIn(answer, u"familyName"_s);
    if (answer.contains(u"error"_s)) {
        result.error = family::InviteError { errorKind(answer.value(u"error"_s).toString()), textIn(answer, u"message"_s) };
    }
    m_parts->family.joins.append(result);
}

void FamilyJoinFixture::holdJoin()
{
    // The fixture and the group share the gate, so opening it from here reaches the join that
    // waits on it.
    m_parts->heldJoin = std::make_shared<Gate>();
    m_parts->family.joinGate = m_parts->heldJoin;
}

void FamilyJoinFixture::releaseJoin()
{
    // The held gate is taken out before it is opened. Opening may resume the join at once, and a
    // release called from there then finds nothing to open twice. With no join held, only the
    // signal is sent.
    if (const std::shared_ptr<Gate> gate = std::exchange(m_parts->heldJoin, nullptr)) {
        gate->open();
    }
    Q_EMIT changed();
}

} // namespace bw::test
