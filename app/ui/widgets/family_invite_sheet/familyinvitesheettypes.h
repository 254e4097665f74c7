#pragma once

#include "app/ui/widgets/family_invite_sheet/familyinvitesheetmodel.h"

#include <QtQml/qqml.h>

// The family invite sheet's C++ as QML types.
namespace bw::qmltypes {

struct FamilyInviteSheetModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::FamilyInviteSheetModel)
    QML_NAMED_ELEMENT(FamilyInviteSheetModel)
    QML_UNCREATABLE("The family screen makes the sheet of the family it shows.")
};

} // namespace bw::qmltypes
