/*
 * Makes the planner's existing C++ classes, rows and result structs known to QML without putting
 * any QML macro in their own headers. Each wrapper struct here is empty: QML_FOREIGN points the
 * registration at the real type, and the wrapper itself holds no state and is not what QML sees.
 * Object types get an upper-case element name, value types a lower-case one, as QML requires.
 * Types marked QML_UNCREATABLE can still be named in QML, for typed properties for example, but
 * declaring one there fails with the given message. The full headers are included because the
 * registration needs complete types.
 */
#pragma once

#include "app/models/idselection.h"
#include "app/models/mealtypes.h"
#include "app/ui/screens/planner/addmealsheetmodel.h"
#include "app/ui/screens/planner/dinnersuggestions.h"
#include "app/ui/screens/planner/editmealsheetmodel.h"
#include "app/ui/screens/planner/planneractions.h"
#include "app/ui/screens/planner/plannerlayouts.h"
#include "app/ui/screens/planner/plannerrecipelist.h"
#include "app/ui/screens/planner/plannerrows.h"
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

struct IdSelectionForeign
{
    Q_GADGET
    QML_FOREIGN(bw::IdSelection)
    QML_NAMED_ELEMENT(IdSelection)
    QML_UNCREATABLE("The composition root makes the planner's and the shopping list's selections.")
};

struct SelectedPlannerDateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::SelectedPlannerDate)
    QML_NAMED_ELEMENT(SelectedPlannerDate)
    QML_UNCREATABLE("The composition root makes the one selected planner day.")
};

// Creatable, unlike the services above, because a screen declares its own instance and then sets
// services, windowWidth and accent on it. The header texts, actions and row models are reached
// through that instance.
struct PlannerStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerState)
    QML_NAMED_ELEMENT(PlannerState)
};

// PlannerState holds this object as a plain member and hands out its address as a constant
// property, so a reference kept in QML is good only as long as the state lives. The same holds for
// the actions and the four row models below.
struct PlannerHeaderTextsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerHeaderTexts)
    QML_NAMED_ELEMENT(PlannerHeaderTexts)
    QML_UNCREATABLE("Each planner state makes its header's texts.")
};

struct PlannerActionsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerActions)
    QML_NAMED_ELEMENT(PlannerActions)
    QML_UNCREATABLE("Each planner state makes its actions.")
};

// The row models of the planner's layouts, which each planner state makes.
struct PlannerTimelineModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerTimelineModel)
    QML_NAMED_ELEMENT(PlannerTimelineModel)
    QML_UNCREATABLE("Each planner state makes its timeline.")
};

struct PlannerWeekDaysModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerWeekDaysModel)
    QML_NAMED_ELEMENT(PlannerWeekDaysModel)
    QML_UNCREATABLE("Each planner state makes its week's days.")
};

struct PlannerWeekColumnsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerWeekColumnsModel)
    QML_NAMED_ELEMENT(PlannerWeekColumnsModel)
    QML_UNCREATABLE("Each planner state makes its week grid's columns.")
};

struct PlannerMonthModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerMonthModel)
    QML_NAMED_ELEMENT(PlannerMonthModel)
    QML_UNCREATABLE("Each planner state makes its month's cells.")
};

// The planner's rows, which its delegates declare as typed required properties.
struct PlannerCardForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerCard)
    QML_VALUE_TYPE(plannerCard)
};

// A list type needs its own registration besides its element's. It is anonymous because QML code
// never writes its name; the sequential container entry lets QML index it and read the elements as
// plannerCard values.
struct PlannerCardListForeign
{
    Q_GADGET
    QML_FOREIGN(QList<bw::PlannerCard>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(bw::PlannerCard)
};

struct PlannerTimelineRowForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerTimelineRow)
    QML_VALUE_TYPE(plannerTimelineRow)
};

struct PlannerWeekDayForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerWeekDay)
    QML_VALUE_TYPE(plannerWeekDay)
};

struct PlannerWeekColumnForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerWeekColumn)
    QML_VALUE_TYPE(plannerWeekColumn)
};

struct PlannerMonthCellForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerMonthCell)
    QML_VALUE_TYPE(plannerMonthCell)
};

// The type of the state's calendarPicker and movePicker. Being a value, it does not update in
// place: a binding sees a new day by reading the property again after dayChanged.
struct PlannerDayPickerForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerDayPicker)
    QML_VALUE_TYPE(plannerDayPicker)
};

// Returned by PlannerState::monthCellFill, so a cell can read chips and overflow from a typed
// result.
struct MonthCellFillForeign
{
    Q_GADGET
    QML_FOREIGN(bw::planner::MonthCellFill)
    QML_VALUE_TYPE(monthCellFill)
};

// Returned by PlannerState::gridColumns, likewise with typed fields.
struct WeekGridColumnsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::planner::WeekGridColumns)
    QML_VALUE_TYPE(weekGridColumns)
};

// Declared from QML itself, so unlike the layouts' row models it is not tied to a member of the
// state.
struct PlannerCardsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerCardsModel)
    QML_NAMED_ELEMENT(PlannerCardsModel)
};

// A meal type offered by a sheet, which the planner's and the shopping list generator's sheets list.
struct MealTypeChoiceForeign
{
    Q_GADGET
    QML_FOREIGN(bw::MealTypeChoice)
    QML_VALUE_TYPE(mealTypeChoice)
};

// Needed for PlannerState::mealTypeChoices, whose property type is this list.
struct MealTypeChoiceListForeign
{
    Q_GADGET
    QML_FOREIGN(QList<bw::MealTypeChoice>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(bw::MealTypeChoice)
};

struct MealTypeChoicesModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::MealTypeChoicesModel)
    QML_NAMED_ELEMENT(MealTypeChoicesModel)
};

struct AddMealSheetModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::AddMealSheetModel)
    QML_NAMED_ELEMENT(AddMealSheetModel)
};

struct EditMealSheetModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::EditMealSheetModel)
    QML_NAMED_ELEMENT(EditMealSheetModel)
};

struct PlannerRecipeListForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlannerRecipeList)
    QML_NAMED_ELEMENT(PlannerRecipeList)
};

// Uncreatable, so QML can type a property with it but has to be handed an instance.
struct DinnerSuggestionSourceForeign
{
    Q_GADGET
    QML_FOREIGN(bw::DinnerSuggestionSource)
    QML_NAMED_ELEMENT(DinnerSuggestionSource)
    QML_UNCREATABLE("The pantry provides the dinner suggestions.")
};

} // namespace bw::qmltypes
