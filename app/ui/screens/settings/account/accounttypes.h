/*
 * Registers the account screen's models and services with QML through foreign wrapper structs,
 * which leaves the classes' own headers free of QML registration macros. QML creates the four
 * models itself and hands each the services object.
 */
#pragma once

#include "app/ui/screens/settings/account/accountscreenmodels.h"

#include <QtQml/qqml.h>

// The account screen's C++ as QML types.
namespace bw::qmltypes {

struct AccountScreenModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::AccountScreenModel)
    QML_NAMED_ELEMENT(AccountScreenModel)
};

struct ProfileHeaderModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ProfileHeaderModel)
    QML_NAMED_ELEMENT(ProfileHeaderModel)
};

struct CommunityStatsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CommunityStatsModel)
    QML_NAMED_ELEMENT(CommunityStatsModel)
};

struct CloudSyncCardModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CloudSyncCardModel)
    QML_NAMED_ELEMENT(CloudSyncCardModel)
};

// Registered so that QML can name the type and pass the object on, while creating one stays with
// C++.
struct AccountScreenServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::AccountScreenServices)
    QML_NAMED_ELEMENT(AccountScreenServices)
    QML_UNCREATABLE("The composition root makes the account screen's services.")
};

} // namespace bw::qmltypes
