#pragma once

#include "app/ui/screens/community/detail/communitydownloadflow.h"

#include <QtQml/qqml.h>

// The download flow as a QML type: the publication's page makes one over the shared services.
namespace bw::qmltypes {

struct CommunityDownloadFlowForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CommunityDownloadFlow)
    QML_NAMED_ELEMENT(CommunityDownloadFlow)
};

} // namespace bw::qmltypes
