/*
 * Gives the assistant import's three classes their QML names through separate gadget structs, so
 * aiimportmodel.h itself carries no registration macros; QML may create the model and the preview
 * list, while the services are handed in ready made.
 */
#pragma once

#include "app/ui/screens/import/assistant/aiimportmodel.h"

#include <QtQml/qqml.h>

// The assistant import screen's C++ as QML types.
namespace bw::qmltypes {

struct AiImportModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::AiImportModel)
    QML_NAMED_ELEMENT(AiImportModel)
};

struct AiPreviewRecipesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::AiPreviewRecipes)
    QML_NAMED_ELEMENT(AiPreviewRecipes)
};

struct AiImportServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::AiImportServices)
    QML_NAMED_ELEMENT(AiImportServices)
    QML_UNCREATABLE("The composition root makes the assistant import's services.")
};

} // namespace bw::qmltypes
