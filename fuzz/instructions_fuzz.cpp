// The steps of a recipe as the cook reads them: the scaler of the quantities in a step and the timers
// found in it. The input is the ingredient lines, a line with "---" alone, then the step text.

#include "app/utils/ingredient/instructionscaling.h"
#include "app/utils/text/durations.h"
#include "fuzz/fuzztarget.h"

#include <QStringList>

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static constexpr std::array<double, 8> factors = { 2.0, 0.5, 1.5, 0.25, 3.0, 1.0 / 3.0, 10.0, 0.1 };
    const auto [choice, rest, restSize] = bw::fuzz::takeChoice(data, size);
    const QString text = bw::fuzz::text(rest, restSize);

    QStringList ingredients;
    QString steps = text;
    if (const qsizetype divider = text.indexOf(u"\n---\n"); divider >= 0) {
        ingredients = text.left(divider).split(u'\n');
        steps = text.mid(divider + 5);
    }
    const double factor = factors[choice % factors.size()];
    [[maybe_unused]] const QString scaled = bw::scaleInstructionText(steps, ingredients, factor);
    for (const QString &step : steps.split(u'\n')) {
        [[maybe_unused]] const QList<int> timers = bw::stepDurations(step);
    }
    return 0;
}
