/*
 * Registers the shopping classes with QML from outside, so their own headers need no QML macros.
 * Each empty struct only carries the macros for moc and holds no data; QML_FOREIGN points the
 * registration at the real type. Objects get capitalised element names, while the gadgets passed
 * by value get lower-case value type names, as QML requires.
 */
#pragma once

#include "app/ui/screens/shopping/add/shoppingaddmodel.h"
#include "app/ui/screens/shopping/desktop/shoppingdesktopmodel.h"
#include "app/ui/screens/shopping/shoppingrows.h"
#include "app/ui/screens/shopping/shoppingscreenstate.h"
#include "app/ui/screens/shopping/shoppingservices.h"

#include <QtQml/qqml.h>

// The shopping screens' C++ as QML types. The composition root keeps the shopping screens' services
// (App.shopping) with the selection; each shopping screen makes its own state.
namespace bw::qmltypes {

struct ShoppingServicesForeign
{
    // Q_GADGET makes moc process the struct; without it the QML macros below would register
    // nothing.
    Q_GADGET
    QML_FOREIGN(bw::ShoppingServices)
    QML_NAMED_ELEMENT(ShoppingServices)
    QML_UNCREATABLE("The composition root makes the shopping screens' services; QML reads them as App.shopping.")
};

// Creatable from QML, since the constructor's only parameter has a default. The new state stays
// idle until its services property is set, which starts the screen.
struct ShoppingScreenStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingScreenState)
    QML_NAMED_ELEMENT(ShoppingScreenState)
};

// The header is a member of the state and is built on a reference to it, so QML can only reach it
// through the state's header property.
struct ShoppingScreenHeaderForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingScreenHeader)
    QML_NAMED_ELEMENT(ShoppingScreenHeader)
    QML_UNCREATABLE("A shopping screen's state makes its header.")
};

struct ShoppingScreenActionsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingScreenActions)
    QML_NAMED_ELEMENT(ShoppingScreenActions)
    QML_UNCREATABLE("A shopping screen's state makes its actions.")
};

struct ShoppingAddModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingAddModel)
    QML_NAMED_ELEMENT(ShoppingAddModel)
};

struct ShoppingDesktopModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingDesktopModel)
    QML_NAMED_ELEMENT(ShoppingDesktopModel)
};

// The rows of the shopping screens, which delegates read by name.
struct ShoppingRowForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingRow)
    QML_VALUE_TYPE(shoppingRow)
};

struct ShoppingRowSourceForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingRowSource)
    QML_VALUE_TYPE(shoppingRowSource)
};

struct ShoppingListRowForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingListRow)
    QML_VALUE_TYPE(shoppingListRow)
};

struct ShoppingMenuEntryForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingMenuEntry)
    QML_VALUE_TYPE(shoppingMenuEntry)
};

struct ShoppingMenuSheetForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingMenuSheet)
    QML_VALUE_TYPE(shoppingMenuSheet)
};

// moveTargets() returns these inside a QVariantList, and delegates read their fields by this
// registration.
struct ShoppingChoiceForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingChoice)
    QML_VALUE_TYPE(shoppingChoice)
};

// editorOf() returns the form by value, so QML holds its own copy.
struct ShoppingItemEditorFormForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingItemEditorForm)
    QML_VALUE_TYPE(shoppingItemEditorForm)
};

struct ShoppingItemMenuEntryForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingItemMenuEntry)
    QML_VALUE_TYPE(shoppingItemMenuEntry)
};

// The name stays usable as a property type in QML, though creating one there is an error that
// shows this message.
struct ShoppingRowsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingRowsModel)
    QML_NAMED_ELEMENT(ShoppingRowsModel)
    QML_UNCREATABLE("A shopping screen's state makes its rows.")
};

struct ShoppingListsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingListsModel)
    QML_NAMED_ELEMENT(ShoppingListsModel)
    QML_UNCREATABLE("A shopping screen's state makes its lists.")
};

} // namespace bw::qmltypes
