#pragma once

#include "app/ui/screens/community/publish/communitypublishstate.h"
#include "app/ui/screens/community/publish/publishwizardrules.h"

#include <QtQml/qqml.h>

// The publish wizard's C++ as QML types: the page makes its own state over the shared services.
namespace bw::qmltypes {

struct CommunityPublishStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CommunityPublishState)
    QML_NAMED_ELEMENT(CommunityPublishState)
};

struct CookbookTilesModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CookbookTilesModel)
    QML_NAMED_ELEMENT(CookbookTilesModel)
    QML_UNCREATABLE("The publish wizard's state holds its cookbooks.")
};

// The rows that delegates read by name.
struct CookbookTileForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CookbookTile)
    QML_VALUE_TYPE(cookbookTile)
};

struct StepIndicatorItemForeign
{
    Q_GADGET
    QML_FOREIGN(bw::publishwizard::StepIndicatorItem)
    QML_VALUE_TYPE(stepIndicatorItem)
};

} // namespace bw::qmltypes
