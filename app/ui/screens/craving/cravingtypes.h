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

struct CravingWizardModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CravingWizardModel)
    QML_NAMED_ELEMENT(CravingWizardModel)
};

struct CravingMoodTilesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CravingMoodTiles)
    QML_NAMED_ELEMENT(CravingMoodTiles)
    QML_UNCREATABLE("The craving wizard makes its mood tiles.")
};

struct CravingOptionChipsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CravingOptionChips)
    QML_NAMED_ELEMENT(CravingOptionChips)
    QML_UNCREATABLE("The craving wizard makes its category chips.")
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

struct CravingMoodTileForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CravingMoodTile)
    QML_VALUE_TYPE(cravingMoodTile)
};

struct CravingOptionChipForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CravingOptionChip)
    QML_VALUE_TYPE(cravingOptionChip)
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
