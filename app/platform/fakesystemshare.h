#pragma once

#include "app/platform/systemshare.h"

#include <QList>

namespace bw {

// A share facility for tests: records every hand-over and ends each with the outcome set.
class FakeSystemShare final : public SystemShare
{
public:
    struct SharedText
    {
        QString text;
        QString subject;
        QRectF anchor;
    };

    QCoro::Task<ShareOutcome> shareText(QString text, QString subject, QRectF anchor) override
    {
        m_texts.append({ text, subject, anchor });
        co_return m_outcome;
    }

    void setOutcome(ShareOutcome outcome)
    {
        m_outcome = outcome;
    }
    [[nodiscard]] const QList<SharedText> &texts() const
    {
        return m_texts;
    }

private:
    ShareOutcome m_outcome = ShareOutcome::Handed;
    QList<SharedText> m_texts;
};

} // namespace bw
