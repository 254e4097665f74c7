#pragma once

#include "app/platform/applifecycle.h"

namespace bw::test {

// The program's window as a test moves it: hidden, shown again, or only out of focus.
class FakeAppLifecycle final : public AppLifecycle
{
public:
    [[nodiscard]] bool isHidden() const override
    {
        return m_hidden;
    }
    void hide()
    {
        m_hidden = true;
        Q_EMIT hidden();
    }
    void show()
    {
        m_hidden = false;
        Q_EMIT resumed();
    }
    // Another window took the focus: the program is still in front of the user.
    void loseFocus()
    {
    }

private:
    bool m_hidden = false;
};

} // namespace bw::test
