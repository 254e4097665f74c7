#pragma once

#include "app/platform/systemuimode.h"

#include <QStringList>

namespace bw {

// Records the modes asked for, in order ("immersiveSticky", "edgeToEdge"), for tests.
class RecordingSystemUiMode final : public SystemUiMode
{
public:
    void immersiveSticky() override
    {
        modes.append(QStringLiteral("immersiveSticky"));
    }
    void edgeToEdge() override
    {
        modes.append(QStringLiteral("edgeToEdge"));
    }

    QStringList modes;
};

} // namespace bw
