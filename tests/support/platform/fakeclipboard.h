#pragma once

#include "app/platform/clipboard.h"

namespace bw {

// A clipboard in memory: what was last set, or what a test put there.
class FakeClipboard final : public Clipboard
{
public:
    [[nodiscard]] std::optional<QString> text() const override
    {
        return m_text;
    }
    void setText(const QString &text) override
    {
        m_text = text;
    }
    void clear()
    {
        m_text.reset();
    }

private:
    std::optional<QString> m_text;
};

} // namespace bw
