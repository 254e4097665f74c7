/*
 * Takes a pasted or typed invite text, works out what it points to and hands that to the waiting
 * callback. submit() parses the text: a full link ends the dialog at once, while a bare code may
 * first go through resolve(), which awaits the probe and lets the status decide. Every answer
 * given while the model lives passes through finish(); the destructor covers a dialog that never
 * got one. m_answered and m_checking close the inputs, so a late or repeated call changes nothing.
 */
#include "app/ui/widgets/join_with_link_dialog/joinwithlinkdialogmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clipboard.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace bw {

// The match is exact and case-sensitive: "Family" gives Any.
JoinLinkPurpose joinLinkPurposeFromName(const QString &name)
{
    if (name == u"shoppingList") {
        return JoinLinkPurpose::ShoppingList;
    }
    if (name == u"cookbook") {
        return JoinLinkPurpose::Cookbook;
    }
    if (name == u"family") {
        return JoinLinkPurpose::Family;
    }
    return JoinLinkPurpose::Any;
}

// The status outranks the look of the code: with 200 even a code shaped like a family code opens a
// share, and with 404 any code is a family invite. Only for another status, such as 500, does the
// shape decide.
InviteTarget bareCodeTarget(const QString &code, int status)
{
    if (status == 200 || status == 410) {
        return { InviteTargetKind::ShareCode, code };
    }
    if (status == 404 || InviteLinkParser::looksLikeFamilyCode(code)) {
        return { InviteTargetKind::FamilyInviteCode, code };
    }
    return { InviteTargetKind::ShareCode, code };
}

// A given prefilled text sets the clipboard note even when it is empty; only an absent one leaves
// the note off.
JoinWithLinkDialogModel::JoinWithLinkDialogModel(
    JoinLinkPurpose purpose, std::optional<QString> prefilled, const Catalogue &catalogue, Clipboard &clipboard, ShareCodeProbe probe, QObject *parent)
    : QObject(parent)
    , m_purpose(purpose)
    , m_catalogue(catalogue)
    , m_clipboard(clipboard)
    , m_probe(std::move(probe))
    , m_text(prefilled.value_or(QString()))
    , m_fromClipboard(prefilled.has_value())
{
    // Labels and note are read from the catalogue on each call, so a new language only needs the
    // signals. The note has its own signal and must be announced too.
    connect(&m_catalogue, &Catalogue::languageChanged, this, [this] {
        Q_EMIT textsChanged();
        Q_EMIT noteChanged();
    });
}

JoinWithLinkDialogModel::~JoinWithLinkDialogModel()
{
    // Whoever waits for the answer hears of a dialog that went unanswered.
    if (!m_answered && m_answer) {
        m_answered = true;
        m_answer(std::nullopt);
    }
}

// Must be set before the dialog is answered: a callback handed over later is never called. A
// second one replaces the first.
void JoinWithLinkDialogModel::onAnswer(Answer answer)
{
    m_answer = std::move(answer);
}

JoinLinkPurpose JoinWithLinkDialogModel::purpose() const
{
    return m_purpose;
}

QString JoinWithLinkDialogModel::title() const
{
    const AppLocalizations &texts = m_catalogue.texts();
    switch (m_purpose) {
    case JoinLinkPurpose::ShoppingList:
        return texts.joinLinkTitleList();
    case JoinLinkPurpose::Cookbook:
        return texts.joinLinkTitleCookbook();
    case JoinLinkPurpose::Family:
        return texts.joinLinkTitleFamily();
    case JoinLinkPurpose::Any:
        break;
    }
    return texts.joinLinkTitle();
}

QString JoinWithLinkDialogModel::body() const
{
    return m_catalogue.texts().joinLinkBody();
}

QString JoinWithLinkDialogModel::hint() const
{
    return m_catalogue.texts().joinLinkHint();
}

QString JoinWithLinkDialogModel::pasteLabel() const
{
    return m_catalogue.texts().actionPaste();
}

QString JoinWithLinkDialogModel::cancelLabel() const
{
    return m_catalogue.texts().actionCancel();
}

QString JoinWithLinkDialogModel::continueLabel() const
{
    return m_catalogue.texts().actionContinue();
}

QString JoinWithLinkDialogModel::text() const
{
    return m_text;
}

QString JoinWithLinkDialogModel::error() const
{
    switch (m_error) {
    case Error::Invalid:
        return m_catalogue.texts().joinLinkInvalid();
    case Error::Offline:
        return m_catalogue.texts().joinLinkOffline();
    case Error::None:
        break;
    }
    return {};
}

bool JoinWithLinkDialogModel::isFromClipboard() const
{
    return m_fromClipboard;
}

