#include "app/ui/screens/settings/keyedlistmodel.h"

#include "moc_keyedlistmodel.cpp"
