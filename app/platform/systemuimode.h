#pragma once

#include <QString>
#include <QStringList>

namespace bw {

// How much of the system's own bars a full-screen page leaves visible: none while cooking
// (immersive, brought back for a moment by a swipe from the edge), all of them drawn over otherwise.
class SystemUiMode
{
public:
    virtual ~SystemUiMode() = default;
    virtual void immersiveSticky() = 0;
    virtual void edgeToEdge() = 0;
};

// A desktop window has no system bars to hide.
class DesktopSystemUiMode final : public SystemUiMode
{
public:
    void immersiveSticky() override
    {
    }
    void edgeToEdge() override
    {
    }
};

} // namespace bw
