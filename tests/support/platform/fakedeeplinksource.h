#pragma once

#include "app/platform/deeplinksource.h"

#include <QList>

namespace bw {

// A deep-link source that a test feeds by hand.
class FakeDeepLinkSource final : public DeepLinkSource
{
    Q_OBJECT

public:
    using DeepLinkSource::DeepLinkSource;

    // Makes start() fail with this reason.
    void failStart(const QString &error);
    [[nodiscard]] bool start(QString *error) override;
    [[nodiscard]] bool isStarted() const;

    // Delivers at once after start(), else keeps the link for it.
    void deliver(const QUrl &link);
    void reportStreamError(const QString &error);

private:
    QList<QUrl> m_waiting;
    QString m_startError;
    bool m_started = false;
};

} // namespace bw
