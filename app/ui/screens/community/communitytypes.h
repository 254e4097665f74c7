/*
 * Gives five feed classes their QML names through small structs that hold the registration macros,
 * so the classes need not carry them. QML can create the screen state and the filter sheet model;
 * it only receives the other three.
 */
#pragma once

#include "app/ui/screens/community/communityfeedmodels.h"
#include "app/ui/screens/community/communityfiltersheetmodel.h"
#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/screens/community/communityscreenstate.h"

#include <QtQml/qqml.h>

// The community feed's C++ as QML types: each screen and sheet makes its own state over the shared
// services.
namespace bw::qmltypes {

struct CommunityScreensForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CommunityScreens)
    QML_NAMED_ELEMENT(CommunityScreens)
    QML_UNCREATABLE("The composition root makes the community screens' services; QML reads them as App.community.")
};

// QML creates this one without arguments, so its services arrive afterwards through the services
// property.
struct CommunityScreenStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CommunityScreenState)
    QML_NAMED_ELEMENT(CommunityScreenState)
};

struct CommunityFilterSheetModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CommunityFilterSheetModel)
    QML_NAMED_ELEMENT(CommunityFilterSheetModel)
};

// Registered so that QML knows the type behind the state's recipes property; the model is a member
// of that state and lives as long as it does.
struct CommunityRecipeFeedModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CommunityRecipeFeedModel)
    QML_NAMED_ELEMENT(CommunityRecipeFeedModel)
    QML_UNCREATABLE("The feed's state holds its lists.")
};

struct CommunityPublicationFeedModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CommunityPublicationFeedModel)
    QML_NAMED_ELEMENT(CommunityPublicationFeedModel)
    QML_UNCREATABLE("The feed's state holds its lists.")
};

} // namespace bw::qmltypes
