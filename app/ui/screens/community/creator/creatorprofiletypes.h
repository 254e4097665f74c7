#pragma once

#include "app/ui/screens/community/creator/creatorprofilestate.h"
#include "app/ui/screens/community/creator/creatorpublicationsmodel.h"

#include <QtQml/qqml.h>

// The creator profile's C++ as QML types: the page makes its own state over the shared services.
namespace bw::qmltypes {

struct CreatorProfileStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CreatorProfileState)
    QML_NAMED_ELEMENT(CreatorProfileState)
};

struct CreatorPublicationsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CreatorPublicationsModel)
    QML_NAMED_ELEMENT(CreatorPublicationsModel)
    QML_UNCREATABLE("The creator profile's state holds its publications.")
};

} // namespace bw::qmltypes
