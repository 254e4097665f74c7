#pragma once

#include "app/ui/screens/admin/moderationqueuemodel.h"
#include "app/ui/screens/admin/moderationstate.h"

#include <QtQml/qqml.h>

// The moderation screen's C++ as QML types: the screen makes its own state over the shared services.
namespace bw::qmltypes {

struct ModerationStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ModerationState)
    QML_NAMED_ELEMENT(ModerationState)
};

struct ModerationQueueModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ModerationQueueModel)
    QML_NAMED_ELEMENT(ModerationQueueModel)
    QML_UNCREATABLE("The moderation screen's state holds its queues.")
};

} // namespace bw::qmltypes
