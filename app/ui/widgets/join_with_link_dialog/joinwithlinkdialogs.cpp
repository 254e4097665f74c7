#include "app/ui/widgets/join_with_link_dialog/joinwithlinkdialogs.h"

#include "app/platform/clipboard.h"
#include "app/router/router.h"

namespace bw {

namespace {

[[nodiscard]] int topPageKey(const Router &router)
{
    const QList<RoutePage> pages = router.pages();
    return pages.isEmpty() ? 0 : pages.last().key;
}

} // namespace

JoinWithLinkDialogs::JoinWithLinkDialogs(Dependencies dependencies, QObject *parent) : QObject(parent), m_dependencies(std::move(dependencies))
{
}

JoinWithLinkDialogs::~JoinWithLinkDialogs() = default;

void JoinWithLinkDialogs::open(const QString &purpose, bool replace)
{
    // The router and the page that asked are taken before anything else, so that the navigation at
    // the end goes where the request came from.
    const QPointer<Router> router = &m_dependencies.router;
    const int openerKey = topPageKey(*router);
    auto *dialog = new JoinWithLinkDialogModel(
        joinLinkPurposeFromName(purpose), clipboardInvite(), m_dependencies.catalogue, m_dependencies.clipboard, m_dependencies.probe, this);
    const QPointer<JoinWithLinkDialogs> self(this);
    dialog->onAnswer([self, router, replace, openerKey](std::optional<InviteTarget> target) {
        if (self && router && target) {
            self->navigate(*target, replace, openerKey);
        }
    });
    Q_EMIT dialogRequested(dialog);
}

void JoinWithLinkDialogs::release(JoinWithLinkDialogModel *dialog)
{
    if (dialog && dialog->parent() == this) {
        dialog->dismiss();
        dialog->deleteLater();
    }
}

std::optional<QString> JoinWithLinkDialogs::clipboardInvite() const
{
    // Whatever goes wrong here only means the field starts empty; the text itself is never logged.
    try {
        const std::optional<QString> text = m_dependencies.clipboard.text();
        if (!text || text->isEmpty()) {
            return std::nullopt;
        }
        const std::optional<InviteTarget> target = InviteLinkParser::parseText(*text);
        // A code alone is left for the user to paste: any word copied last would read as one.
        if (!target || target->kind() == InviteTargetKind::BareCode) {
            return std::nullopt;
        }
        return text->trimmed();
    } catch (...) {
        return std::nullopt;
    }
}

void JoinWithLinkDialogs::navigate(const InviteTarget &target, bool replace, int openerKey)
{
    const std::optional<QString> route = target.route();
    if (!route) {
        return;
    }
    Router &router = m_dependencies.router;
    if (replace && topPageKey(router) == openerKey) {
        if (router.canPop()) {
            router.pop();
            router.push(*route);
        } else {
            // The page that asked is the only one: the stack starts again at the target.
            router.go(*route);
        }
    } else {
        router.push(*route);
    }
    Q_EMIT opened(*route);
}

} // namespace bw

#include "moc_joinwithlinkdialogs.cpp"
