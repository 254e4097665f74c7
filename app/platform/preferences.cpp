/*
 * Checks a whole batch of preference writes, then passes it to storeAll(), whose default form
 * stores them one by one.
 */
#include "app/platform/preferences.h"

namespace bw {

QCoro::Task<> Preferences::setValues(QList<PreferenceWrite> writes)
{
    // Runs to the end before anything is stored, so a NaN in the third write keeps the first two
    // out as well.
    for (const PreferenceWrite &write : std::as_const(writes)) {
        if (const double *real = std::get_if<double>(&write.value); real && !std::isfinite(*real)) {
            const QString problem = u"Not storing \"" % write.key % u"\" and the rest of its batch: " % QString::number(*real) % u" is not a finite number";
            diag(u"Preferences", problem);
            throw PreferencesWriteFailed(problem.toStdString());
        }
    }
    co_await storeAll(std::move(writes));
}

QCoro::Task<> Preferences::storeAll(QList<PreferenceWrite> writes)
{
    for (PreferenceWrite &write : writes) {
        store(write.key, std::move(write.value));
    }
    co_return;
}

} // namespace bw
