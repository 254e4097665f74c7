#pragma once

#include "app/router/invitelinks.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace bw {

class Catalogue;
class Clipboard;

// Asks the backend, without credentials, what it knows of a share code: the answer's status, or
// nothing when no answer came.
using ShareCodeProbe = std::function<QCoro::Task<std::optional<int>>(QString code)>;

// "any", "shoppingList", "cookbook" or "family"; anything else is any.
[[nodiscard]] JoinLinkPurpose joinLinkPurposeFromName(const QString &name);

// One shown join-with-link dialog: the field's text, the note under it (an error, else that the text
// came from the clipboard) and the lookup of a bare code. It answers once, with the target to open or
// nothing when dismissed; a probe that answers after that changes nothing.
class JoinWithLinkDialogModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString body READ body NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString hint READ hint NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString pasteLabel READ pasteLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString continueLabel READ continueLabel NOTIFY textsChanged FINAL)
    // What the field shows; the field hands every change back through edit().
    Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)
    // Empty when there is none.
    Q_PROPERTY(QString error READ error NOTIFY noteChanged FINAL)
    Q_PROPERTY(bool fromClipboard READ isFromClipboard NOTIFY noteChanged FINAL)
    // The line under the field: the error, else the clipboard note, else empty.
    Q_PROPERTY(QString note READ note NOTIFY noteChanged FINAL)
    // While a bare code is looked up: the field, paste, cancel and continue take nothing.
    Q_PROPERTY(bool checking READ isChecking NOTIFY checkingChanged FINAL)
    Q_PROPERTY(bool answered READ isAnswered NOTIFY answeredChanged FINAL)

public:
    using Answer = std::function<void(std::optional<InviteTarget> target)>;

    // The catalogue and the clipboard must outlive the dialog. A pre-filled text starts the field
    // and sets the clipboard note.
    JoinWithLinkDialogModel(JoinLinkPurpose purpose,
        std::optional<QString> prefilled,
        const Catalogue &catalogue,
        Clipboard &clipboard,
        ShareCodeProbe probe,
        QObject *parent = nullptr);
    ~JoinWithLinkDialogModel() override;

    // Called once with the target, or with nothing when dismissed (at the latest when the model goes).
    void onAnswer(Answer answer);

    [[nodiscard]] JoinLinkPurpose purpose() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString body() const;
    [[nodiscard]] QString hint() const;
    [[nodiscard]] QString pasteLabel() const;
    [[nodiscard]] QString cancelLabel() const;
    [[nodiscard]] QString continueLabel() const;
    [[nodiscard]] QString text() const;
    [[nodiscard]] QString error() const;
    [[nodiscard]] bool isFromClipboard() const;
    [[nodiscard]] QString note() const;
    [[nodiscard]] bool isChecking() const;
    [[nodiscard]] bool isAnswered() const;

    // The field's text changed, by typing or pasting into it: the error and the clipboard note go.
    Q_INVOKABLE void edit(const QString &text);
    // The paste button: the clipboard's text, trimmed, in place of the field's.
    Q_INVOKABLE void paste();
    // Continue, or the keyboard's go action.
    Q_INVOKABLE void submit();
    // Cancel, Esc or a press beside the dialog.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void textsChanged();
    void textChanged();
    void noteChanged();
    void checkingChanged();
    void answeredChanged();

private:
    enum class Error { None, Invalid, Offline };

    QCoro::Task<> resolve(QString code);
    void setError(Error error);
    void clearNote();
    void finish(std::optional<InviteTarget> target);

    JoinLinkPurpose m_purpose;
    const Catalogue &m_catalogue;
    Clipboard &m_clipboard;
    ShareCodeProbe m_probe;
    QString m_text;
    bool m_fromClipboard = false;
    Error m_error = Error::None;
    bool m_checking = false;
    bool m_answered = false;
    Answer m_answer;
};

// What a bare code the backend answered with that status leads to: 200 and 410 are live and expired
// shares, 404 a family invite; for any other status eight hexadecimal digits read as a family code.
[[nodiscard]] InviteTarget bareCodeTarget(const QString &code, int status);

} // namespace bw
