#pragma once

#include "app/ui/screens/planner/keyedrowsmodel.h"
#include "app/ui/screens/planner/plannerselection.h"
#include "app/ui/screens/planner/plannerservices.h"
#include "app/ui/screens/planner/plannerstate.h"
#include "app/ui/screens/planner/selectedplannerdate.h"

#include <QtQml/qqml.h>

// The planner's C++ as QML types. The composition root keeps the planner's services (App.planner)
// with the selected day and the selection; each planner screen makes its own state.
namespace bw::qmltypes {

struct PlannerServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerServices)
    QML_NAMED_ELEMENT(PlannerServices)
    QML_UNCREATABLE("The composition root makes the planner's services; QML reads them as App.planner.")
};

struct PlannerSelectionForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerSelection)
    QML_NAMED_ELEMENT(PlannerSelection)
    QML_UNCREATABLE("The composition root makes the one planner selection.")
};

struct SelectedPlannerDateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::SelectedPlannerDate)
    QML_NAMED_ELEMENT(SelectedPlannerDate)
    QML_UNCREATABLE("The composition root makes the one selected planner day.")
};

struct PlannerStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerState)
    QML_NAMED_ELEMENT(PlannerState)
};

struct KeyedRowsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::KeyedRowsModel)
    QML_NAMED_ELEMENT(KeyedRowsModel)
};

} // namespace bw::qmltypes
