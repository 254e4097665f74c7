#include "app/ui/screens/planner/plannerrows.h"

#include "moc_plannerrows.cpp"
