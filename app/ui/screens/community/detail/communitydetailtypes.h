#pragma once

#include "app/ui/screens/community/detail/communitydetailrowsmodel.h"
#include "app/ui/screens/community/detail/communitydetailstate.h"

#include <QtQml/qqml.h>

// The publication page's C++ as QML types: the page makes its own state over the shared services.
namespace bw::qmltypes {

struct CommunityDetailStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CommunityDetailState)
    QML_NAMED_ELEMENT(CommunityDetailState)
};

struct CommunityDetailRowsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CommunityDetailRowsModel)
    QML_NAMED_ELEMENT(CommunityDetailRowsModel)
    QML_UNCREATABLE("The publication page's state holds its rows.")
};

} // namespace bw::qmltypes
