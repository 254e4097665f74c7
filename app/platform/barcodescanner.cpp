#include "app/platform/barcodescanner.h"

#include "moc_barcodescanner.cpp"
