#pragma once

#include "app/ui/widgets/join_with_link_dialog/joinwithlinkdialogmodel.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace bw {

class Router;

// Opens the join-with-link dialog wherever the program asks for it (JoinWithLinkDialogHost shows each
// one) and opens the target the user chose: pushed on the router, or in place of the page that asked
// with replace.
class JoinWithLinkDialogs final : public QObject
{
    Q_OBJECT

public:
    struct Dependencies
    {
        Router &router;
        Clipboard &clipboard;
        const Catalogue &catalogue;
        ShareCodeProbe probe;
    };

    // The objects must outlive the dialogs.
    explicit JoinWithLinkDialogs(Dependencies dependencies, QObject *parent = nullptr);
    ~JoinWithLinkDialogs() override;

    // A purpose's name as JoinLinkPurpose names it ("shoppingList"); with replace the chosen target
    // takes the place of the page shown now. The clipboard's text fills the field when it holds an
    // invite link; a code, alone or labelled, is left for the user to paste.
    Q_INVOKABLE void open(const QString &purpose, bool replace);
    // The host's dialog for that model has gone: the model may go too.
    Q_INVOKABLE void release(bw::JoinWithLinkDialogModel *dialog);

Q_SIGNALS:
    void dialogRequested(bw::JoinWithLinkDialogModel *dialog);
    // A target was chosen and its route opened.
    void opened(const QString &route);

private:
    void navigate(const InviteTarget &target, bool replace, int openerKey);
    [[nodiscard]] std::optional<QString> clipboardInvite() const;

    Dependencies m_dependencies;
};

} // namespace bw