// An error hides the clipboard note without dropping it; the note shows again if the error goes
// while m_fromClipboard is still set.
QString JoinWithLinkDialogModel::note() const
{
    if (m_error != Error::None) {
        return error();
    }
    return m_fromClipboard ? m_catalogue.texts().joinLinkFromClipboard() : QString();
}

bool JoinWithLinkDialogModel::isChecking() const
{
    return m_checking;
}

bool JoinWithLinkDialogModel::isAnswered() const
{
    return m_answered;
}

void JoinWithLinkDialogModel::edit(const QString &text)
{
    // The field reports back the text the model gave it too; only a real change counts as editing.
    if (m_answered || m_checking || text == m_text) {
        return;
    }
    m_text = text;
    Q_EMIT textChanged();
    clearNote();
}

void JoinWithLinkDialogModel::paste()
{
    if (m_answered || m_checking) {
        return;
    }
    std::optional<QString> pasted;
    try {
        pasted = m_clipboard.text();
    } catch (...) {
        // A clipboard that cannot be read leaves the field as it is.
        return;
    }
    if (!pasted || pasted->isEmpty()) {
        return;
    }
    const QString trimmed = pasted->trimmed();
    if (trimmed != m_text) {
        m_text = trimmed;
        Q_EMIT textChanged();
    }
    // Runs even when the pasted text equals the field's, so pasting the same text again still
    // removes an error.
    clearNote();
}

void JoinWithLinkDialogModel::submit()
{
    if (m_answered || m_checking) {
        return;
    }
    const std::optional<InviteTarget> target = InviteLinkParser::parseText(m_text);
    if (!target) {
        setError(Error::Invalid);
        return;
    }
    if (target->kind() != InviteTargetKind::BareCode) {
        // The purpose never turns a link away: a share link pasted where a family was asked for
        // still opens the share.
        finish(target);
        return;
    }
    // A family dialog takes a bare code as a family invite without asking the probe.
    if (m_purpose == JoinLinkPurpose::Family) {
        finish(InviteTarget(InviteTargetKind::FamilyInviteCode, target->value()));
        return;
    }
    // Not awaited: the coroutine runs up to its first suspension, then submit returns and the
    // lookup goes on by itself.
    resolve(target->value());
}

// Works during a lookup as well, unlike edit, paste and submit; resolve() then finds the dialog
// answered and stops.
void JoinWithLinkDialogModel::dismiss()
{
    if (!m_answered) {
        finish(std::nullopt);
    }
}

// The code is taken by value because the coroutine outlives submit() and the target it was read
// from.
QCoro::Task<> JoinWithLinkDialogModel::resolve(QString code)
{
    m_checking = true;
    Q_EMIT checkingChanged();
    setError(Error::None);
    // The model may be deleted while the probe is awaited. The guarded pointer lives in the
    // coroutine and turns null then, so it has to be tested before any member is touched.
    const QPointer<JoinWithLinkDialogModel> self(this);
    std::optional<int> status;
    try {
        // Without a probe the status stays empty and the dialog reports being offline.
        if (m_probe) {
            status = co_await m_probe(code);
        }
    } catch (...) {
        // The probe reports its own failures; here it is only an answer that did not come.
        status.reset();
    }
    if (!self || self->m_answered) {
        co_return;
    }
    m_checking = false;
    Q_EMIT checkingChanged();
    if (!status) {
        // The code stays in the field for another try.
        setError(Error::Offline);
        co_return;
    }
    finish(bareCodeTarget(code, *status));
}

void JoinWithLinkDialogModel::setError(Error error)
{
    if (m_error == error) {
        return;
    }
    m_error = error;
    Q_EMIT noteChanged();
}

// Called when the field's text is replaced: neither an error nor the clipboard note speaks of the
// new text. Signals only if one of them was showing.
void JoinWithLinkDialogModel::clearNote()
{
    if (m_error == Error::None && !m_fromClipboard) {
        return;
    }
    m_error = Error::None;
    m_fromClipboard = false;
    Q_EMIT noteChanged();
}

void JoinWithLinkDialogModel::finish(std::optional<InviteTarget> target)
{
    // Set before any signal or callback, so that a call back into the model from one of them finds
    // it answered and returns.
    m_answered = true;
    if (m_checking) {
        m_checking = false;
        Q_EMIT checkingChanged();
    }
    Q_EMIT answeredChanged();
    if (m_answer) {
        // Moved to a local first, so the callable stays alive while it runs even if it deletes the
        // model. No member may be used after the call.
        const Answer answer = std::move(m_answer);
        m_answer = {};
        answer(std::move(target));
    }
}

} // namespace bw

#include "moc_joinwithlinkdialogmodel.cpp"
