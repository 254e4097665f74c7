/*
 * Exposes three existing C++ classes to QML through foreign-type gadgets, so those classes need no
 * element macros of their own; QML can create only the screen model, while the other two are
 * registered for use as types.
 */
#pragma once

#include "app/ui/screens/family/familyscreenmodel.h"

#include <QtQml/qqml.h>

// The family screen's C++ as QML types.
namespace bw::qmltypes {

struct FamilyScreenModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::FamilyScreenModel)
    QML_NAMED_ELEMENT(FamilyScreenModel)
};

struct FamilyMembersModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::FamilyMembersModel)
    QML_NAMED_ELEMENT(FamilyMembersModel)
    QML_UNCREATABLE("The family screen's model lists its members.")
};

struct FamilyScreenServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::FamilyScreenServices)
    QML_NAMED_ELEMENT(FamilyScreenServices)
    QML_UNCREATABLE("The composition root makes the family screen's services.")
};

} // namespace bw::qmltypes
