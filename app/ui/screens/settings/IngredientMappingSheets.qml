// No `pragma ComponentBehavior: Bound` here: the sheets' bodies are made by the sheet host in a
// context of its own and read this file's objects through its context.

import QtQuick
import Brindlewick

// The two section sheets of the ingredient mappings: the picker of a row (with "Reset" for an
// ingredient the user placed), which changes or resets the row, and the choice of the add dialog.
Item {
    id: sheets

    required property IngredientMappingsModel model

    // The sheet on show, else null.
    readonly property QtObject openSheet: _private.sheet

    signal chosen(string categoryId)

    // The ingredient's section from the picker: a tap changes it, "Reset" forgets the user's choice.
    function pickFor(ingredient: string, categoryId: string, builtIn: bool) {
        _private.ingredient = ingredient;
        _private.categoryId = categoryId;
        _private.builtIn = builtIn;
        _private.show(pickerBody, result => {
            if (!result)
                return;
            if (result.reset)
                sheets.model.reset(ingredient);
            else
                sheets.model.changeSection(ingredient, result.categoryId);
        });
    }

    // A section for the add dialog; chosen(categoryId) follows a tap, nothing a dismissal.
    function chooseSection() {
        _private.show(selectBody, result => {
            if (result && result.categoryId)
                sheets.chosen(result.categoryId);
        });
    }

    QtObject {
        id: _private

        property QtObject sheet: null
        // The row the picker is open for.
        property string ingredient
        property string categoryId
        property bool builtIn: true

        function show(body: Component, onResult: var) {
            const sheet = sheets.Responsive.showAdaptiveSheet(body, {
                desktopMaxWidth: 420,
                desktopMaxHeight: 640
            });
            if (sheet === null)
                return;
            _private.sheet = sheet;
            // The sheet is a QObject to the linter; its finished(result) comes from the sheet's own type.
            sheet.finished.connect(result => { // qmllint disable type
                if (!_private)
                    return;
                if (_private.sheet === sheet)
                    _private.sheet = null;
                onResult(result);
            });
        }
    }

    Component {
        id: pickerBody

        SectionPickerList {
            title: sheets.model.pickerTitle(_private.ingredient) // qmllint disable unqualified
            sections: sheets.model.sections // qmllint disable unqualified
            currentId: _private.categoryId // qmllint disable unqualified
            showReset: !_private.builtIn // qmllint disable unqualified
        }
    }

    Component {
        id: selectBody

        SectionPickerList {
            title: L10n.shoppingSelectCategory
            sections: sheets.model.sections // qmllint disable unqualified
        }
    }
}
