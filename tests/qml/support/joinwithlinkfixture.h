#pragma once

#include "app/l10n/catalogue.h"
#include "app/router/router.h"
#include "app/ui/widgets/join_with_link_dialog/joinwithlinkdialogs.h"
#include "tests/support/platform/fakeclipboard.h"

#include <QObject>
#include <QPromise>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw::test {

// The join-with-link dialog for the Qt Quick tests, as JoinWithLinkFixture in the module
// BrindlewickTesting: the opener the window's host shows, over a router and a clipboard of its own and
// a probe of bare codes that waits until the test answers it.
class JoinWithLinkFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::JoinWithLinkDialogs *dialogs READ dialogs CONSTANT FINAL)
    // The router's pages, bottom first.
    Q_PROPERTY(QStringList locations READ locations NOTIFY changed FINAL)
    // The codes the probe was asked about, in order.
    Q_PROPERTY(QStringList probed READ probed NOTIFY changed FINAL)
    // The probes waiting for the test's answer.
    Q_PROPERTY(int pendingProbes READ pendingProbes NOTIFY changed FINAL)

public:
    explicit JoinWithLinkFixture(QObject *parent = nullptr);
    ~JoinWithLinkFixture() override;

    [[nodiscard]] JoinWithLinkDialogs *dialogs();
    [[nodiscard]] QStringList locations() const;
    [[nodiscard]] QStringList probed() const;
    [[nodiscard]] int pendingProbes() const;

    // The clipboard's text; an empty one clears it.
    Q_INVOKABLE void setClipboard(const QString &text);
    // The web link of the path on the program's web domain ("/s/Abc123").
    Q_INVOKABLE [[nodiscard]] QString webLink(const QString &path) const;
    // Answers the oldest waiting probe with the status; 0 answers that the backend was not reached.
    Q_INVOKABLE void answerProbe(int status);
    // The router starts again at the location.
    Q_INVOKABLE void goTo(const QString &location);
    Q_INVOKABLE void push(const QString &location);
    // Between tests: the probes still waiting end unanswered and the record of the asked codes starts
    // again.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void changed();

private:
    Catalogue m_catalogue { QStringLiteral("en") };
    Router m_router { QStringLiteral("/recipes") };
    FakeClipboard m_clipboard;
    QStringList m_probed;
    QList<std::shared_ptr<QPromise<std::optional<int>>>> m_pending;
    JoinWithLinkDialogs m_dialogs;
};

} // namespace bw::test
