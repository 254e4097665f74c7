/*
 * Reads the layout from the shell's settings on each call and passes a choice straight on to them,
 * keeping no copy. Replacing the shell moves the signal connection to the new settings, and
 * settingsChanged then makes readers ask again.
 */
#include "app/ui/screens/settings/layout/ingredientlayoutmodel.h"

#include "app/providers/appsettings.h"
#include "app/providers/settingsnotifier.h"
#include "app/ui/shell/shellstate.h"
#include "app/utils/diagnostics.h"

#include <QVariantMap>

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

IngredientLayoutModel::IngredientLayoutModel(QObject *parent) : QObject(parent)
{
}

IngredientLayoutModel::~IngredientLayoutModel() = default;

ShellState *IngredientLayoutModel::shell() const
{
    return m_shell;
}

void IngredientLayoutModel::setShell(ShellState *shell)
{
    if (shell == m_shell) {
        return;
    }
    // Without this the former shell's settings would go on emitting through this model. The
    // QPointer is null if that shell was destroyed, and then nothing is left to disconnect.
    if (m_shell) {
        disconnect(&m_shell->settings(), nullptr, this, nullptr);
    }
    m_shell = shell;
    if (m_shell) {
        connect(&m_shell->settings(), &SettingsNotifier::settingsChanged, this, &IngredientLayoutModel::settingsChanged);
    }
    // Sent for a null shell too, since shell and columnar share this notifier and both may have
    // changed.
    Q_EMIT settingsChanged();
}

bool IngredientLayoutModel::isColumnar() const
{
    // Without a shell the answer is false, the same as for the inline layout.
    return m_shell && m_shell->settings().settings().ingredientLayout == IngredientLayout::Columnar;
}

QVariantList IngredientLayoutModel::sampleLines()
{
    const auto line = [](const QString &emoji, const QString &amount, const QString &name) {
        return QVariantMap {
            { u"emoji"_s, emoji },
            { u"inlineAmount"_s, amount.isEmpty() ? QString() : amount + u' ' },
            { u"columnarAmount"_s, amount },
            { u"name"_s, name },
        };
    };
    return {
        line(u"🧈"_s, u"2 tbsp"_s, u"butter"_s),
        line(u"🧄"_s, u"3"_s, u"garlic cloves, minced"_s),
        line(u"🫑"_s, QString(), u"banana peppers"_s),
        line(u"🧀"_s, u"1 cup"_s, u"shredded mozzarella"_s),
    };
}

void IngredientLayoutModel::choose(bool columnar)
{
    if (!m_shell) {
        return;
    }
    // A write that fails publishes nothing, so the selection stays on the card it was on.
    try {
        m_shell->settings().setIngredientLayout(columnar ? IngredientLayout::Columnar : IngredientLayout::Inline);
    } catch (...) {
        diag(u"Settings", u"Storing the ingredient layout failed: "_s + exceptionText(std::current_exception()));
    }
}

} // namespace bw
