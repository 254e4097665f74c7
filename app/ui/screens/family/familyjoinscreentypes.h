/*
 * Foreign wrapper structs register two C++ classes with QML: the join screen's model, which QML
 * may create, and its services, which QML can name but not create.
 */
#pragma once

#include "app/ui/screens/family/familyjoinscreenmodel.h"

#include <QtQml/qqml.h>

// The family join screen's C++ as QML types.
namespace bw::qmltypes {

struct FamilyJoinScreenModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::FamilyJoinScreenModel)
    QML_NAMED_ELEMENT(FamilyJoinScreenModel)
};

struct FamilyJoinScreenServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::FamilyJoinScreenServices)
    QML_NAMED_ELEMENT(FamilyJoinScreenServices)
    QML_UNCREATABLE("The composition root makes the family join screen's services.")
};

} // namespace bw::qmltypes
