#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("app/ui/shell/shellstate.h")

namespace bw {

class ShellState;

// What the ingredient layout screen shows and changes: whether the stored layout is the columnar one,
// and the four sample lines both previews draw. It keeps nothing: a choice goes to the settings notifier
// at once, also when it is the current one, and the screen follows the settings it then publishes, so a
// write that fails leaves the selection where it was.
class IngredientLayoutModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The shell whose settings it reads and writes (App.shell).
    Q_PROPERTY(bw::ShellState *shell READ shell WRITE setShell NOTIFY settingsChanged FINAL)
    Q_PROPERTY(bool columnar READ isColumnar NOTIFY settingsChanged FINAL)
    // Each { emoji, inlineAmount, columnarAmount, name }: the inline amount ends with a blank, the
    // columnar one does not, and a line without an amount has empty ones.
    Q_PROPERTY(QVariantList sampleLines READ sampleLines CONSTANT FINAL)

public:
    explicit IngredientLayoutModel(QObject *parent = nullptr);
    ~IngredientLayoutModel() override;

    [[nodiscard]] ShellState *shell() const;
    void setShell(ShellState *shell);
    [[nodiscard]] bool isColumnar() const;
    [[nodiscard]] static QVariantList sampleLines();

    // Stores the inline (false) or columnar (true) layout.
    Q_INVOKABLE void choose(bool columnar);

Q_SIGNALS:
    void settingsChanged();

private:
    QPointer<ShellState> m_shell;
};

} // namespace bw
