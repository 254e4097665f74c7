/*
 * Runs the family share sheets against in-memory fakes, so that a QML test can script what the
 * family client answers and read back what the sheets asked of it. The constructor hands
 * FamilyShareSheets the fakes and some callbacks into the fixture; the setters change that
 * scripted state, and the getters turn the records into plain values a script can compare.
 * Requests end asynchronously and need not raise changed, so a test polls the records. Scripted
 * answers and records stay until replaced, which is why tests sharing one fixture call reset
 * between them.
 */
#include "tests/qml/support/familysharesheetfixture.h"

#include "app/lifecycle/uncaughttask.h"

using namespace Qt::StringLiterals;

namespace bw::test {

FamilyShareSheetFixture::FamilyShareSheetFixture(QObject *parent) : QObject(parent)
{
    m_snackbar.addHost(&m_snackbarHost);
    // The sheets work with the fixture's own members and with callbacks that capture this, so
    // m_sheets is declared last in the class and is destroyed first. The signedIn callback reads
    // the member at each call, which lets setSignedIn take effect without new sheets.
    m_sheets = std::make_unique<FamilyShareSheets>(ResourceShareSheetServices { .family = m_family,
        .signedIn = [this] { return m_signedIn; },
        .listSnapshot = [](QString) -> QCoro::Task<std::optional<Json>> { co_return parseJson(u"{\"items\":[]}").value; },
        .markCollab = [this](QString listId, QString permission) -> QCoro::Task<> {
            m_marked.append(listId + u':' + permission);
            Q_EMIT changed();
            co_return;
        },
        .clipboard = m_clipboard,
        .share = m_share,
        .snackbar = m_snackbar,
        .catalogue = m_catalogue });
    connect(&m_snackbar, &AppSnackbar::currentChanged, this, &FamilyShareSheetFixture::changed);
}

FamilyShareSheetFixture::~FamilyShareSheetFixture() = default;

FamilyShareSheets *FamilyShareSheetFixture::sheets()
{
    return m_sheets.get();
}

QString FamilyShareSheetFixture::banner() const
{
    return m_snackbar.current() ? m_snackbar.current()->message() : QString();
}

QString FamilyShareSheetFixture::clipboardText() const
{
    return m_clipboard.text().value_or(QString());
}

int FamilyShareSheetFixture::sharedTexts() const
{
    return int(m_share.texts().size());
}

QStringList FamilyShareSheetFixture::reads() const
{
    return m_family.reads;
}

QStringList FamilyShareSheetFixture::linkRequests() const
{
    QStringList requests;
    for (const ScriptedFamily::LinkRequest &request : m_family.linkRequests) {
        requests.append(request.type + u':' + request.id + u':' + request.permission);
    }
    return requests;
}

QStringList FamilyShareSheetFixture::updates() const
{
    QStringList updates;
    for (const auto &[grant, permission] : m_family.updates) {
        updates.append(grant + u':' + permission);
    }
    return updates;
}

QStringList FamilyShareSheetFixture::revokes() const
{
    return m_family.revokes;
}

QStringList FamilyShareSheetFixture::marked() const
{
    return m_marked;
}

int FamilyShareSheetFixture::leaveAnswer() const
{
    return m_leaveAnswer;
}

void FamilyShareSheetFixture::setSignedIn(bool signedIn)
{
    m_signedIn = signedIn;
}

void FamilyShareSheetFixture::addGrant(const QString &resourceId, const QString &grantId, const QString &permission, const QString &name, const QString &email)
{
    // An empty text becomes no value at all, so a grant without a name is told apart from one
    // whose name is an empty string.
    const auto given = [](const QString &text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); };
    m_family.grants[resourceId].append({ .id = grantId,
        .resourceType = {},
        .resourceId = resourceId,
        .permission = permission,
        .ownerName = std::nullopt,
        .ownerAvatarUrl = std::nullopt,
        .sharedWithName = given(name),
        .sharedWithEmail = given(email),
        .sharedWithAvatarUrl = std::nullopt });
}

void FamilyShareSheetFixture::clearGrants(const QString &resourceId)
{
    m_family.grants.remove(resourceId);
}

void FamilyShareSheetFixture::setLink(const QString &url, const QString &resourceId)
{
    if (url.isEmpty()) {
        m_family.link.reset();
        return;
    }
    // The code is whatever follows the last slash: join/abc gives abc, and an address ending in a
    // slash gives an empty code.
    m_family.link = family::ShareLinkInfo { .code = url.section(u'/', -1), .url = url, .resourceId = resourceId, .expiresAt = {} };
}

void FamilyShareSheetFixture::setRevokeAnswer(bool revoked)
{
    m_family.revokeAnswer = revoked;
}

void FamilyShareSheetFixture::show(const QString &resourceId, const QString &name, const QString &resourceType)
{
    family::ResourceShareSheet &seam = *m_sheets;
    seam.show(resourceId, name, resourceType);
    Q_EMIT changed();
}

void FamilyShareSheetFixture::askToLeave(const QString &cookbookName)
{
    // Going back to -1 before the question opens keeps a test from taking the previous question's
    // answer for this one.
    m_leaveAnswer = -1;
    Q_EMIT changed();
    reportingFailureAsUncaught(ask(cookbookName), u"FamilyShareSheetFixture.ask"_s);
}

QCoro::Task<> FamilyShareSheetFixture::ask(QString cookbookName)
{
    // The name is a by-value parameter because the coroutine can outlive the caller's string. The
    // guard covers a fixture deleted while the question is open: the answer is then dropped
    // instead of written to a dead object.
    QPointer<FamilyShareSheetFixture> guard(this);
    const bool leave = co_await m_sheets->leavePrompt()->ask(std::move(cookbookName));
    if (guard) {
        m_leaveAnswer = leave ? 1 : 0;
        Q_EMIT changed();
    }
}

void FamilyShareSheetFixture::reset()
{
    m_family.grants.clear();
    m_family.link.reset();
    m_family.revokeAnswer = true;
    m_family.reads.clear();
    m_family.linkRequests.clear();
    m_family.updates.clear();
    m_family.revokes.clear();
    m_marked.clear();
    m_signedIn = true;
    m_clipboard.clear();
    m_snackbar.dismissCurrent();
    m_leaveAnswer = -1;
    Q_EMIT changed();
}

} // namespace bw::test
