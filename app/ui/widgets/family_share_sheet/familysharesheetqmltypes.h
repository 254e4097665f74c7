#pragma once

#include "app/ui/widgets/family_share_sheet/familysharesheets.h"
#include "app/ui/widgets/family_share_sheet/resourcesharesheetmodel.h"

#include <QtQml/qqml.h>

// The family share sheet's C++ as QML types: the opener the window's host listens to, each shown
// sheet's state with its rows of grants, and the leave question of shared cookbooks.
namespace bw::qmltypes {

struct FamilyShareSheetsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::FamilyShareSheets)
    QML_NAMED_ELEMENT(FamilyShareSheets)
    QML_UNCREATABLE("The composition root makes the family share sheets' opener; QML reads it as App.familySheets.")
};

struct ResourceShareSheetModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ResourceShareSheetModel)
    QML_NAMED_ELEMENT(ResourceShareSheetModel)
    QML_UNCREATABLE("The family share sheets' opener makes a model for each shown sheet.")
};

struct ShareGrantRowsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShareGrantRows)
    QML_NAMED_ELEMENT(ShareGrantRows)
    QML_UNCREATABLE("A resource share sheet holds the rows of its grants.")
};

struct LeaveCookbookPromptForeign
{
    Q_GADGET
    QML_FOREIGN(bw::LeaveCookbookPrompt)
    QML_NAMED_ELEMENT(LeaveCookbookPrompt)
    QML_UNCREATABLE("The family share sheets' opener holds the one leave question.")
};

} // namespace bw::qmltypes
