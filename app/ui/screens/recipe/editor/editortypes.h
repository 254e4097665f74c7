/*
 * Registers existing C++ classes with QML by name, through gadget structs that carry no data and
 * leave the classes' own headers free of QML macros. None can be created from QML, which gets its
 * objects from C++ and sees the given message if it tries.
 */
#pragma once

#include "app/ui/screens/recipe/editor/imagecrop.h"
#include "app/ui/screens/recipe/editor/linkpicker.h"
#include "app/ui/screens/recipe/editor/recipeeditor.h"
#include "app/ui/widgets/instructions/instructionstepsmodel.h"

#include <QtQml/qqml.h>

// The recipe editor's C++ as QML types: each open editor's record and its two row models, made by
// the editor's view (RecipeEditView.editor).
namespace bw::qmltypes {

struct RecipeEditorForeign
{
    Q_GADGET
    QML_FOREIGN(bw::RecipeEditor)
    QML_NAMED_ELEMENT(RecipeEditor)
    QML_UNCREATABLE("An editor's view makes its record; QML reads it as RecipeEditView.editor.")
};

// With the name registered, QML can also write the model's roles, such as
// EditorLinesModel.LinksRole, since that enum is declared with Q_ENUM.
struct EditorLinesModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::EditorLinesModel)
    QML_NAMED_ELEMENT(EditorLinesModel)
    QML_UNCREATABLE("An editor's record holds its ingredient lines.")
};

struct InstructionStepsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::InstructionStepsModel)
    QML_NAMED_ELEMENT(InstructionStepsModel)
    QML_UNCREATABLE("An editor's record holds its steps.")
};

struct RecipeLinkPickerForeign
{
    Q_GADGET
    QML_FOREIGN(bw::RecipeLinkPicker)
    QML_NAMED_ELEMENT(RecipeLinkPicker)
    QML_UNCREATABLE("An editor's record holds its link picker.")
};

// The class has no default constructor, as it needs a clock and a folder, so QML could not build
// one anyway.
struct ImageCropperForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ImageCropper)
    QML_NAMED_ELEMENT(ImageCropper)
    QML_UNCREATABLE("An editor's view makes the cropper of its photo; QML reads it as RecipeEditView.cropper.")
};

} // namespace bw::qmltypes
