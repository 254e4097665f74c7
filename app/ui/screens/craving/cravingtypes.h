/*
 * Registers the craving wizard's classes and row structs with QML through foreign-type structs, so
 * the headers that define them need no registration macros. The model is the one element QML can
 * create. The services and the row lists are named but uncreatable: QML knows their types while
 * the instances come from C++.
 */
#pragma once

#include "app/ui/screens/craving/cravingrows.h"
#include "app/ui/screens/craving/cravingservices.h"
#include "app/ui/screens/craving/cravingwizardmodel.h"

#include <QtQml/qqml.h>

// The craving wizard's C++ as QML types: the services the composition root makes (App.craving), the
// wizard's model that each screen makes over them, and its rows.
namespace bw::qmltypes {

struct CravingServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CravingServices)
    QML_NAMED_ELEMENT(CravingServices)
    QML_UNCREATABLE("The composition root makes the craving wizard's services; QML reads them as App.craving.")
};

// Has no QML_UNCREATABLE, unlike the other elements here, because a screen declares its own model
// and assigns the services to it.
struct CravingWizardModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CravingWizardModel)
    QML_NAMED_ELEMENT(CravingWizardModel)
};

struct CravingChoicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CravingChoices)
    QML_NAMED_ELEMENT(CravingChoices)
    QML_UNCREATABLE("The craving wizard makes its mood tiles and category chips.")
};

struct CravingSourceCardsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CravingSourceCards)
    QML_NAMED_ELEMENT(CravingSourceCards)
    QML_UNCREATABLE("The craving wizard makes its source cards.")
};

struct CravingCardsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CravingCards)
    QML_NAMED_ELEMENT(CravingCards)
    QML_UNCREATABLE("The craving wizard makes its result cards.")
};

// The row structs are registered as value types, whose QML names have to start with a lower-case
// letter.
struct CravingChoiceForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CravingChoice)
    QML_VALUE_TYPE(cravingChoice)
};

struct CravingSourceCardForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CravingSourceCard)
    QML_VALUE_TYPE(cravingSourceCard)
};

struct CravingCardForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CravingCard)
    QML_VALUE_TYPE(cravingCard)
};

} // namespace bw::qmltypes
